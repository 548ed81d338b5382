/*
 * Finds the percentage interface on each start, reads the current value through it, and lets
 * update() blend from there to the end value.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/Lerp.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new (std::nothrow) ProgressTo();
    return finishCreate(a, a && a->initWithDuration(duration, percentage));
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    end_ = percentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    progress_ = dynamic_cast<ProgressTarget*>(target);
    if (!progress_) {
        log("ProgressTo: the node does not show a percentage; nothing to do");
        // Leaves before the read below, which would go through a null pointer. progress_ stays
        // null, so the updates that follow do nothing.
        return;
    }
    start_ = progress_->getPercentage();
}

void ProgressTo::update(float t) {
    if (target_ && progress_) progress_->setPercentage(lerp(start_, end_, t));
}

// The copy has no progress_ yet; its own startWithTarget() sets it.
ProgressTo* ProgressTo::clone() const { return create(duration_, end_); }

}  // namespace eng

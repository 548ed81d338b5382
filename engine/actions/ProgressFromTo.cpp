/*
 * Finds the target's percentage interface on each start, then update() drives it between two
 * values fixed at creation. The node's own percentage is never read, so it jumps to from_ at t =
 * 0.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/actions/Lerp.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* a = new (std::nothrow) ProgressFromTo();
    return finishCreate(a, a && a->initWithDuration(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A cross-cast from Node to an interface it need not have; it gives nullptr when the node
    // lacks it, which update() checks.
    progress_ = dynamic_cast<ProgressTarget*>(target);
    if (!progress_) log("ProgressFromTo: the node does not show a percentage; nothing to do");
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50; an overshooting t goes past the ends, as nothing is clamped
    // here.
    if (target_ && progress_) progress_->setPercentage(lerp(from_, to_, t));
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

}  // namespace eng

/*
 * Keeps the end opacity from creation, reads the start opacity on each start, and blends the two
 * in update().
 */
#include "engine/actions/FadeTo.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new (std::nothrow) FadeTo();
    return finishCreate(a, a && a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    end_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read again on each start, so a rerun fades from the opacity the target has by then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

}  // namespace eng

/*
 * Captures the start position on each start and offsets it by the share t of delta_.
 */
#include "engine/actions/MoveBy.h"

#include "engine/core/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new (std::nothrow) MoveBy();
    return finishCreate(a, a && a->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Counted from start_, not from the current position, so rounding does not pile up over the
    // frames. A delta x of 100 at t = 0.25 puts the target 25 from its start.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

}  // namespace eng

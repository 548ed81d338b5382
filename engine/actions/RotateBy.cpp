/*
 * Captures the start angle on each start and adds the share t of delta_ to it.
 */
#include "engine/actions/RotateBy.h"

#include "engine/core/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new (std::nothrow) RotateBy();
    return finishCreate(a, a && a->initWithDuration(duration, deltaDegrees));
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    delta_ = deltaDegrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Starting at 30 with a delta of 90, t = 0.5 sets 75. The angle is not wrapped, so a delta of
    // 720 makes two full turns.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

}  // namespace eng

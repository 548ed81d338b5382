/*
 * Blends from the rotation read on each start to the end angle given at creation.
 */
#include "engine/actions/RotateTo.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new (std::nothrow) RotateTo();
    return finishCreate(a, a && a->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    // From 350 to 10 the target turns back through 340 degrees, not forward through 20; at t = 0.5
    // it stands at 180.
    if (target_) target_->setRotation(lerp(start_, end_, t));
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

}  // namespace eng

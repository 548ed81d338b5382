/*
 * Blends from a start position read on each start to the end position given at creation.
 */
#include "engine/actions/MoveTo.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new (std::nothrow) MoveTo();
    return finishCreate(a, a && a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    end_ = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // From x = 20 to x = 100, t = 0.25 gives 20 + 80 * 0.25 = 40.
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

// Only the end point is passed on; the copy reads its own start when it runs.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

}  // namespace eng

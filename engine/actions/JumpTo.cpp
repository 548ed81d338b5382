/*
 * Reuses the hops of JumpBy by turning an absolute end point into a delta on each start.
 */
#include "engine/actions/JumpTo.h"

#include "engine/core/Node.h"

namespace eng {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    auto* a = new (std::nothrow) JumpTo();
    bool ok = a && a->initWithDuration(duration, position, height, jumps);
    if (ok) a->end_ = position;
    return finishCreate(a, ok);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the start_ that the base call has just read, and replaces the delta_ that create()
    // filled with the position itself.
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

}  // namespace eng

/*
 * Computes each position from the start point, the share t of delta_ and the height of the current
 * hop, so no step depends on the previous frame.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/core/Node.h"

namespace eng {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    auto* a = new (std::nothrow) JumpBy();
    return finishCreate(a, a && a->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, unsigned jumps) {
    delta_ = delta;
    height_ = height;
    // With 0 jumps the hop term in update() stays 0 and the target moves in a straight line.
    jumps_ = jumps;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(start_ + delta_);
        return;
    }
    // Each hop is a parabola that starts and ends on the straight line to the end point.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The factor 4 * hop * (1 - hop) peaks at 1 when hop is 0.5. With 2 jumps, t = 0.25 gives hop
    // 0.5: the full height_ added to a quarter of delta_.
    float y = height_ * 4 * hop * (1 - hop) + delta_.y * t;
    target_->setPosition(start_ + Vec2(delta_.x * t, y));
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

}  // namespace eng

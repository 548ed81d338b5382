/*
 * Reshapes an inner action's progress with two cubic halves that meet at 0.5.
 */
#include "engine/actions/EaseBackInOut.h"

namespace eng {

namespace {
// How far the back eases pull back or overshoot (about 10 %).
constexpr float kOvershoot = 1.70158f;
}  // namespace

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return createEase<EaseBackInOut>(action); }

float EaseBackInOut::ease(float t) const {
    const float s = kOvershoot * 1.525f;
    t *= 2;
    // At an original t of 0.25 this gives about -0.1, the pull back.
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }

// The curve is symmetric about its midpoint, so reversing only the inner action is enough.
EaseBackInOut* EaseBackInOut::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseBackInOut::create(r) : nullptr;
}

}  // namespace eng

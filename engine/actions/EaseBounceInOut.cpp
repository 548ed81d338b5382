/*
 * Joins two half-size bounces at 0.5, the first one flipped, which makes the curve its own mirror
 * image.
 */
#include "engine/actions/EaseBounceInOut.h"

namespace eng {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) { return createEase<EaseBounceInOut>(action); }

float EaseBounceInOut::ease(float t) const {
    // t = 0.25 gives 0.1171875 and t = 0.75 gives 0.8828125, which add up to 1.
    if (t < 0.5f) return (1.0f - bounceOutTime(1 - t * 2)) * 0.5f;
    return bounceOutTime(t * 2 - 1) * 0.5f + 0.5f;
}

EaseBounceInOut* EaseBounceInOut::clone() const { return create(inner_->clone()); }

EaseBounceInOut* EaseBounceInOut::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseBounceInOut::create(r) : nullptr;
}

}  // namespace eng

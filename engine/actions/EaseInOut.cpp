/*
 * Joins two power curves at 0.5, each covering half of the time and half of the distance.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace eng {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createEase<EaseInOut>(action, rate); }

float EaseInOut::ease(float t) const {
    t *= 2;
    // At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

EaseInOut* EaseInOut::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseInOut::create(r, rate_) : nullptr;
}

}  // namespace eng

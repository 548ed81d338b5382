/*
 * Eases by a root: rate 2 turns 0.25 into 0.5. The reverse takes rate 1/2, which squares t, giving
 * 0.0625.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace eng {

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createEase<EaseOut>(action, rate); }

float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

EaseOut* EaseOut::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseOut::create(r, 1 / rate_) : nullptr;
}

}  // namespace eng

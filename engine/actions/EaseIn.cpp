/*
 * Eases by a power: rate 2 turns 0.5 into 0.25. The reverse takes rate 1/2, turning 0.5 into about
 * 0.71.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace eng {

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createEase<EaseIn>(action, rate); }

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

EaseIn* EaseIn::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseIn::create(r, 1 / rate_) : nullptr;
}

}  // namespace eng

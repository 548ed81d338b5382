/*
 * Bends linear time so motion starts fast and settles to rest; halfway through, about 0.71 of the
 * way is covered.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>

#include "engine/actions/EaseSineIn.h"

namespace eng {

namespace {
constexpr float kHalfPi = 1.57079632679489662f;
}  // namespace

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createEase<EaseSineOut>(action); }

float EaseSineOut::ease(float t) const { return std::sin(t * kHalfPi); }

EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseSineOut::reverse() const {
    // Null when the inner action has no reverse or it isn't an ActionInterval.
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseSineIn::create(r) : nullptr;
}

}  // namespace eng

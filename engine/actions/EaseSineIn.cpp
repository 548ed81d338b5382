/*
 * Bends linear time so motion starts at rest and gathers speed; halfway through, about 0.29 of the
 * way is covered.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>

#include "engine/actions/EaseSineOut.h"

namespace eng {

namespace {
constexpr float kHalfPi = 1.57079632679489662f;
}  // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createEase<EaseSineIn>(action); }

float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kHalfPi); }

EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }

// Played backwards, a slow start becomes a slow end, hence EaseSineOut.
ActionEase* EaseSineIn::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseSineOut::create(r) : nullptr;
}

}  // namespace eng

#include "engine/actions/EaseBackIn.h"

#include "engine/actions/EaseBackOut.h"

namespace eng {

namespace {
// How far the back eases pull back or overshoot (about 10 %).
constexpr float kOvershoot = 1.70158f;
}  // namespace

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createEase<EaseBackIn>(action); }

float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseBackIn::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseBackOut::create(r) : nullptr;
}

}  // namespace eng

#include "engine/actions/EaseBackOut.h"

#include "engine/actions/EaseBackIn.h"

namespace eng {

namespace {
// How far the back eases pull back or overshoot (about 10 %).
constexpr float kOvershoot = 1.70158f;
}  // namespace

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createEase<EaseBackOut>(action); }

float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBackOut::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseBackIn::create(r) : nullptr;
}

}  // namespace eng

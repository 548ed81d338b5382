/*
 * Applies the shared bounce curve to an inner action; t = 0.5 gives 0.765625. The reverse is null
 * when the inner action has none.
 */
#include "engine/actions/EaseBounceOut.h"

#include "engine/actions/EaseBounceIn.h"

namespace eng {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return createEase<EaseBounceOut>(action); }

float EaseBounceOut::ease(float t) const { return bounceOutTime(t); }

EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBounceOut::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseBounceIn::create(r) : nullptr;
}

}  // namespace eng

/*
 * Mirrors the shared bounce curve in time and value. At t = 0.5 the curve gives 0.765625, so this
 * ease gives 0.234375.
 */
#include "engine/actions/EaseBounceIn.h"

#include "engine/actions/EaseBounceOut.h"

namespace eng {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return createEase<EaseBounceIn>(action); }

float EaseBounceIn::ease(float t) const { return 1.0f - bounceOutTime(1 - t); }

EaseBounceIn* EaseBounceIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseBounceIn::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? EaseBounceOut::create(r) : nullptr;
}

}  // namespace eng

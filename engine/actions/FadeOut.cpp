/*
 * Lowers the opacity from a fixed 255 to 0 as t runs from 0 to 1.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
    auto* a = new (std::nothrow) FadeOut();
    return finishCreate(a, a && a->initWithDuration(duration));
}

void FadeOut::update(float t) {
    // At t = 0.25 the value is 255 - 63.75 = 191.25, set as 191.
    if (target_) target_->setOpacity(lerpByte(255, 0, t));
}

FadeOut* FadeOut::clone() const { return create(duration_); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace eng

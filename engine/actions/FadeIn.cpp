/*
 * Computes opacity from progress alone and keeps no state besides the duration, so clone and
 * reverse need only that value.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
    auto* a = new (std::nothrow) FadeIn();
    return finishCreate(a, a && a->initWithDuration(duration));
}

void FadeIn::update(float t) {
    // Without a target there is nothing to fade, and the update is skipped.
    if (target_) target_->setOpacity(lerpByte(0, 255, t));
}

FadeIn* FadeIn::clone() const { return create(duration_); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(duration_); }

}  // namespace eng

/*
 * Blends a node's colour from the one it has when the action starts to a fixed end colour, each
 * update working from those two ends.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new (std::nothrow) TintTo();
    return finishCreate(a, a && a->initWithDuration(duration, Color3B{r, g, b}));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    end_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

// The recorded start colour is left out, because startWithTarget() reads it afresh from the copy's
// own target.
TintTo* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }

}  // namespace eng

/*
 * Shifts a node's colour by a signed amount per channel over the duration. Starting the action
 * records the node's current colour, and each update blends from that record, so rounding does not
 * build up between frames. Copies and reversals carry the deltas, not the recorded colour.
 */
#include "engine/actions/TintBy.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

TintBy* TintBy::create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    auto* a = new (std::nothrow) TintBy();
    return finishCreate(a, a && a->initWithDuration(duration, deltaR, deltaG, deltaB));
}

bool TintBy::initWithDuration(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    dr_ = deltaR;
    dg_ = deltaG;
    db_ = deltaB;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    auto channel = [t](uint8_t from, int delta) {
        // The end value is clamped before blending: 200 with a delta of 100 heads for 255, not
        // 300.
        int to = from + delta;
        return lerpByte(from, to < 0 ? 0 : to > 255 ? 255 : to, t);
    };
    target_->setColor({channel(start_.r, dr_), channel(start_.g, dg_), channel(start_.b, db_)});
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}

}  // namespace eng

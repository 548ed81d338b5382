#pragma once
#include "engine/actions/EaseRateAction.h"

namespace eng {

// Starts fast and slows down: t to the power of 1 / rate.
class EaseOut : public EaseRateAction {
public:
    explicit EaseOut(float rate) : EaseRateAction(rate) {}
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    EaseOut* reverse() const override;
};

}  // namespace eng

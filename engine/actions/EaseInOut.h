#pragma once
#include "engine/actions/EaseRateAction.h"

namespace eng {

// Slow at both ends, fast in the middle.
class EaseInOut : public EaseRateAction {
public:
    explicit EaseInOut(float rate) : EaseRateAction(rate) {}
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
};

}  // namespace eng

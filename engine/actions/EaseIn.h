#pragma once
#include "engine/actions/EaseRateAction.h"

namespace eng {

// Starts slowly and speeds up: t to the power of the rate.
class EaseIn : public EaseRateAction {
public:
    explicit EaseIn(float rate) : EaseRateAction(rate) {}
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    EaseIn* reverse() const override;
};

}  // namespace eng

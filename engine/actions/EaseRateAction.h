#pragma once
#include "engine/actions/ActionEase.h"

namespace eng {

// Base of the power eases: t raised to a rate.
class EaseRateAction : public ActionEase {
public:
    explicit EaseRateAction(float rate) : rate_(rate) {}
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    float rate_ = 1;
};

}  // namespace eng

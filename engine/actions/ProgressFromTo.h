#pragma once
#include "engine/actions/Action.h"

namespace eng {

class ProgressTarget;

// Moves a progress node's percentage from one given value to another (0..100). The target
// must implement ProgressTarget; on any other node it logs once and does nothing.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float from_ = 0;
    float to_ = 100;
    ProgressTarget* progress_ = nullptr;
};

}  // namespace eng

#pragma once
#include "engine/actions/Action.h"

namespace eng {

class ProgressTarget;

// Moves a progress node's percentage from its value at the start to an absolute 0..100.
// The target must implement ProgressTarget; on any other node it logs once and does nothing.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float end_ = 100;
    float start_ = 0;
    ProgressTarget* progress_ = nullptr;
};

}  // namespace eng

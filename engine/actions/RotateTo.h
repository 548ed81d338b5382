#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Turns the target to an absolute rotation in degrees (clockwise). It ends on exactly the
// given angle, turning through the plain difference, not the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0;
    float start_ = 0;
};

}  // namespace eng

#pragma once
#include "engine/actions/ActionEase.h"

namespace eng {

// Pulls back a little before moving forward.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace eng

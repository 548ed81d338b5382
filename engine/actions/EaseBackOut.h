#pragma once
#include "engine/actions/ActionEase.h"

namespace eng {

// Overshoots the end a little and settles back onto it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace eng

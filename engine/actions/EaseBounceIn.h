#pragma once
#include "engine/actions/EaseBounceOut.h"

namespace eng {

// Leaves with a few growing bounces (the bounce-out played backwards).
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace eng

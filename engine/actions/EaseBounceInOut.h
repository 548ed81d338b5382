#pragma once
#include "engine/actions/EaseBounceOut.h"

namespace eng {

// Bounces away from the start and into the end.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceInOut* clone() const override;
    EaseBounceInOut* reverse() const override;
};

}  // namespace eng

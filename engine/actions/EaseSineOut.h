#pragma once
#include "engine/actions/ActionEase.h"

namespace eng {

// Eases out along a quarter sine wave.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace eng

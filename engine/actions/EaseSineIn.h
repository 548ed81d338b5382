#pragma once
#include "engine/actions/ActionEase.h"

namespace eng {

// Eases in along a quarter sine wave.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
};

}  // namespace eng

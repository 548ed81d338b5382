#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Fades the target out from opaque to fully transparent, whatever its opacity before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
};

}  // namespace eng

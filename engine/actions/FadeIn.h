#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Fades the target in from fully transparent to opaque, whatever its opacity before: screens
// fade in what they are about to show.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
};

}  // namespace eng

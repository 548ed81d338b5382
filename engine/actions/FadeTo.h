#pragma once
#include <cstdint>

#include "engine/actions/Action.h"

namespace eng {

// Changes the target's opacity from its value at the start to an absolute 0..255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

private:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

}  // namespace eng

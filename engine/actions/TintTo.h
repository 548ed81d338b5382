#pragma once
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

// Changes the target's colour from its value at the start to an absolute colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool initWithDuration(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B end_;
    Color3B start_;
};

}  // namespace eng

#pragma once
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

// Changes the target's colour by relative amounts per channel; results stay within 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    bool initWithDuration(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

}  // namespace eng

#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Multiplies the target's scale (as it is when the action starts) by a factor.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    // Divides by the same factor; a zero factor has no inverse and answers nullptr.
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1;
};

}  // namespace eng

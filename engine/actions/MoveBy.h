#pragma once
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

// Moves the target by a relative amount from wherever it stands when the move starts, so
// moves run one after another add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    Vec2 delta_;
    Vec2 start_;
};

}  // namespace eng

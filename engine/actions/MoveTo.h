#pragma once
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

// Moves the target from where it stands when the move starts to an absolute position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace eng

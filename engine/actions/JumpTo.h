#pragma once
#include "engine/actions/JumpBy.h"

namespace eng {

// Hops the target to an absolute position; the distance is measured when the jump starts.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

}  // namespace eng

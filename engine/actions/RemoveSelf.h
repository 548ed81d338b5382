#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Removes the target from its parent, with cleanup by default (which stops this action and
// every other one of the node). The node is freed at the end of the frame at the earliest.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool cleanup_ = true;
};

}  // namespace eng

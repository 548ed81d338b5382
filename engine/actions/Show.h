#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Makes the target visible, at once.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace eng

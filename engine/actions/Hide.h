#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Makes the target invisible, at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace eng

#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Does nothing for a while; the pause between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace eng

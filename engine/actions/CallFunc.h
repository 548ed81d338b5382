#pragma once
#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Selectors.h"

namespace eng {

// Calls a member function of a target (retained while the action lives) or a callable, at
// once and taking no time. In a sequence it is called exactly once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

private:
    RefPtr<Ref> callTarget_;
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> function_;
};

}  // namespace eng

/*
 * Declares an instant action with two call forms, one chosen at creation, that hands its running
 * node to the call.
 */
#pragma once
#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Selectors.h"

namespace eng {

// Like CallFunc, passing the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

private:
    // Set together with selector_; both stay null when function_ is used.
    RefPtr<Ref> callTarget_;
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> function_;
};

}  // namespace eng

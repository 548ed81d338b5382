/*
 * Calls a stored callable or member function once per step, passing the node the action runs on; a
 * callable wins over a selector.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/core/Node.h"

namespace eng {

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* a = new (std::nothrow) CallFuncN();
    if (a) {
        a->callTarget_ = target;
        a->selector_ = selector;
    }
    return finishCreate(a, a && target && selector);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new (std::nothrow) CallFuncN();
    // Tested before the move below, which may leave function empty.
    bool ok = a && function;
    if (a) a->function_ = std::move(function);
    return finishCreate(a, ok);
}

void CallFuncN::update(float) {
    Node* node = target_;
    if (function_) {
        RefPtr<CallFuncN> keep = this;  // the call may drop this action
        function_(node);
    } else if (callTarget_ && selector_) {
        // Keeps the receiver alive should the call drop this action and its reference.
        RefPtr<Ref> keep = callTarget_;
        (keep.get()->*selector_)(node);
    }
}

CallFuncN* CallFuncN::clone() const { return function_ ? create(function_) : create(callTarget_.get(), selector_); }

}  // namespace eng

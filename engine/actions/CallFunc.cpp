#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* a = new (std::nothrow) CallFunc();
    if (a) {
        a->callTarget_ = target;
        a->selector_ = selector;
    }
    return finishCreate(a, a && target && selector);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new (std::nothrow) CallFunc();
    bool ok = a && function;
    if (a) a->function_ = std::move(function);
    return finishCreate(a, ok);
}

void CallFunc::update(float) {
    if (function_) {
        // The call may drop this action; holding it keeps the callable alive without
        // copying it (a copy of a callable with captures allocates).
        RefPtr<CallFunc> keep = this;
        function_();
    } else if (callTarget_ && selector_) {
        RefPtr<Ref> keep = callTarget_;
        (keep.get()->*selector_)();
    }
}

CallFunc* CallFunc::clone() const { return function_ ? create(function_) : create(callTarget_.get(), selector_); }

}  // namespace eng

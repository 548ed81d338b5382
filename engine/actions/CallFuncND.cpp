/*
 * Calls a member function with the running node and a stored raw pointer, holding the called
 * object for the length of the call.
 */
#include "engine/actions/CallFuncND.h"

#include "engine/core/Node.h"

namespace eng {

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    auto* a = new (std::nothrow) CallFuncND();
    if (a) {
        a->callTarget_ = target;
        a->selector_ = selector;
        a->data_ = data;
    }
    return finishCreate(a, a && target && selector);
}

void CallFuncND::update(float) {
    if (!callTarget_ || !selector_) return;
    RefPtr<Ref> keep = callTarget_;
    (keep.get()->*selector_)(target_, data_);
}

// Copies the pointer, not the data, so clones share what it points to.
CallFuncND* CallFuncND::clone() const { return create(callTarget_.get(), selector_, data_); }

}  // namespace eng

#pragma once
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Selectors.h"

namespace eng {

// Like CallFuncN, also passing a pointer given at creation (not owned).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
    void update(float t) override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }

private:
    RefPtr<Ref> callTarget_;
    SEL_CallFuncND selector_ = nullptr;
    void* data_ = nullptr;
};

}  // namespace eng

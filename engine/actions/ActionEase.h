#pragma once
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Base of the easing wrappers: runs the inner action over the same duration with its time
// bent by ease(t). The start and the end are passed through exactly, so eased actions end
// exactly where the plain ones do; in between an ease may overshoot (the back eases).
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;
    ActionEase* clone() const override = 0;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<ActionInterval> inner_;
};

// Shared by the create functions of the eases.
template <class E, class... Args>
E* createEase(ActionInterval* action, Args... args) {
    auto* e = new (std::nothrow) E(args...);
    return finishCreate(e, e && e->initWithAction(action));
}

}  // namespace eng

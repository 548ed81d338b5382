#pragma once
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs an action a number of times in a row, restarting it (and so re-capturing its start
// values) for every pass; a long frame may finish several passes.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned passes_ = 0;
};

}  // namespace eng

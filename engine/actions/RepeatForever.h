#pragma once
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Restarts its action every time it ends, for as long as it runs; the time left over when
// a pass ends goes to the next pass in the same frame. Never done: stop it, or remove its
// node. It has no duration, so it cannot be a step of a sequence.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace eng

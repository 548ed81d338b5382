#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

// Runs its steps one after another. Time left over when a step ends in the middle of a
// frame goes to the next step in that same frame; a step that takes no time (a call-back)
// runs exactly once. Each step captures its start values when it begins, not when the
// sequence does. A step that stops the sequence (removing its node, stopping its actions)
// ends it there.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return createWithArray(std::vector<FiniteTimeAction*>{actions...});
    }
    bool initWithArray(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed steps in reverse order; nullptr if a step cannot be reversed.
    Sequence* reverse() const override;

    size_t getActionCount() const { return actions_.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;
    size_t current_ = 0;  // the first step that has not finished
    bool currentStarted_ = false;
};

}  // namespace eng

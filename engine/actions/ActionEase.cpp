/*
 * Runs an inner action through its update alone: the wrapper keeps the elapsed time, and the inner
 * action is started and stopped with it but never stepped.
 */
#include "engine/actions/ActionEase.h"

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : ease(t)); }

}  // namespace eng

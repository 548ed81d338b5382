/*
 * Keeps the time of actions: step turns seconds into a share from 0 to 1 and hands it to update,
 * where subclasses do their work. Starting an action again resets its progress.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cfloat>

namespace eng {

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

bool ActionInterval::initWithDuration(float d) {
    // A zero duration would divide by zero; it still ends on its first step.
    duration_ = d <= FLT_EPSILON ? FLT_EPSILON : d;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = dt;
    } else {
        elapsed_ += dt;
    }
    // The lower bound is repeated here because setDuration can store a zero later. With 0.5 s and
    // 0.6 s elapsed, t is 1, not 1.2.
    float t = std::max(0.0f, std::min(1.0f, elapsed_ / std::max(duration_, FLT_EPSILON)));
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace eng

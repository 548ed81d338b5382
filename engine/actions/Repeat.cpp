/*
 * Maps one t over the whole run to a count of finished passes plus a position inside the current
 * one. While the repeat runs, the inner action is started exactly when passes_ is below times_.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* a = new (std::nothrow) Repeat();
    return finishCreate(a, a && a->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    passes_ = 0;
    // With 0 times the inner action is never started, so it must not be stopped or updated either.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (passes_ < times_) {
        // Marks all passes as finished before the call, so a second stop() leaves the inner action
        // alone.
        passes_ = times_;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    float passes = t * static_cast<float>(times_);
    // With 3 times, t = 0.5 gives passes 1.5 and due 1: one pass is finished and the next gets
    // 0.5. At t = 1 all passes are due, without relying on rounding.
    unsigned due = t >= 1.0f ? times_ : std::min(times_, static_cast<unsigned>(std::floor(std::max(0.0f, passes))));
    while (passes_ < due) {
        inner_->update(1);
        if (!target_) return;  // the inner action stopped the repeat
        inner_->stop();
        ++passes_;
        if (passes_ < times_) inner_->startWithTarget(target_);
    }
    // An action that takes no time only ever sees its end.
    if (passes_ < times_ && inner_->getDuration() > 0) inner_->update(passes - static_cast<float>(passes_));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

}  // namespace eng

#include "engine/actions/RepeatForever.h"

#include <cfloat>

namespace eng {

namespace {
// Caps the passes one frame can finish, for inner actions far shorter than a frame.
constexpr int kMaxPassesPerStep = 1000;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* a = new (std::nothrow) RepeatForever();
    return finishCreate(a, a && a->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    for (int pass = 0; target_ && inner_->isDone() && pass < kMaxPassesPerStep; ++pass) {
        float leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A pass shorter than any frame runs once per frame rather than many times.
        if (leftover <= 0 || inner_->getDuration() <= FLT_EPSILON) break;
        inner_->step(leftover);
    }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? create(r) : nullptr;
}

}  // namespace eng

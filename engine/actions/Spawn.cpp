/*
 * Runs its actions side by side on one clock that lasts as long as the longest of them. Each
 * update turns t into time and from that gives every unfinished action its own progress. The flags
 * in finished_ keep an action that has ended from being updated again while longer ones go on.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithArray(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new (std::nothrow) Spawn();
    return finishCreate(a, a && a->initWithArray(actions));
}

bool Spawn::initWithArray(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Spawn: a missing action was left out");
            continue;
        }
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    // Sized from the kept actions, not the given ones, so the flags match actions_ when nulls were
    // dropped.
    finished_.assign(actions_.size(), 0);
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared on each start, or a second run would skip every action that ended in the first.
    std::fill(finished_.begin(), finished_.end(), 0);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            // Set before the call, so a repeated stop() passes this action by.
            finished_[i] = 1;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        float length = a->getDuration();
        if (t >= 1.0f || now >= length) {
            finished_[i] = 1;
            a->update(1);
            if (!target_) return;  // the action stopped the spawn (and itself)
            a->stop();
        } else if (length > 0) {
            // With durations 1 and 2, t = 0.25 is time 0.5: the first gets 0.5, the second 0.25.
            // At t = 0.5 the first ends.
            a->update(now / length);
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->clone());
    return createWithArray(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (const auto& a : actions_) {
        FiniteTimeAction* r = a->reverse();
        // One action without a reverse leaves the whole group without one.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    // The order is kept, unlike in a sequence, because all the actions start together.
    return createWithArray(reversed);
}

}  // namespace eng

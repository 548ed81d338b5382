/*
 * Lays the steps end to end on one time line and walks along it with current_, the only step that
 * can be running. Each update turns t into time, finishes the steps whose end has passed, and
 * hands the current one its own share of progress. Start times are worked out once, from the
 * durations the steps have at init.
 */
#include "engine/actions/Sequence.h"

#include "engine/core/Log.h"

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithArray(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new (std::nothrow) Sequence();
    return finishCreate(a, a && a->initWithArray(actions));
}

bool Sequence::initWithArray(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    starts_.clear();
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Sequence: a missing step was left out");
            continue;
        }
        actions_.emplace_back(a);
        // Durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3. Skipped nulls add to
        // neither list, so the indexes stay matched.
        starts_.push_back(total);
        total += a->getDuration();
    }
    return ActionInterval::initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only a step that has begun is stopped; later ones were never started and finished ones were
    // stopped by update().
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float now = t * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_];
        float start = starts_[current_];
        float length = step->getDuration();
        if (!currentStarted_) {
            // At t = 1 a step is started even if rounding puts its start slightly later, so none
            // is left out.
            if (now < start && t < 1.0f) return;
            currentStarted_ = true;
            step->startWithTarget(target_);
        }
        if (t >= 1.0f || now >= start + length) {
            step->update(1);
            if (!target_) return;  // the step stopped the sequence (and itself)
            step->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // With steps of 1 and 2, time 1.5 finishes the first and gives the second (1.5 - 1) / 2 =
        // 0.25.
        if (length > 0) step->update((now - start) / length);
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->clone());
    return createWithArray(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return createWithArray(reversed);
}

}  // namespace eng

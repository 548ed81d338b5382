#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { unscheduleAll(); sweep(); }

void Scheduler::retainTarget(Ref* target) { target->retain(); }

// Dropped through the release pool so that a target unscheduled from its own callback is
// never freed while that callback runs.
void Scheduler::releaseTarget(Ref* target) { target->autorelease(); }

bool Scheduler::isTargetPaused(const Ref* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

bool Scheduler::runsBefore(const UpdateEntry& a, const UpdateEntry& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused) {
    paused = paused || isTargetPaused(target);
    // During a pass, new entries and new priorities wait for its end (see sweep), so the
    // entries being walked never move.
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u.target == target && !u.removed) {
                u.priority = priority;
                u.paused = paused;
                needsSweep_ = resortUpdates_ = true;
                if (!updating_) sweep();
                return;
            }
        }
    }
    retainTarget(target);
    UpdateEntry e{target, priority, nextOrder_++, paused, false};
    if (updating_) {
        pendingUpdates_.push_back(e);
        needsSweep_ = resortUpdates_ = true;
        return;
    }
    updates_.insert(std::upper_bound(updates_.begin(), updates_.end(), e, runsBefore), e);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u.target == target && !u.removed) {
                u.removed = true;
                needsSweep_ = true;
                releaseTarget(target);
            }
        }
    }
    if (!updating_) sweep();
}

Scheduler::Timer* Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key) {
    for (Timer* t : timers_) {
        if (!t->removed && t->target == target && t->selector == selector && t->key == key) return t;
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector,
                                             const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, selector, key);
}

void Scheduler::addTimer(Timer t) {
    if (Timer* existing = findTimer(t.target, t.selector, t.key)) {
        existing->interval = t.interval;
        existing->repeat = t.repeat;
        existing->delay = t.delay;
        existing->useDelay = t.useDelay;
        existing->elapsed = 0;
        existing->timesExecuted = 0;
        existing->callback = std::move(t.callback);
        existing->generation = nextGeneration_++;
        return;
    }
    retainTarget(t.target);
    t.generation = nextGeneration_++;
    timers_.push_back(new Timer(std::move(t)));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!target || !selector) return;
    addTimer(Timer{target, selector, {}, {}, std::max(0.0f, interval), repeat, delay, delay > 0, 0, 0,
                   paused || isTargetPaused(target), false, 0});
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    addTimer(Timer{target, nullptr, key, std::move(callback), std::max(0.0f, interval), repeat, delay,
                   delay > 0, 0, 0, paused || isTargetPaused(target), false, 0});
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Timer* t = findTimer(target, selector, {})) {
        t->removed = true;
        needsSweep_ = true;
        releaseTarget(target);
    }
    if (!updating_) sweep();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* t = findTimer(target, nullptr, key)) {
        t->removed = true;
        needsSweep_ = true;
        releaseTarget(target);
    }
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return findTimer(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (Timer* t : timers_) {
        if (t->target == target && !t->removed) {
            t->removed = true;
            releaseTarget(target);
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u.target == target && !u.removed) {
                u.removed = true;
                releaseTarget(target);
            }
        }
    }
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) {
        if (!t->removed) {
            t->removed = true;
            releaseTarget(t->target);
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (!u.removed) {
                u.removed = true;
                releaseTarget(u.target);
            }
        }
    }
    pausedTargets_.clear();
    needsSweep_ = true;
    if (!updating_) sweep();
}

void Scheduler::pauseTarget(Ref* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    for (Timer* t : timers_) if (t->target == target) t->paused = true;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) if (u.target == target) u.paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
    for (Timer* t : timers_) if (t->target == target) t->paused = false;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) if (u.target == target) u.paused = false;
    }
}

void Scheduler::forgetTarget(const Ref* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; }));
}

void Scheduler::fire(Timer& t, float dt) {
    // Long steps (tests step seconds at once) fire every call that falls inside them.
    t.elapsed += dt;
    uint64_t gen = t.generation;
    auto call = [&](float arg) {
        ++t.timesExecuted;
        Ref* target = t.target;
        if (t.callback) {
            auto cb = t.callback;  // the callback may re-time or remove its own timer
            cb(arg);
        } else {
            (target->*t.selector)(arg);
        }
    };
    auto finishIfDone = [&]() {
        if (!t.removed && t.generation == gen && t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
            t.removed = true;
            needsSweep_ = true;
            releaseTarget(t.target);
        }
    };
    bool calledThisFrame = false;
    if (t.useDelay) {
        if (t.elapsed < t.delay) return;
        calledThisFrame = true;
        float arg = t.elapsed;
        t.elapsed -= t.delay;
        t.useDelay = false;
        call(arg);
        if (t.removed || t.generation != gen) return;
        finishIfDone();
        if (t.removed) return;
    }
    if (t.interval <= 0) {
        // Once a frame: the call that ended the delay was this frame's.
        if (calledThisFrame) {
            t.elapsed = 0;
            return;
        }
        if (t.timesExecuted == 0 || t.elapsed > 0) {
            float arg = t.elapsed;
            t.elapsed = 0;
            call(arg);
            if (t.removed || t.generation != gen) return;
            finishIfDone();
        }
        return;
    }
    while (t.elapsed >= t.interval && !t.paused) {
        t.elapsed -= t.interval;
        call(t.interval);
        if (t.removed || t.generation != gen) return;
        finishIfDone();
        if (t.removed) return;
    }
}

void Scheduler::update(float dt) {
    ++updating_;
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry e = updates_[i];  // entries may be added while iterating
        if (!e.removed && !e.paused) e.target->update(dt);
    }
    // Timers added during this frame start counting next frame.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i];
        if (!t->removed && !t->paused) fire(*t, dt);
    }
    --updating_;
    sweep();
}

void Scheduler::sweep() {
    if (updating_ || !needsSweep_) return;
    needsSweep_ = false;
    updates_.insert(updates_.end(), pendingUpdates_.begin(), pendingUpdates_.end());
    pendingUpdates_.clear();
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& u) { return u.removed; }),
                   updates_.end());
    if (resortUpdates_) std::stable_sort(updates_.begin(), updates_.end(), runsBefore);
    resortUpdates_ = false;
    auto it = std::remove_if(timers_.begin(), timers_.end(), [](Timer* t) {
        if (t->removed) {
            delete t;
            return true;
        }
        return false;
    });
    timers_.erase(it, timers_.end());
}

}  // namespace eng

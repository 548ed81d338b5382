/*
 * Keeps two lists, per-frame updates and interval timers, plus one record per target that points
 * at that target's live entries. Public calls go through the record. A dropped entry leaves it at
 * once but stays in its list, marked removed, until sweep() deletes it. update() walks both lists
 * with updating_ raised, which holds sweep() back, so callbacks can add, drop or re-time entries
 * while the walk still points at them. Each live entry owns one reference to its target, given
 * back through the release pool.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {

// A scene leaving drops a record per node; a few hundred spares cover any steady frame.
constexpr size_t kMaxSpareTargets = 256;

// keepSpare() stops at the same count, so storing a spare does not reallocate this vector.
Scheduler::Scheduler() { spareTargets_.reserve(kMaxSpareTargets); }

// The targets' references go to the release pool here, so the targets themselves are let go at its
// next drain.
Scheduler::~Scheduler() {
    unscheduleAll();
    sweep();
}

void Scheduler::retainTarget(Ref* target) { target->retain(); }

// Dropped through the release pool so that a target unscheduled from its own callback is
// never freed while that callback runs.
void Scheduler::releaseTarget(Ref* target) { target->autorelease(); }

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

// Order numbers are unique, so two entries do not tie. A changed priority keeps the old number: an
// entry scheduled first and later moved to priority 5 runs before the others already at 5.
bool Scheduler::runsBefore(const UpdateEntry& a, const UpdateEntry& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
}

// May delete every entry marked removed, so callers touch theirs for the last time before this
// call. Outside a pass, with 100 entries listed the sweep comes at the 51st removal, with 40 at
// the 33rd.
void Scheduler::noteRemoved() {
    needsSweep_ = true;
    ++removedSinceSweep_;
    if (!updating_ && removedSinceSweep_ > 32 && removedSinceSweep_ * 2 > timers_.size() + updates_.size()) sweep();
}

Scheduler::TargetEntries& Scheduler::entriesFor(const Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) return it->second;
    if (spareTargets_.empty()) return targets_[target];
    // Re-keying an extracted map node and inserting it again reuses its allocation. References to
    // other records stay valid, as they do for any insert into an unordered_map.
    Targets::node_type record = std::move(spareTargets_.back());
    spareTargets_.pop_back();
    record.key() = target;
    return targets_.insert(std::move(record)).position->second;
}

// The record must be blank before reuse, or its next target would inherit a pause or stale
// pointers. Clearing the timers keeps the vector's capacity. Beyond the limit the record is simply
// freed on return.
void Scheduler::keepSpare(Targets::node_type record) {
    if (spareTargets_.size() >= kMaxSpareTargets) return;
    record.mapped().timers.clear();
    record.mapped().update = nullptr;
    record.mapped().paused = false;
    spareTargets_.push_back(std::move(record));
}

void Scheduler::eraseTarget(Targets::iterator it) { keepSpare(targets_.extract(it)); }

// A paused record stays even with nothing scheduled, since it is the only place the pause is
// remembered.
void Scheduler::eraseIfEmpty(const Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.timers.empty() && !it->second.update && !it->second.paused) {
        eraseTarget(it);
    }
}

// The release only queues the target in the pool, so its pointer still serves as the key
// afterwards. noteRemoved() comes last because it may delete the timer.
void Scheduler::dropTimer(Timer* t) {
    t->removed = true;
    auto it = targets_.find(t->target);
    if (it != targets_.end()) {
        auto& list = it->second.timers;
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
    }
    releaseTarget(t->target);
    eraseIfEmpty(t->target);
    noteRemoved();
}

void Scheduler::dropUpdate(UpdateEntry* u) {
    u->removed = true;
    auto it = targets_.find(u->target);
    if (it != targets_.end() && it->second.update == u) it->second.update = nullptr;
    releaseTarget(u->target);
    eraseIfEmpty(u->target);
    noteRemoved();
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused) {
    if (!target) return;
    TargetEntries& entries = entriesFor(target);
    paused = paused || entries.paused;
    // During a pass, new entries and new priorities wait for its end (see sweep), so the
    // entries being walked never move.
    if (UpdateEntry* u = entries.update) {
        u->priority = priority;
        u->paused = paused;
        // The entry now sits at the wrong place for its priority; outside a pass the sweep sorts
        // it at once, so the binary search below can rely on a sorted list.
        needsSweep_ = resortUpdates_ = true;
        if (!updating_) sweep();
        return;
    }
    retainTarget(target);
    auto* e = new UpdateEntry{target, priority, nextOrder_++, paused, false};
    entries.update = e;
    if (updating_) {
        pendingUpdates_.push_back(e);
        needsSweep_ = resortUpdates_ = true;
        return;
    }
    auto before = [](const UpdateEntry* a, const UpdateEntry* b) { return runsBefore(*a, *b); };
    // The newest order number puts the entry after its equals: with priorities 0, 0, 1 listed, a
    // new 0 goes in at index 2.
    updates_.insert(std::upper_bound(updates_.begin(), updates_.end(), e, before), e);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.update) dropUpdate(it->second.update);
}

// Selector timers have an empty key and callable timers a null selector, so the pair tells both
// kinds apart. Removed timers have already left the record and are not found, even before they are
// swept.
Scheduler::Timer* Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Timer* t : it->second.timers) {
        if (t->selector == selector && t->key == key) return t;
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key) const {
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
        // A new generation tells a fire() still running this timer that its timing was replaced
        // and it must stop.
        existing->generation = nextGeneration_++;
        return;
    }
    // One reference per timer: a target with two timers and an update is retained three times, and
    // each drop gives one back.
    retainTarget(t.target);
    t.generation = nextGeneration_++;
    auto* timer = new Timer(std::move(t));
    // The list holds pointers, so growing it from inside a callback leaves the Timer that fire()
    // is working on in place.
    timers_.push_back(timer);
    entriesFor(timer->target).timers.push_back(timer);
}

// A negative interval becomes 0, every frame; a delay of 0 or less counts as none, so the first
// call waits for the interval.
void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!target || !selector) return;
    addTimer(Timer{target,
                   selector,
                   {},
                   {},
                   std::max(0.0f, interval),
                   repeat,
                   delay,
                   delay > 0,
                   0,
                   0,
                   paused || isTargetPaused(target),
                   false,
                   0});
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    addTimer(Timer{target, nullptr, key, std::move(callback), std::max(0.0f, interval), repeat, delay, delay > 0, 0, 0,
                   paused || isTargetPaused(target), false, 0});
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Timer* t = findTimer(target, selector, {})) dropTimer(t);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* t = findTimer(target, nullptr, key)) dropTimer(t);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return findTimer(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Everything of the target goes, its paused state with it.
    Targets::node_type record = targets_.extract(it);
    TargetEntries& entries = record.mapped();
    for (Timer* t : entries.timers) {
        t->removed = true;
        releaseTarget(target);
        noteRemoved();
    }
    if (entries.update) {
        entries.update->removed = true;
        releaseTarget(target);
        noteRemoved();
    }
    keepSpare(std::move(record));
}

// Clearing the records also forgets which targets were paused. Called from a callback, it only
// marks the entries, and the end of the pass deletes them.
void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) {
        if (!t->removed) {
            t->removed = true;
            releaseTarget(t->target);
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry* u : *list) {
            if (!u->removed) {
                u->removed = true;
                releaseTarget(u->target);
            }
        }
    }
    targets_.clear();
    needsSweep_ = true;
    if (!updating_) sweep();
}

// Makes a record even for a target with nothing scheduled, so that whatever is scheduled on it
// later starts paused.
void Scheduler::pauseTarget(Ref* target) {
    if (!target) return;
    TargetEntries& entries = entriesFor(target);
    entries.paused = true;
    for (Timer* t : entries.timers) t->paused = true;
    if (entries.update) entries.update->paused = true;
}

// Also starts entries that were individually scheduled as paused, since every flag of the target
// is cleared.
void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    TargetEntries& entries = it->second;
    entries.paused = false;
    for (Timer* t : entries.timers) t->paused = false;
    if (entries.update) entries.update->paused = false;
    eraseIfEmpty(target);
}

void Scheduler::forgetTarget(const Ref* target) {
    // A target with anything scheduled is retained, so it cannot be in its destructor.
    auto it = targets_.find(target);
    // With the pause cleared, an otherwise empty record no longer has a reason to stay and is
    // dropped below.
    if (it != targets_.end()) it->second.paused = false;
    eraseIfEmpty(target);
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->removed; }));
}

// With delay 1, interval 0.5 and a step of 2.25, the delayed call gets 2.25 and leaves 1.25; two
// interval calls follow with 0.5 each, and 0.25 carries over to the next frame.
void Scheduler::fire(Timer& t, float dt) {
    // Long steps (tests step seconds at once) fire every call that falls inside them.
    t.elapsed += dt;
    // After each callback the timer may be removed or re-timed. Reading its flags is still valid
    // then, because no sweep runs during a pass.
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
    // Repeat 2 ends after the third call, when 3 > 2. A timer re-timed by its callback is left
    // alone, as its count has started again.
    auto finishIfDone = [&]() {
        if (!t.removed && t.generation == gen && t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
            dropTimer(&t);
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
        // The first call comes even on a step of zero length; after that, a zero step makes no
        // call.
        if (t.timesExecuted == 0 || t.elapsed > 0) {
            float arg = t.elapsed;
            t.elapsed = 0;
            call(arg);
            if (t.removed || t.generation != gen) return;
            finishIfDone();
        }
        return;
    }
    // The pause is checked before each call because a callback may pause its own target. The time
    // not yet used stays in elapsed and is caught up after resuming.
    while (t.elapsed >= t.interval && !t.paused) {
        t.elapsed -= t.interval;
        call(t.interval);
        if (t.removed || t.generation != gen) return;
        finishIfDone();
        if (t.removed) return;
    }
}

void Scheduler::update(float dt) {
    // A counter rather than a flag, so an update() called from within a callback leaves the sweep
    // to the outermost pass.
    ++updating_;
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* e = updates_[i];  // new entries wait in pendingUpdates_
        if (!e->removed && !e->paused) e->target->update(dt);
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
    removedSinceSweep_ = 0;
    // Pending entries are merged before the removal step, so one scheduled and dropped within the
    // same pass is deleted too.
    updates_.insert(updates_.end(), pendingUpdates_.begin(), pendingUpdates_.end());
    pendingUpdates_.clear();
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](UpdateEntry* u) {
                                      if (!u->removed) return false;
                                      // remove_if tests each entry once and the leftover slots are
                                      // erased unread, so deleting inside the test is sound.
                                      // Sorting must wait until afterwards, as it reads the
                                      // entries.
                                      delete u;
                                      return true;
                                  }),
                   updates_.end());
    if (resortUpdates_) {
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const UpdateEntry* a, const UpdateEntry* b) { return runsBefore(*a, *b); });
    }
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

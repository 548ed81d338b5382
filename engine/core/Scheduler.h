#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Selectors.h"

namespace eng {

class Ref;

constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Runs per-frame updates (by priority, lower first; equal priorities in the order they were
// scheduled) and then interval selectors. A target is retained while anything of it is
// scheduled. Scheduling, unscheduling and pausing from inside a callback are safe.
// Look-ups, pausing and unscheduling by target touch only that target's entries, so
// leaving a scene of N nodes costs time linear in N.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    // Calls target->update(dt) every frame. Scheduled (or given a new priority) during the
    // update pass, it takes effect from the next frame.
    void scheduleUpdate(Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    // interval 0 means every frame. The first call comes after `delay` when it is given,
    // else after `interval`; repeat N allows N + 1 calls. A selector already scheduled on the
    // target is re-timed, not doubled.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;

    // The same for callables, keyed by a name per target.
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;
    // A target being destroyed: drops its paused state, so that a new object at the same
    // address does not start paused.
    void forgetTarget(const Ref* target);

    size_t timerCount() const;

private:
    struct UpdateEntry {
        Ref* target;
        int priority;
        uint64_t order;
        bool paused;
        bool removed;
    };
    static bool runsBefore(const UpdateEntry& a, const UpdateEntry& b);
    struct Timer {
        Ref* target;
        SEL_SCHEDULE selector;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeat;
        float delay;
        bool useDelay;
        float elapsed;
        unsigned timesExecuted;
        bool paused;
        bool removed;
        uint64_t generation;
    };

    Timer* findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key);
    const Timer* findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key) const;
    void addTimer(Timer t);
    void fire(Timer& t, float dt);
    void sweep();
    void retainTarget(Ref* target);
    void releaseTarget(Ref* target);

    // What is scheduled of one target: its live timers, its live update entry, and whether
    // it was paused. Dropped once it holds nothing.
    struct TargetEntries {
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
        bool paused = false;
    };
    using Targets = std::unordered_map<const Ref*, TargetEntries>;
    // The target's record, made (from a spare one where there is one) when it has none.
    TargetEntries& entriesFor(const Ref* target);
    // Drops a target's record, keeping it as a spare.
    void eraseTarget(Targets::iterator it);
    void keepSpare(Targets::node_type record);
    void dropTimer(Timer* t);
    void dropUpdate(UpdateEntry* u);
    void eraseIfEmpty(const Ref* target);
    // Removed entries stay in the lists, skipped, until the end of the next pass or until
    // they outnumber the live ones, so each removal costs the same whatever the list size.
    void noteRemoved();

    std::vector<UpdateEntry*> updates_;
    std::vector<UpdateEntry*> pendingUpdates_;  // scheduled during a pass
    std::vector<Timer*> timers_;
    Targets targets_;
    // Dropped target records kept for reuse, so that a node scheduling again, or leaving
    // the scene, does not allocate one.
    std::vector<Targets::node_type> spareTargets_;
    size_t removedSinceSweep_ = 0;
    uint64_t nextOrder_ = 0;
    uint64_t nextGeneration_ = 0;
    int updating_ = 0;
    bool needsSweep_ = false;
    bool resortUpdates_ = false;
};

}  // namespace eng

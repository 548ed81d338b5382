/*
 * Keeps each running action as a heap-allocated entry listed twice: in the global stepping list
 * and in its target's record. addAction fills both lists and starts the action, and update walks
 * the global one. A removal takes the entry out of the target's list at once but only flags it in
 * the global one. sweep later compacts that list and moves flagged entries to spare_, from which
 * takeEntry draws; dropped target records are recycled in a similar way. updating_ holds sweeping
 * back while update runs, so an entry stays readable even after a step has removed it.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace eng {

// A scene leaving drops a record per node; a few hundred spares cover any steady frame.
constexpr size_t kMaxSpareTargets = 256;

ActionManager::ActionManager() {
    spare_.reserve(kMaxSpareTargets);
    spareTargets_.reserve(kMaxSpareTargets);
}

// Entries are deleted nowhere else: removal flags them, sweeping moves them to spare_, and the
// loop then frees them.
ActionManager::~ActionManager() {
    removeAllActions();
    sweep();
    for (Entry* e : spare_) delete e;
}

// A reused entry still holds its old fields, so the caller has to overwrite all of them, as
// addAction does.
ActionManager::Entry* ActionManager::takeEntry() {
    if (spare_.empty()) return new Entry{};
    Entry* e = spare_.back();
    spare_.pop_back();
    return e;
}

ActionManager::TargetData& ActionManager::dataFor(const Node* target) {
    auto t = targets_.find(target);
    if (t != targets_.end()) return t->second;
    if (spareTargets_.empty()) return targets_[target];
    // Re-keying an extracted map node avoids allocating a new one. The failed look-up above means
    // the insert cannot meet a duplicate key.
    Targets::node_type record = std::move(spareTargets_.back());
    spareTargets_.pop_back();
    record.key() = target;
    return targets_.insert(std::move(record)).position->second;
}

ActionManager::Targets::iterator ActionManager::eraseTarget(Targets::iterator it) {
    // Extracting invalidates the iterator, so the successor is taken first; removeAllActions
    // relies on it to erase while iterating.
    auto next = std::next(it);
    Targets::node_type record = targets_.extract(it);
    if (spareTargets_.size() < kMaxSpareTargets) {
        record.mapped().entries.clear();
        record.mapped().paused = false;

        spareTargets_.push_back(std::move(record));
    }
    return next;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    TargetData& data = dataFor(target);  // element addresses survive rehashing
    // Pausing belongs to the target, so this also halts its other actions. Passing false does not
    // resume a target that is already paused.
    if (paused) data.paused = true;
    Entry* e = takeEntry();
    *e = Entry{action, target, &data, false};
    entries_.push_back(e);
    data.entries.push_back(e);
    // Comes last, so the action is already registered if starting it looks it up or removes it.
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry* e) {
    if (e->removed) return;
    e->removed = true;
    needsSweep_ = true;
    ++removedSinceSweep_;
    auto& list = e->data->entries;
    // The entry may be missing here: removeAllActionsFromTarget swaps the list out first, which
    // also makes each of these searches immediate instead of quadratic overall.
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
    e->data = nullptr;  // the target's record may go before the entry is swept
    e->action->autorelease();
    e->target->autorelease();
}

void ActionManager::eraseIfUnused(const Node* target) {
    auto t = targets_.find(target);
    if (t != targets_.end() && t->second.entries.empty() && !t->second.paused) eraseTarget(t);
}

void ActionManager::sweepIfMany() {
    // With 33 removed, a list of 65 entries is swept (66 > 65) but one of 66 is not. The floor of
    // 32 keeps short lists from being compacted over and over.
    if (!updating_ && removedSinceSweep_ > 32 && removedSinceSweep_ * 2 > entries_.size()) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* found = nullptr;
    // Only the list of the action's original target is searched, so an action that is not running
    // here is ignored.
    auto t = targets_.find(action->getOriginalTarget());
    if (t != targets_.end()) {
        for (Entry* e : t->second.entries) {
            if (e->action == action) {
                found = e;
                break;
            }
        }
    }
    if (!found) return;
    Node* target = found->target;
    found->action->stop();
    markRemoved(found);
    eraseIfUnused(target);
    sweepIfMany();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto t = targets_.find(target);
    if (t == targets_.end()) return;
    Entry* found = nullptr;
    for (Entry* e : t->second.entries) {
        if (e->action->getTag() == tag) {
            found = e;
            break;
        }
    }
    if (!found) return;
    found->action->stop();
    markRemoved(found);
    eraseIfUnused(target);
    sweepIfMany();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto t = targets_.find(target);
    if (t == targets_.end()) return;
    // Take the list over and mark it all removed before any action stops, so whatever a
    // stop does to the target's record cannot reach the entries still being walked. An
    // action that stopping starts stays.
    std::vector<Entry*> list;
    list.swap(t->second.entries);
    t->second.paused = false;
    for (Entry* e : list) markRemoved(e);
    for (Entry* e : list) e->action->stop();
    eraseIfUnused(target);
    sweepIfMany();
}

void ActionManager::removeAllActions() {
    for (Entry* e : entries_) {
        if (!e->removed) {
            e->action->stop();
            markRemoved(e);
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        it->second.paused = false;
        it = it->second.entries.empty() ? eraseTarget(it) : std::next(it);
    }
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto t = targets_.find(target);
    if (t == targets_.end()) return nullptr;
    for (const Entry* e : t->second.entries) {
        if (e->action->getTag() == tag) return e->action;
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto t = targets_.find(target);
    return t == targets_.end() ? 0 : static_cast<unsigned>(t->second.entries.size());
}

// Makes a record even for a node without actions, so that actions added to it later start out
// paused.
void ActionManager::pauseTarget(Node* target) {
    if (target) dataFor(target).paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto t = targets_.find(target);
    if (t == targets_.end()) return;
    t->second.paused = false;
    eraseIfUnused(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto t = targets_.find(target);
    return t != targets_.end() && t->second.paused;
}

void ActionManager::forgetTarget(const Node* target) {
    auto t = targets_.find(target);
    // A target with running actions is retained, so it cannot be in its destructor.
    if (t != targets_.end() && t->second.entries.empty()) eraseTarget(t);
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions added by a step begin stepping next frame (so a chain of call-backs that start
    // one another cannot loop within a frame). Entries are stable pointers: the list may
    // grow while we walk it.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i];
        // The order matters: a removed entry has a null data pointer.
        if (e->removed || e->data->paused) continue;
        e->action->step(dt);
        // The step may have removed its own action, which has then been stopped already; checking
        // again avoids stopping and releasing it twice.
        if (!e->removed && e->action->isDone()) {
            Node* target = e->target;
            e->action->stop();
            markRemoved(e);
            eraseIfUnused(target);
        }
    }
    --updating_;
    sweep();
}

size_t ActionManager::actionCount() const {
    size_t n = 0;
    // Counts the per-target lists because entries_ may still hold removed entries.
    for (const auto& [target, data] : targets_) n += data.entries.size();
    return n;
}

void ActionManager::sweep() {
    if (updating_ || !needsSweep_) return;
    needsSweep_ = false;
    removedSinceSweep_ = 0;
    // remove_if keeps the survivors in order, which preserves the stepping order, and tests each
    // entry exactly once, so none enters spare_ twice.
    auto dead = std::remove_if(entries_.begin(), entries_.end(), [this](Entry* e) {
        if (!e->removed) return false;
        spare_.push_back(e);
        return true;
    });
    entries_.erase(dead, entries_.end());
}

}  // namespace eng

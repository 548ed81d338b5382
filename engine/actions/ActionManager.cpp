#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    sweep();
    for (Entry* e : spare_) delete e;
}

ActionManager::Entry* ActionManager::takeEntry() {
    if (spare_.empty()) return new Entry{};
    Entry* e = spare_.back();
    spare_.pop_back();
    return e;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    TargetData& data = targets_[target];  // element addresses survive rehashing
    if (paused) data.paused = true;
    Entry* e = takeEntry();
    *e = Entry{action, target, &data, false};
    entries_.push_back(e);
    data.entries.push_back(e);
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry* e) {
    if (e->removed) return;
    e->removed = true;
    needsSweep_ = true;
    auto& list = e->data->entries;
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
    e->action->autorelease();
    e->target->autorelease();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* found = nullptr;
    auto t = targets_.find(action->getOriginalTarget());
    if (t != targets_.end()) {
        for (Entry* e : t->second.entries) {
            if (e->action == action) {
                found = e;
                break;
            }
        }
    }
    if (found) {
        found->action->stop();
        markRemoved(found);
    }
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto t = targets_.find(target);
    if (t == targets_.end()) return;
    for (Entry* e : t->second.entries) {
        if (e->action->getTag() == tag) {
            e->action->stop();
            markRemoved(e);
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto t = targets_.find(target);
    if (t == targets_.end()) return;
    // Removing edits the target's list; work from a copy of it.
    std::vector<Entry*> list = t->second.entries;
    for (Entry* e : list) {
        if (e->removed) continue;
        e->action->stop();
        markRemoved(e);
    }
    t->second.paused = false;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void ActionManager::removeAllActions() {
    for (Entry* e : entries_) {
        if (!e->removed) {
            e->action->stop();
            markRemoved(e);
        }
    }
    for (auto& [target, data] : targets_) data.paused = false;
    needsSweep_ = true;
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

void ActionManager::pauseTarget(Node* target) {
    if (target) targets_[target].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto t = targets_.find(target);
    if (t == targets_.end()) return;
    t->second.paused = false;
    if (t->second.entries.empty()) {
        needsSweep_ = true;
        if (!updating_) sweep();
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto t = targets_.find(target);
    return t != targets_.end() && t->second.paused;
}

void ActionManager::forgetTarget(const Node* target) {
    auto t = targets_.find(target);
    // A target with running actions is retained, so it cannot be in its destructor.
    if (t != targets_.end() && t->second.entries.empty()) targets_.erase(t);
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions added by a step begin stepping next frame (so a chain of call-backs that start
    // one another cannot loop within a frame). Entries are stable pointers: the list may
    // grow while we walk it.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i];
        if (e->removed || e->data->paused) continue;
        e->action->step(dt);
        if (!e->removed && e->action->isDone()) {
            e->action->stop();
            markRemoved(e);
        }
    }
    --updating_;
    sweep();
}

size_t ActionManager::actionCount() const {
    size_t n = 0;
    for (const auto& [target, data] : targets_) n += data.entries.size();
    return n;
}

void ActionManager::sweep() {
    if (updating_ || !needsSweep_) return;
    needsSweep_ = false;
    auto dead = std::remove_if(entries_.begin(), entries_.end(), [this](Entry* e) {
        if (!e->removed) return false;
        spare_.push_back(e);
        return true;
    });
    entries_.erase(dead, entries_.end());
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.entries.empty() && !it->second.paused) {
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng

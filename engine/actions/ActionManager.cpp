#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    sweep();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    bool p = paused || std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
    entries_.push_back({action, target, p, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    needsSweep_ = true;
    e.action->autorelease();
    e.target->autorelease();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_) {
        if (e.action == action && !e.removed) {
            e.action->stop();
            markRemoved(e);
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.action->stop();
            markRemoved(e);
            break;
        }
    }
    if (!updating_) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& e : entries_) {
        if (!e.removed && e.target == target) {
            e.action->stop();
            markRemoved(e);
        }
    }
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    if (!updating_) sweep();
}

void ActionManager::removeAllActions() {
    for (auto& e : entries_) {
        if (!e.removed) {
            e.action->stop();
            markRemoved(e);
        }
    }
    pausedTargets_.clear();
    if (!updating_) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    unsigned n = 0;
    for (const auto& e : entries_) n += (!e.removed && e.target == target) ? 1 : 0;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (std::find(pausedTargets_.begin(), pausedTargets_.end(), target) == pausedTargets_.end())
        pausedTargets_.push_back(target);
    for (auto& e : entries_) if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    for (auto& e : entries_) if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions started during this frame begin stepping next frame.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copy: steps may add actions and reallocate the vector.
        Entry e = entries_[i];
        if (e.removed || e.paused) continue;
        e.action->step(dt);
        Entry& live = entries_[i];
        if (!live.removed && live.action->isDone()) {
            live.action->stop();
            markRemoved(entries_[i]);
        }
    }
    --updating_;
    sweep();
}

size_t ActionManager::actionCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::sweep() {
    if (updating_ || !needsSweep_) return;
    needsSweep_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

}  // namespace eng

#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

// Steps every running action once per frame. Targets and actions are retained while an
// action runs; both are dropped through the release pool, never in the middle of a step.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    size_t actionCount() const;

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
    };
    void markRemoved(Entry& e);
    void sweep();

    std::vector<Entry> entries_;
    std::vector<Node*> pausedTargets_;
    int updating_ = 0;
    bool needsSweep_ = false;
};

}  // namespace eng

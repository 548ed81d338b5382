#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Steps every running action once per frame, in the order the actions were added. Targets
// and actions are retained while an action runs; both are dropped through the release
// pool, never in the middle of a step. Look-ups and removals by target (tags, counts,
// pausing, stopping all) only touch that target's actions, so leaving a scene costs time
// linear in its nodes, and a steady frame allocates nothing.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once; it is first stepped by the next update (an
    // action added by another action's step waits for the next frame's update).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Removes the oldest running action of the target with that tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // A node being destroyed: drops what is remembered of it (its paused state), so that a
    // new node at the same address does not start paused.
    void forgetTarget(const Node* target);

    void update(float dt);
    size_t actionCount() const;

private:
    struct TargetData;
    struct Entry {
        Action* action;
        Node* target;
        TargetData* data;
        bool removed;
    };
    struct TargetData {
        std::vector<Entry*> entries;  // live actions of the target, oldest first
        bool paused = false;
    };
    using Targets = std::unordered_map<const Node*, TargetData>;
    Entry* takeEntry();
    // The target's record, made (from a spare one where there is one) when it has none.
    TargetData& dataFor(const Node* target);
    // Drops a target's record, keeping it as a spare, and answers the next one.
    Targets::iterator eraseTarget(Targets::iterator it);
    void markRemoved(Entry* e);
    // Drops what is kept of a target that has no actions left and is not paused.
    void eraseIfUnused(const Node* target);
    // Removed entries stay in the stepping list, skipped, until the end of the next update
    // or until they outnumber the live ones, so one removal costs the same whatever the
    // number of running actions.
    void sweepIfMany();
    void sweep();

    std::vector<Entry*> entries_;  // every entry in the order added, the stepping order
    Targets targets_;
    std::vector<Entry*> spare_;  // swept entries kept for reuse
    // Dropped target records kept for reuse, so that a node starting its actions again, or
    // leaving the scene, does not allocate one.
    std::vector<Targets::node_type> spareTargets_;
    size_t removedSinceSweep_ = 0;
    int updating_ = 0;
    bool needsSweep_ = false;
};

}  // namespace eng

#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/RefPtr.h"

namespace eng {

class Node;

// Holds a part of the scene still: pause() stops the schedules and actions of every node
// under a root (the root included) that runs them now, and resume() starts again exactly
// those, so each timer and action goes on from where it stood. What was already paused
// (a clock its owner stopped) stays paused; nodes added meanwhile run; nodes that left the
// scene meanwhile are left alone.
class TreePause {
public:
    TreePause() = default;
    TreePause(const TreePause&) = delete;
    TreePause& operator=(const TreePause&) = delete;
    ~TreePause();

    // Pausing again first resumes what the last pause held.
    void pause(Node* root);
    void resume();
    bool isHolding() const { return holding_; }
    size_t heldCount() const { return held_.size(); }

private:
    struct Held {
        RefPtr<Node> node;
        bool schedules;
        bool actions;
    };
    void hold(Node* node);

    std::vector<Held> held_;
    bool holding_ = false;
};

}  // namespace eng

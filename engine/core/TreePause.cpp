#include "engine/core/TreePause.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace eng {

TreePause::~TreePause() { resume(); }

void TreePause::pause(Node* root) {
    resume();
    holding_ = true;
    if (root) hold(root);
}

void TreePause::hold(Node* node) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    ActionManager* actions = Director::getInstance()->getActionManager();
    // A node outside the running scene is paused by the engine already.
    if (node->isRunning()) {
        Held h{RefPtr<Node>(node), !scheduler->isTargetPaused(node), !actions->isTargetPaused(node)};
        if (h.schedules) scheduler->pauseTarget(node);
        if (h.actions) actions->pauseTarget(node);
        if (h.schedules || h.actions) held_.push_back(std::move(h));
    }
    for (Node* child : node->getChildren()) hold(child);
}

void TreePause::resume() {
    if (!holding_) return;
    holding_ = false;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    ActionManager* actions = Director::getInstance()->getActionManager();
    std::vector<Held> held;
    held.swap(held_);
    for (Held& h : held) {
        // A node that left meanwhile was paused by leaving; entering again resumes it.
        if (!h.node->isRunning()) continue;
        if (h.schedules) scheduler->resumeTarget(h.node.get());
        if (h.actions) actions->resumeTarget(h.node.get());
    }
}

}  // namespace eng

/*
 * Checks that a TreePause stops timers and actions under a root and lets them go on without losing
 * or gaining time. The helper nodes tick every 0.5 s and move 10 points per second, so tick counts
 * and positions measure how long a node really ran. Further tests cover nodes paused beforehand,
 * added or removed during the pause, a second pause on the same object and release by the
 * destructor.
 */
#include "engine/core/TreePause.h"

#include "engine/actions/MoveBy.h"
#include "support/CoreTestSupport.h"

using namespace eng;
using namespace coretest;

namespace {

class TreePauseTest : public SceneTest {
protected:
    // A node that counts its ticks every 0.5 s and moves 100 points in 10 s.
    Node* ticker(Node* parent, int* ticks) {
        Node* n = addNode(parent);
        n->schedule([ticks](float) { ++*ticks; }, "tick", 0.5f);
        n->runAction(MoveBy::create(10, {100, 0}));
        return n;
    }
};

}  // namespace

// The point of a pause: every timer and action under the root stands still, and on resume
// goes on as if the pause had not been.
TEST_F(TreePauseTest, EverythingUnderTheRootStandsStillAndGoesOnFromWhereItStood) {
    Node* root = addNode();
    int rootTicks = 0, childTicks = 0, outsideTicks = 0;
    Node* top = ticker(root, &rootTicks);
    // Builds two nested nodes that share one counter, so childTicks grows by two for each 0.5 s.
    Node* deep = ticker(ticker(top, &childTicks), &childTicks);
    Node* outside = ticker(nullptr, &outsideTicks);

    runFor(1.25f, 0.05f);
    EXPECT_EQ(rootTicks, 2);
    TreePause pause;
    pause.pause(root);
    runFor(3, 0.05f);
    EXPECT_EQ(rootTicks, 2);
    EXPECT_EQ(childTicks, 4);
    EXPECT_NEAR(deep->getPositionX(), 12.5f, 0.01f);
    EXPECT_EQ(outsideTicks, 8) << "what stands outside the root runs on";
    EXPECT_NEAR(outside->getPositionX(), 42.5f, 0.01f);

    pause.resume();
    runFor(0.25f, 0.05f);
    EXPECT_EQ(rootTicks, 3) << "the tick due 0.25 s after the pause comes 0.25 s after the resume";
    EXPECT_NEAR(deep->getPositionX(), 15, 0.01f);
    EXPECT_NEAR(top->getPositionX(), 15, 0.01f);
}

TEST_F(TreePauseTest, WhatWasPausedBeforeStaysPausedAndNewcomersRun) {
    Node* root = addNode();
    int stoppedTicks = 0, newTicks = 0, goneTicks = 0;
    Node* stopped = ticker(root, &stoppedTicks);
    stopped->pauseSchedulerAndActions();  // an owner stopped this clock
    Node* gone = ticker(root, &goneTicks);
    TreePause pause;
    pause.pause(root);
    ticker(root, &newTicks);
    gone->retain();
    // Without cleanup the node keeps its timer and action; the retain above keeps it alive while
    // it has no parent.
    gone->removeFromParentAndCleanup(false);
    // One 0.05 s step more than 1 s, which leaves room for rounding in the tick due at 1 s.
    runFor(1.05f, 0.05f);
    EXPECT_EQ(newTicks, 2) << "a node added during the pause is not held";

    pause.resume();
    runFor(1.05f, 0.05f);
    EXPECT_EQ(stoppedTicks, 0) << "its owner's pause outlasts this one";
    EXPECT_EQ(goneTicks, 0) << "a node that left stays paused until it enters again";
    scene_->addChild(gone);
    gone->release();
    runFor(0.55f, 0.05f);
    EXPECT_EQ(goneTicks, 1);
}

TEST_F(TreePauseTest, PausingAgainReleasesTheFirstHoldAndDestructionResumes) {
    Node* a = addNode();
    Node* b = addNode();
    int aTicks = 0, bTicks = 0;
    ticker(a, &aTicks);
    ticker(b, &bTicks);
    {
        TreePause pause;
        pause.pause(a);
        // Lets go of the first tree and holds the second, so the first collects both of its ticks
        // in the 1.05 s below.
        pause.pause(b);
        runFor(1.05f, 0.05f);
        EXPECT_EQ(aTicks, 2);
        EXPECT_EQ(bTicks, 0);
        EXPECT_TRUE(pause.isHolding());
    }
    runFor(0.5f, 0.05f);
    // The 1.05 s held does not count: the first tick comes 0.5 s after the destructor resumes the
    // tree.
    EXPECT_EQ(bTicks, 1);
}

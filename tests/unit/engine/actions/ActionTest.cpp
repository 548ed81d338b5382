/*
 * Checks how actions pass time on, change nodes, call back and stop. A test gives an action to a
 * node, moves the clock with step() for one frame or runFor() for a stretch cut into frames, and
 * then reads the node. Many expectations rest on one rule: time left over when a step ends goes to
 * the next step in the same frame. The last tests look into the shared ActionManager, whose counts
 * cover the actions of all nodes.
 */
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/CallFuncND.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/ReleasePool.h"
#include "support/CoreTestSupport.h"

using namespace eng;
class ActionTest : public coretest::SceneTest {};

namespace {

// A target for the callback actions. The three hit methods match the three selector kinds and
// share one counter, so a test can add up calls from several actions.
class Counter : public Node {
public:
    ENG_CREATE_FUNC(Counter)
    void hit() { ++calls; }
    void hitNode(Node* n) {
        lastNode = n;
        ++calls;
    }
    void hitData(Node* n, void* d) {
        lastNode = n;
        lastData = d;
        ++calls;
    }
    int calls = 0;
    Node* lastNode = nullptr;
    void* lastData = nullptr;
};

}  // namespace

TEST_F(ActionTest, TwoMoveBysInARowEndTwiceAsFar) {
    Node* n = addNode();
    n->runAction(Sequence::create(MoveBy::create(0.3f, {41, 0}), MoveBy::create(0.3f, {41, 0})));
    runFor(1, 1.0f / 60);
    // Exact because the second move starts at the end of the first: 41 + 41 = 82.
    EXPECT_EQ(n->getPositionX(), 82);
    // A second move started later also adds up.
    n->runAction(MoveBy::create(0.1f, {41, 0}));
    runFor(0.2f, 0.05f);
    EXPECT_EQ(n->getPositionX(), 123);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextStepInTheSameFrame) {
    Node* n = addNode();
    n->runAction(Sequence::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100})));
    // The first move uses 1 s of the 1.5 s; the other 0.5 s is half of the second move, hence y =
    // 50.
    step(1.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    EXPECT_FLOAT_EQ(n->getPositionY(), 50);
    step(0.5f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 100));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StepCapturesItsStartWhenItBeginsNotWhenTheSequenceDoes) {
    Node* n = addNode();
    // The node is moved by someone else during the delay; the move-by starts from there.
    n->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, {10, 0})));
    step(0.25f);
    // Still inside the delay of 0.5 s. A start taken when the sequence began would give 10 at the
    // end instead of 110.
    n->setPosition(100, 0);
    runFor(1, 0.1f);
    EXPECT_EQ(n->getPositionX(), 110);
}

TEST_F(ActionTest, CallFuncInASequenceIsCalledExactlyOnceWhateverTheFrames) {
    // With 0.1f a frame ends just where the first move does, the place where a callback could be
    // missed or called twice; with 3.0f one frame spans the whole sequence.
    const float frames[] = {1.0f / 60, 0.05f, 0.1f, 0.2f, 3.0f};
    for (float dt : frames) {
        auto* c = Counter::create();
        scene_->addChild(c);
        c->runAction(Sequence::create(MoveBy::create(0.1f, {1, 0}),
                                      CallFunc::create(c, callfunc_selector(Counter::hit)),
                                      MoveBy::create(0.1f, {1, 0})));
        // A sequence without any length still has to make its call.
        c->runAction(Sequence::create(CallFunc::create(c, callfunc_selector(Counter::hit))));
        c->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(c, callfunc_selector(Counter::hit))));
        runFor(1, dt);
        // One call from each of the three sequences: between two moves, alone, and last after a
        // delay.
        EXPECT_EQ(c->calls, 3) << "dt=" << dt;
        EXPECT_EQ(c->getPositionX(), 2);
    }
}

TEST_F(ActionTest, CallbacksWithAndWithoutArguments) {
    auto* c = Counter::create();
    scene_->addChild(c);
    // Only the address is handed over, so data has to live until the sequence has run; the step
    // below sees to that.
    int data = 7;
    int lambdaCalls = 0;
    c->runAction(Sequence::create(CallFuncN::create(c, callfuncN_selector(Counter::hitNode)),
                                  CallFuncND::create(c, callfuncND_selector(Counter::hitData), &data),
                                  CallFunc::create([&] { ++lambdaCalls; })));
    // Instant steps take no time, so all three run in this one frame. calls ends at 2 because the
    // lambda counts on its own.
    step(0.016f);
    EXPECT_EQ(c->calls, 2);
    EXPECT_EQ(c->lastNode, c);
    EXPECT_EQ(c->lastData, &data);
    EXPECT_EQ(lambdaCalls, 1);
}

TEST_F(ActionTest, InstantStepsTakeEffectInOrder) {
    Node* n = addNode();
    n->runAction(Sequence::create(Hide::create(), Place::create({5, 6}), DelayTime::create(0.2f), Show::create()));
    step(0.1f);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(5, 6));
    // The delay is used up at 0.1 + 0.1 = 0.2 s, and Show runs in that same frame.
    step(0.1f);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndTheNodeLivesToTheEndOfTheFrame) {
    auto* c = Counter::create();
    scene_->addChild(c);
    // Our own reference keeps the node readable after RemoveSelf has taken it from the scene; it
    // is paired with the release() at the end.
    c->retain();
    c->runAction(Sequence::create(CallFunc::create(c, callfunc_selector(Counter::hit)), RemoveSelf::create(),
                                  CallFunc::create(c, callfunc_selector(Counter::hit))));
    step(0.5f);
    // The second callback is never reached: the sequence ends when the node is removed.
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_EQ(c->numberOfRunningActions(), 0u);
    EXPECT_EQ(c->getReferenceCount(), 1u);  // only ours is left once the frame has ended
    c->release();
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
    Node* n = addNode();
    auto* spawn = Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5f));
    // The longer of 1 s and 0.5 s, not their sum.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    n->runAction(spawn);
    step(0.75f);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_FLOAT_EQ(n->getPositionX(), 75);
    // A spawn counts as one running action, and it runs on although its fade is already done.
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    step(0.25f);
    EXPECT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionNTimesAndInstantsOncePerPass) {
    auto* c = Counter::create();
    scene_->addChild(c);
    // A call has no length, so its three passes all happen in the first frame.
    c->runAction(Repeat::create(CallFunc::create(c, callfunc_selector(Counter::hit)), 3));
    c->runAction(Repeat::create(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.1f, {1, 0})), 4));
    // A pass lasts 0.2 + 0.1 = 0.3 s. After 0.65 s two are complete and the third is 0.05 s into
    // its delay, so x is 2.
    step(0.65f);  // two passes and a bit
    EXPECT_EQ(c->calls, 3);
    EXPECT_FLOAT_EQ(c->getPositionX(), 2);
    // Four passes need 1.2 s in all; the 1.65 s reached here shows that no fifth one starts.
    runFor(1, 0.1f);
    EXPECT_EQ(c->getPositionX(), 4);
}

TEST_F(ActionTest, RepeatForeverRestartsCarryingLeftoverTime) {
    auto* c = Counter::create();
    scene_->addChild(c);
    c->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1), CallFunc::create(c, callfunc_selector(Counter::hit)))));
    Node* m = addNode();
    m->runAction(RepeatForever::create(MoveBy::create(1, {10, 0})));
    // Longer than two passes of 1 s: two calls are made, and the leftover 0.5 s takes the third
    // move halfway, to 10 + 10 + 5 = 25.
    step(2.5f);
    EXPECT_EQ(c->calls, 2);
    EXPECT_FLOAT_EQ(m->getPositionX(), 25);
    step(0.5f);
    EXPECT_EQ(c->calls, 3);
    EXPECT_FLOAT_EQ(m->getPositionX(), 30);
    // 640 frames make exactly 10 s, so 3 + 10 = 13 calls and a distance of 13 * 10 = 130.
    runFor(10, 1.0f / 64);  // exact in binary, so the count cannot drift
    EXPECT_EQ(c->calls, 13);
    EXPECT_NEAR(m->getPositionX(), 130, 0.01f);
    EXPECT_EQ(c->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, StopByTagAndIsActionRunningWithTag) {
    Node* n = addNode();
    // Never ends by itself, which makes the stop by tag the thing that removes it.
    auto* blink = RepeatForever::create(Sequence::create(FadeOut::create(0.5f), DelayTime::create(0.5f)));
    blink->setTag(42);
    n->runAction(blink);
    auto* move = MoveBy::create(1, {10, 0});
    move->setTag(7);
    n->runAction(move);
    EXPECT_TRUE(n->isActionRunningWithTag(42));
    EXPECT_EQ(n->getActionByTag(7), move);
    EXPECT_FALSE(n->isActionRunningWithTag(3));
    step(0.5f);
    n->stopActionByTag(42);
    EXPECT_FALSE(n->isActionRunningWithTag(42));
    EXPECT_TRUE(n->isActionRunningWithTag(7));
    runFor(1, 0.1f);
    // A finished action is no longer found by its tag.
    EXPECT_FALSE(n->isActionRunningWithTag(7));
    // Stopping tag 42 halfway did not disturb the other action of the same node.
    EXPECT_EQ(n->getPositionX(), 10);
}

TEST_F(ActionTest, ActionsOfANodeOutsideARunningSceneDoNotAdvance) {
    auto* n = Node::create();
    n->runAction(MoveBy::create(1, {10, 0}));
    // Time spent outside the scene is not saved up: once added, the node needs the full second,
    // and the next 0.5 s brings it to 5.
    step(0.5f);
    EXPECT_EQ(n->getPositionX(), 0);
    scene_->addChild(n);
    step(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 5);
    n->pauseSchedulerAndActions();
    // Lost in the same way. The last 0.5 s completes 0.5 + 0.5 = 1 s, so the end is 10 with no
    // jump for the pause.
    step(0.25f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 5);
    n->resumeSchedulerAndActions();
    step(0.5f);
    EXPECT_EQ(n->getPositionX(), 10);
}

TEST_F(ActionTest, StoppingAllActionsFromACallbackEndsTheSequence) {
    auto* c = Counter::create();
    scene_->addChild(c);
    // The first step stops the very sequence that is being advanced.
    c->runAction(Sequence::create(CallFunc::create([c] { c->stopAllActions(); }), MoveBy::create(0.1f, {5, 0}),
                                  CallFunc::create(c, callfunc_selector(Counter::hit))));
    // One frame long enough for all the steps, so the sequence has to notice the stop in the
    // middle of it and not carry its leftover time on.
    step(1);
    EXPECT_EQ(c->getPositionX(), 0);
    EXPECT_EQ(c->calls, 0);
}

// Stopping the actions of many nodes at once (a scene leaving) keeps the rest running, and
// a stopped node given a new action runs that one alone.
TEST_F(ActionTest, ManyNodesStoppedAtOnceLeaveTheRestRunningAndARestartRunsOnce) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 100; ++i) {
        Node* n = Node::create();
        scene_->addChild(n);
        n->runAction(MoveBy::create(1, {100, 0}));
        nodes.push_back(n);
    }
    step(0.25f);
    // Stops 80 of 100 in one go, between two frames, which leaves 20 in the manager.
    for (int i = 0; i < 80; ++i) nodes[static_cast<size_t>(i)]->stopAllActions();
    auto* actions = Director::getInstance()->getActionManager();
    EXPECT_EQ(actions->actionCount(), 20u);
    // The new move starts at 25, where the stopped one left the node; with another 0.25 s that
    // makes 50. Were the old move still alive, x would be higher.
    nodes[0]->runAction(MoveBy::create(1, {100, 0}));
    EXPECT_EQ(nodes[0]->numberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[1]->numberOfRunningActions(), 0u);
    step(0.25f);
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 50);
    EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 25);
    EXPECT_FLOAT_EQ(nodes[99]->getPositionX(), 50);
    // The 20 left running plus the new one of nodes[0].
    EXPECT_EQ(actions->actionCount(), 21u);
}

// A target's record goes once it has no actions and is not paused, and is kept for the
// next target; the new one must start running, with its own actions only.
TEST_F(ActionTest, AKeptRecordReusedForAnotherTargetCarriesNothingOver) {
    auto* actions = Director::getInstance()->getActionManager();
    Node* finished = addNode();
    finished->runAction(MoveBy::create(0.1f, {10, 0}));
    step(0.2f);  // done: its record goes
    Node* gone = addNode();
    gone->retain();
    scene_->removeChild(gone, false);  // paused while out of the scene
    // Drops the references waiting in the pool, so that the one from retain() is the last and
    // release() below destroys the node.
    ReleasePool::getInstance().drain();
    ASSERT_TRUE(actions->isTargetPaused(gone));
    gone->release();  // destroyed: its record goes, paused

    Node* fresh = addNode();
    fresh->runAction(MoveBy::create(1, {100, 0}));
    // Both records are gone before this node gets its action. A paused state carried over from the
    // second would keep the move from ever starting.
    EXPECT_FALSE(actions->isTargetPaused(fresh));
    EXPECT_EQ(fresh->numberOfRunningActions(), 1u);
    step(0.5f);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 50);
    // The manager holds the new move alone; nothing of the two earlier targets is left.
    EXPECT_EQ(actions->actionCount(), 1u);
}

/*
 * Exercises the node tree: child order, enter and exit calls, removal, lifetime, transforms and
 * inherited opacity and colour. Most tests hang nodes below the running scene_, change the tree,
 * and read back the child order or a log the nodes write; step() plays a frame, which runs
 * schedules and actions and then frees released nodes. Nodes are reference counted and held by raw
 * pointers here, so a test that uses a removed node after a step must retain it first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scheduler.h"
#include "support/CoreTestSupport.h"

using namespace eng;

namespace {

// Records lifecycle calls in a shared log.
class LifeNode : public Node {
public:
    // Name and log are set before the node can enter a scene, as the lifecycle methods write
    // through log_ without checking it.
    static LifeNode* create(std::string name, std::vector<std::string>* log) {
        auto* n = new LifeNode();
        n->name_ = std::move(name);
        n->log_ = log;
        return finishCreate(n, n->init());
    }
    ~LifeNode() override {
        if (destroyed) *destroyed = true;
    }
    // Logs before the base call, which passes the event on to the children, so a parent's entry
    // precedes theirs.
    void onEnter() override {
        log_->push_back(name_ + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ":didFinish");
        Node::onEnterTransitionDidFinish();
    }
    // Logs after the base call, by which time the children have left and written their entries.
    void onExit() override {
        Node::onExit();
        log_->push_back(name_ + ":exit");
    }
    void cleanup() override {
        log_->push_back(name_ + ":cleanup");
        Node::cleanup();
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
    // When set, the destructor writes true here, so the flag must outlive the node.
    bool* destroyed = nullptr;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class NodeTest : public coretest::SceneTest {
protected:
    std::vector<std::string> log_;
};

// Reads the children as they are stored and does not sort them; callers run sortAllChildren()
// first.
std::vector<int> tagsInOrder(const Node* parent) {
    std::vector<int> tags;
    for (const Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

}  // namespace

TEST_F(NodeTest, ChildrenSortByZOrderThenArrivalAndAreFoundByTag) {
    Node* parent = addNode();
    // The arguments after the node are z-order and tag. Tags 1 to 5 get z-orders 2, -1, 0, 0 and
    // -5, so sorting gives 5, 2, 3, 4, 1, with 3 ahead of 4 because it came first.
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 0, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -5, 5);
    parent->sortAllChildren();
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{5, 2, 3, 4, 1}));
    // Reordering to an equal z-order puts the child after its equals.
    parent->reorderChild(parent->getChildByTag(3), 0);
    parent->sortAllChildren();
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{5, 2, 4, 3, 1}));
    EXPECT_EQ(parent->getChildByTag(4)->getZOrder(), 0);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(2);
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
}

// Children come nearly sorted (the few just added or moved go last); long and short lists,
// in order or not, sort by z-order and then by arrival.
TEST_F(NodeTest, AnyNumberOfChildrenSortByZOrderThenArrival) {
    for (int count : {1, 7, 64, 65, 300}) {
        Node* parent = addNode();
        std::vector<std::pair<int, int>> expected;  // (z-order, tag) in arrival order
        for (int i = 0; i < count; ++i) {
            // Gives z-orders from -5 to 5: children 0, 1 and 2 get -5, -1 and 3. From the twelfth
            // child on, values repeat, so arrival order matters.
            const int z = (i * 37) % 11 - 5;  // scattered, with many equals
            parent->addChild(Node::create(), z, i);
            expected.emplace_back(z, i);
        }
        // A stable sort by z-order alone keeps equals in arrival order, which makes it a model of
        // the order the node must produce.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        parent->sortAllChildren();
        std::vector<int> tags;
        for (const auto& e : expected) tags.push_back(e.second);
        EXPECT_EQ(tagsInOrder(parent), tags) << count << " children";
        // One child moved to the front of its equals' end: sorted again, it goes after them.
        parent->reorderChild(parent->getChildByTag(0), 5);
        parent->sortAllChildren();
        // Child 0 started at -5 and now has 5, the highest z-order in use, so landing after its
        // equals means landing last.
        EXPECT_EQ(parent->getChildren().back()->getTag(), 0) << count << " children";
    }
}

TEST_F(NodeTest, ParentEntersBeforeChildrenAndExitsAfterThem) {
    auto* parent = LifeNode::create("parent", &log_);
    // The subtree is built outside the scene, so nothing is logged until its top is added.
    parent->addChild(LifeNode::create("child", &log_));
    parent->getChildren()[0]->addChild(LifeNode::create("grandchild", &log_));
    scene_->addChild(parent);
    EXPECT_EQ(log_, (std::vector<std::string>{"parent:enter", "child:enter", "grandchild:enter", "parent:didFinish",
                                              "child:didFinish", "grandchild:didFinish"}));
    log_.clear();
    parent->removeFromParentAndCleanup(true);
    // Leaving runs from the deepest node up. Cleanup is a second pass from the top down, begun
    // once the whole subtree has left.
    EXPECT_EQ(log_, (std::vector<std::string>{"grandchild:exit", "child:exit", "parent:exit", "parent:cleanup",
                                              "child:cleanup", "grandchild:cleanup"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedulesWithoutCleanupOnlyPauses) {
    auto* a = LifeNode::create("a", &log_);
    auto* b = LifeNode::create("b", &log_);
    for (LifeNode* n : {a, b}) {
        scene_->addChild(n);
        // Keeps both nodes alive through the steps that follow their removal; the releases at the
        // end balance it.
        n->retain();
        n->runAction(MoveBy::create(1, {10, 0}));
        n->schedule(schedule_selector(LifeNode::tick), 0);
    }
    step(0.25f);
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(false);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_FALSE(a->isScheduled(schedule_selector(LifeNode::tick)));
    EXPECT_EQ(b->numberOfRunningActions(), 1u);
    step(0.25f);
    EXPECT_EQ(b->ticks, 1);  // paused while out of the scene
    // Ten units in one second is 2.5 after the first quarter second. The step taken outside the
    // scene adds nothing, and the one after the return brings it to 5.
    EXPECT_FLOAT_EQ(b->getPositionX(), 2.5f);
    // Back in a scene, the kept schedule and action go on.
    scene_->addChild(b);
    step(0.25f);
    EXPECT_EQ(b->ticks, 2);
    EXPECT_FLOAT_EQ(b->getPositionX(), 5);
    a->release();
    b->release();
}

TEST_F(NodeTest, ARemovedNodeSurvivesUntilTheEndOfTheFrame) {
    bool destroyed = false;
    auto* n = LifeNode::create("n", &log_);
    n->destroyed = &destroyed;
    scene_->addChild(n);
    // Ends a frame, so the pool drops the reference held since creation and the scene's is the one
    // left.
    step(0.016f);  // nobody but the scene holds it now
    ASSERT_EQ(n->getReferenceCount(), 1u);
    n->removeFromParentAndCleanup(true);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(ReleasePool::getInstance().contains(n));
    n->setPosition(1, 1);  // still usable by the caller
    // The end of this frame empties the pool and frees the node; n must not be used after it.
    step(0.016f);
    EXPECT_TRUE(destroyed);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoPausedStateBehind) {
    // Removed without cleanup, a node is paused; once freed, a new object at its address
    // must not inherit that.
    Node* n = addNode();
    n->retain();
    scene_->removeChild(n, false);
    // Drops the pool's references, so the release() below is the last one and frees the node at
    // once.
    eng::ReleasePool::getInstance().drain();
    auto* director = eng::Director::getInstance();
    // Without seeing the paused state first, the checks after the release would prove nothing.
    ASSERT_TRUE(director->getScheduler()->isTargetPaused(n));
    ASSERT_TRUE(director->getActionManager()->isTargetPaused(n));
    // Kept as a lookup key for the two managers; it is not dereferenced once the node is gone.
    const Node* address = n;
    n->release();
    EXPECT_FALSE(director->getScheduler()->isTargetPaused(address));
    EXPECT_FALSE(director->getActionManager()->isTargetPaused(address));
}

namespace {
// Runs `onExitHook` when it leaves the scene.
class ExitHookNode : public Node {
public:
    ENG_CREATE_FUNC(ExitHookNode)
    void onExit() override {
        // The node has fully left by the time the hook runs, so the hook may change the tree
        // around it.
        Node::onExit();
        if (onExitHook) onExitHook();
    }
    std::function<void()> onExitHook;
};
}  // namespace

TEST_F(NodeTest, ChildRemovingASiblingWhileLeavingTakesOutOnlyThoseTwo) {
    Node* parent = addNode();
    Node* before = addNode(parent);
    auto* leaving = ExitHookNode::create();
    parent->addChild(leaving);
    Node* after = addNode(parent);
    before->setTag(1);
    leaving->setTag(2);
    after->setTag(3);
    // The hook runs in the middle of removing leaving and shifts the list: after moves from index
    // 2 to 1, where leaving stood. A removal that trusted the index found beforehand would take
    // out after instead.
    leaving->onExitHook = [before] { before->removeFromParentAndCleanup(true); };

    parent->removeChild(leaving, true);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3}));
    // Both removed nodes can still be read, since no frame has ended; the step at the end frees
    // them inside the test.
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(after->getParent(), parent);
    EXPECT_TRUE(after->isRunning());
    step(0.016f);
}

// The walks over children while leaving are nested (each node walks its own children); a
// grandchild taking out its parent's later sibling as it leaves must not disturb the walk
// above it, which skips the sibling and goes on with the rest.
TEST_F(NodeTest, GrandchildRemovingAnUncleWhileLeavingSkipsOnlyHim) {
    auto* top = LifeNode::create("top", &log_);
    auto* parent = LifeNode::create("parent", &log_);
    auto* leaving = ExitHookNode::create();
    auto* uncle = LifeNode::create("uncle", &log_);
    auto* last = LifeNode::create("last", &log_);
    scene_->addChild(top);
    top->addChild(parent);
    parent->addChild(leaving);
    parent->addChild(LifeNode::create("cousin", &log_));
    top->addChild(uncle);
    top->addChild(last);
    leaving->onExitHook = [uncle] { uncle->removeFromParentAndCleanup(true); };
    log_.clear();

    scene_->removeChild(top, true);
    // The uncle leaves and is cleaned up at once, inside the hook, before the cousin's turn. The
    // walk over top's children then passes from parent to last. The leaving node has no entries
    // because ExitHookNode does not log.
    EXPECT_EQ(log_, (std::vector<std::string>{"uncle:exit", "uncle:cleanup", "cousin:exit", "parent:exit", "last:exit",
                                              "top:exit", "top:cleanup", "parent:cleanup", "cousin:cleanup",
                                              "last:cleanup"}));
    EXPECT_EQ(uncle->getParent(), nullptr);
    // Removing top detaches it alone: its remaining children keep their parent but no longer run.
    EXPECT_EQ(last->getParent(), top);
    EXPECT_FALSE(last->isRunning());
    step(0.016f);
}

TEST_F(NodeTest, TransformsFollowAnchorRotationAndScaleConventions) {
    struct Case {
        const char* what;
        Vec2 anchor;
        bool ignoreAnchor;
        float rotation, scaleX, scaleY;
        Vec2 local;     // a point in the node's own space
        Vec2 inParent;  // where it lands in the parent (node at (100, 50), 40 x 20)
    };
    // Worked for the scaled case: the anchor of a 40 x 20 node is at (20, 10), so the corner (40,
    // 20) is (20, 10) away from it, (40, 30) after scaling by 2 and 3, and lands at (140, 80). In
    // the last case (20, 0) from the anchor turns clockwise into (0, -20), giving (100, 30).
    const Case cases[] = {
        {"plain node: position is the bottom-left", {0, 0}, false, 0, 1, 1, {0, 0}, {100, 50}},
        {"centre anchor: position is the centre", {0.5f, 0.5f}, false, 0, 1, 1, {20, 10}, {100, 50}},
        {"anchor ignored: position is the bottom-left", {0.5f, 0.5f}, true, 0, 1, 1, {0, 0}, {100, 50}},
        {"scale about the anchor keeps it in place", {0.5f, 0.5f}, false, 0, 2, 3, {40, 20}, {140, 80}},
        {"rotation is clockwise", {0, 0}, false, 90, 1, 1, {10, 0}, {100, 40}},
        {"rotation about the anchor", {0.5f, 0.5f}, false, 90, 1, 1, {40, 10}, {100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode();
        n->setContentSize({40, 20});
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setRotation(c.rotation);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setPosition(100, 50);
        // World space serves as the parent's space, as nothing above the node moves or scales it.
        Vec2 p = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(p.x, c.inParent.x, 1e-3);
        EXPECT_NEAR(p.y, c.inParent.y, 1e-3);
        // The way back must undo the same transform, anchor and all.
        Vec2 back = n->convertToNodeSpace(c.inParent);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
        n->removeFromParent();
    }
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    Node* grandchild = addNode(child);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    // A node's displayed opacity is its own times the parent's displayed one, over 255; its own
    // value stays as set.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // The child now shows 128 * 128 / 255, which is 64, and passes that on to the grandchild,
    // whose own opacity is 255.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    Node* late = addNode(child);
    EXPECT_EQ(late->getDisplayedOpacity(), 64) << "a child added later takes the cascade";
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    // Colour cascades by the same rule for each channel, with a switch of its own: 255 * 128 / 255
    // = 128 for blue.
    EXPECT_EQ(child->getDisplayedColor().b, 128);
    EXPECT_EQ(child->getColor().b, 255);
}

/*
 * Steps the Director by hand without a renderer and checks scene changes, fades, pausing, shell
 * tasks and the shell overlay. Scenes, layers and tasks write into one shared log, so the order of
 * calls across different objects can be compared directly. Tests clear the log between stages to
 * look at one step at a time. The Director is a singleton, so it is reset after each test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/CrossFadeTransition.h"
#include "support/CoreTestSupport.h"
#include "support/TouchTestSupport.h"

using namespace eng;
using namespace coretest;

namespace {

class LifeScene : public Scene {
public:
    static LifeScene* create(std::string name, std::vector<std::string>* log) {
        auto* s = new LifeScene();
        s->name_ = std::move(name);
        s->log_ = log;
        return finishCreate(s, s->init());
    }
    void onEnter() override {
        // Logged before the base call, so whatever that call sets off appears after this entry.
        // onExit does the reverse and logs once the base class is done.
        log_->push_back(name_ + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ":didFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + ":exit");
    }
    void cleanup() override {
        log_->push_back(name_ + ":cleanup");
        Scene::cleanup();
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class DirectorTest : public ::testing::Test {
protected:
    // Runs while log_ still exists, so scenes that exit during the reset can write to it.
    void TearDown() override { Director::getInstance()->reset(); }
    static Director* director() { return Director::getInstance(); }
    std::vector<std::string> log_;
};

}  // namespace

TEST_F(DirectorTest, ReplacingExitsAndCleansTheOldSceneThenEntersTheNewOneAtTheNextFrame) {
    auto* a = LifeScene::create("a", &log_);
    director()->runWithScene(a);
    EXPECT_EQ(log_, (std::vector<std::string>{"a:enter", "a:didFinish"}));
    log_.clear();
    auto* b = LifeScene::create("b", &log_);
    // Only notes the wish: nothing is logged and the old scene stays the running one until the
    // next step.
    director()->replaceScene(b);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(director()->getRunningScene(), a);
    director()->step(0.016f);
    // In a plain replacement the old scene is fully exited and cleaned before the new one enters,
    // so the two are never live together. A cross-fade has a different order.
    EXPECT_EQ(log_, (std::vector<std::string>{"a:exit", "a:cleanup", "b:enter", "b:didFinish"}));
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(DirectorTest, CrossFadeEntersTheNewSceneAtOnceAndExitsTheOldOneAfterTheFade) {
    auto* a = LifeScene::create("a", &log_);
    director()->runWithScene(a);
    auto* oldLayer = RecordingLayer::create("old", &log_);
    a->addChild(oldLayer);
    auto* b = LifeScene::create("b", &log_);
    auto* newLayer = RecordingLayer::create("new", &log_);
    b->addChild(newLayer);
    log_.clear();

    director()->replaceSceneWithCrossFade(b, 0.2f);
    // This step enters the new scene but does not count towards the fade, which then needs four
    // more steps of 0.05 s to reach 0.2 s.
    director()->step(0.05f);  // the fade starts here
    EXPECT_EQ(log_, (std::vector<std::string>{"b:enter"}));
    log_.clear();
    // At this point both scenes are live, yet a touch must reach neither the old layer nor the new
    // one.
    for (int i = 0; i < 3; ++i) director()->step(0.05f);  // 0.15 s into the fade
    touchDown({10, 10});
    touchUp({10, 10});
    EXPECT_TRUE(log_.empty()) << "no touches during the fade, no exit before its end";

    director()->step(0.05f);  // 0.2 s: the fade ends
    // The old scene exits before the new one is told that the transition finished, and its cleanup
    // comes last.
    EXPECT_EQ(log_, (std::vector<std::string>{"a:exit", "b:didFinish", "a:cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    log_.clear();
    touchDown({10, 10});
    touchUp({10, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"new:began", "new:ended"}));
}

TEST_F(DirectorTest, RunsWithoutARendererAndCountsTime) {
    director()->runWithScene(Scene::create());
    // Four quarters add up to 1.0 without rounding in binary, which makes the exact comparison
    // fair.
    for (int i = 0; i < 4; ++i) director()->step(0.25f);
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), 1.0);
    EXPECT_EQ(director()->getTotalFrames(), 4u);
    director()->pause();
    // While paused a step adds nothing to the total time.
    director()->step(0.25f);
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), 1.0);
}

TEST_F(DirectorTest, ASceneSwitchDuringACrossFadeEndsItAndRunsTheLatestScene) {
    for (bool secondFades : {false, true}) {
        SCOPED_TRACE(secondFades ? "fade into a fade" : "plain replace during a fade");
        auto* a = LifeScene::create("a", &log_);
        director()->runWithScene(a);
        auto* b = LifeScene::create("b", &log_);
        director()->replaceSceneWithCrossFade(b, 0.2f);
        director()->step(0.05f);
        // The first step started the fade and this one moves it on, so b has entered and both a
        // and b are live when the next switch is requested.
        director()->step(0.05f);
        auto* c = LifeScene::create("c", &log_);
        c->addChild(RecordingLayer::create("c-layer", &log_));
        // b's entry is wiped here on purpose, so the later count of zero shows that b is not
        // entered a second time.
        log_.clear();
        if (secondFades) {
            director()->replaceSceneWithCrossFade(c, 0.2f);
        } else {
            director()->replaceScene(c);
        }
        // Eight steps make 0.4 s, enough for a second fade of 0.2 s with its starting frame.
        for (int i = 0; i < 8; ++i) director()->step(0.05f);
        ASSERT_EQ(director()->getRunningScene(), c);
        auto count = [this](const std::string& entry) { return std::count(log_.begin(), log_.end(), entry); };
        // Each call must come exactly once: a missing one would leave a scene half torn down, and
        // a double one would mean two owners ended it. Their order is not checked here.
        for (const char* e : {"a:exit", "a:cleanup", "b:exit", "b:cleanup", "c:enter", "c:didFinish"}) {
            EXPECT_EQ(count(e), 1) << e;
        }
        EXPECT_EQ(count("b:enter"), 0);
        EXPECT_TRUE(c->isRunning());
        log_.clear();
        touchDown({10, 10});
        touchUp({10, 10});
        EXPECT_EQ(log_, (std::vector<std::string>{"c-layer:began", "c-layer:ended"}));
        // The second pass calls runWithScene again and needs a Director with no scene. The log is
        // cleared afterwards because resetting makes c write its exit entries.
        director()->reset();
        log_.clear();
    }
}

namespace {
// Counts its updates and logs its touches; what a shell overlay needs of a layer.
class TickingLayer : public Layer {
public:
    static TickingLayer* create(std::vector<std::string>* log) {
        auto* l = new TickingLayer();
        l->log_ = log;
        bool ok = l->init();
        if (ok) {
            // The low number puts the overlay ahead of the game's layers when a touch is offered.
            l->setTouchPriority(-1000);
            l->setTouchEnabled(true);
        }
        return finishCreate(l, ok);
    }
    // Adds up the time it is handed, so the total shows whether the overlay's clock kept running.
    void update(float dt) override { seconds += dt; }
    bool onTouchBegan(Touch*) override {
        log_->push_back("overlay:began");
        // Claims the touch, so the game's layer does not see it.
        return true;
    }
    float seconds = 0;

private:
    std::vector<std::string>* log_ = nullptr;
};

class UpdateCounter : public Node {
public:
    ENG_CREATE_FUNC(UpdateCounter)
    void update(float) override { order->push_back("update"); }
    // Must be set before the first update, which uses it without a null check.
    std::vector<std::string>* order = nullptr;
};
}  // namespace

TEST_F(DirectorTest, ShellTasksRunAtTheStartOfTheNextFrameEvenWhilePaused) {
    auto* scene = Scene::create();
    director()->runWithScene(scene);
    auto* counter = UpdateCounter::create();
    counter->order = &log_;
    scene->addChild(counter);
    counter->scheduleUpdate();
    director()->postShellTask([this] {
        // The inner task is posted while the queue is being run. It has to wait for the next step,
        // or a task that keeps posting another would hold up the frame for good.
        log_.push_back("task");
        // A notice that leads to another waits for the frame after.
        director()->postShellTask([this] { log_.push_back("second task"); });
    });
    EXPECT_TRUE(log_.empty());
    director()->step(1.0f / 60);
    // The task comes before the node's update although both belong to the same step.
    EXPECT_EQ(log_, (std::vector<std::string>{"task", "update"}));
    log_.clear();
    director()->pause();
    director()->step(1.0f / 60);
    // While paused the node gets no update, but the waiting task still runs.
    EXPECT_EQ(log_, (std::vector<std::string>{"second task"}));
    EXPECT_EQ(director()->pendingShellTasks(), 0u);
    director()->postShellTask([this] { log_.push_back("dropped"); });
    // A reset throws away tasks that have not run, so the next step leaves the log as it was.
    director()->reset();
    director()->step(1.0f / 60);
    EXPECT_EQ(log_, (std::vector<std::string>{"second task"}));
}

TEST_F(DirectorTest, AShellOverlayKeepsItsClockAndTakesTouchesWhileTheGameIsPaused) {
    auto* scene = Scene::create();
    director()->runWithScene(scene);
    scene->addChild(RecordingLayer::create("game", &log_));
    auto* overlay = TickingLayer::create(&log_);
    // Holds a reference of the test's own, because the overlay is still read after the Director
    // has let go of it.
    RefPtr<TickingLayer> keep(overlay);
    director()->setShellOverlay(overlay);
    EXPECT_TRUE(overlay->isRunning());
    director()->pause();
    for (int i = 0; i < 30; ++i) director()->step(1.0f / 60);
    // Thirty steps of 1/60 s give the overlay 0.5 s, while the game's total time stays at zero.
    EXPECT_NEAR(overlay->seconds, 0.5f, 1e-4f);
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), 0.0);
    touchDown({10, 10});
    touchUp({10, 10});
    // The release leaves no entry because TickingLayer logs only the start of a touch. No game
    // entry appears either, so the overlay kept the touch to itself.
    EXPECT_EQ(log_, (std::vector<std::string>{"overlay:began"}));
    log_.clear();
    director()->setShellOverlay(nullptr);
    EXPECT_FALSE(overlay->isRunning());
    director()->step(1.0f / 60);
    // Once taken off, the overlay gets no more time even though the Director is stepped.
    EXPECT_NEAR(overlay->seconds, 0.5f, 1e-4f);
    touchDown({10, 10});
    touchUp({10, 10});
    // The Director is still paused here, so pausing alone does not keep touches from the game. It
    // was the overlay that took them.
    EXPECT_EQ(log_, (std::vector<std::string>{"game:began", "game:ended"}));
}

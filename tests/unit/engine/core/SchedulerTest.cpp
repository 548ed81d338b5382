#include "engine/core/Scheduler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "support/CoreTestSupport.h"

using namespace eng;

namespace {

// Records its calls in a shared log and the simulated time of each tick.
class Ticker : public Node {
public:
    static Ticker* create(std::string name, std::vector<std::string>* log) {
        auto* t = new Ticker();
        t->name_ = std::move(name);
        t->log_ = log;
        return finishCreate(t, t->init());
    }
    void update(float) override { log_->push_back(name_ + ":update"); }
    void tick(float) {
        log_->push_back(name_ + ":tick");
        times.push_back(now);
        if (onTick) onTick();
    }
    std::vector<float> times;
    float now = 0;
    std::function<void()> onTick;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class SchedulerTest : public coretest::SceneTest {
protected:
    Ticker* ticker(const std::string& name) {
        auto* t = Ticker::create(name, &log_);
        scene_->addChild(t);
        return t;
    }
    // Steps in frames of 1/8 s (exact in binary) and tells the tickers the time.
    void runTimed(const std::vector<Ticker*>& ts, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8); ++i) {
            clock_ += 0.125f;
            for (Ticker* t : ts) t->now = clock_;
            step(0.125f);
        }
    }
    std::vector<std::string> log_;
    float clock_ = 0;
};

}  // namespace

TEST_F(SchedulerTest, UpdatesByPriorityThenIntervalSelectorsThenActions) {
    Ticker* normal = ticker("normal");
    Ticker* global = ticker("global");
    Ticker* timed = ticker("timed");
    Ticker* animated = ticker("animated");
    animated->runAction(CallFunc::create([this] { log_.push_back("action"); }));
    timed->schedule(schedule_selector(Ticker::tick), 0);
    normal->scheduleUpdate();
    global->scheduleUpdateWithPriority(-1);
    step(0.016f);
    EXPECT_EQ(log_, (std::vector<std::string>{"global:update", "normal:update", "timed:tick", "action"}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelayGiveTheseCallTimes) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<float> times;
    };
    const Case cases[] = {
        {1, kRepeatForever, 0, {1, 2, 3}},
        {1, 1, 0, {1, 2}},                     // repeat 1: two calls
        {0.5f, 2, 1, {1, 1.5f, 2}},            // the first call after the delay
        {0, 2, 0, {0.125f, 0.25f, 0.375f}},    // every frame
        {0, 0, 0.5f, {0.5f}},                  // once
        {0, 2, 0.3f, {0.375f, 0.5f, 0.625f}},  // every frame after the delay, once a frame
        {1, kRepeatForever, 0.25f, {0.25f, 1.25f, 2.25f}},
        {0.25f, 3, 0, {0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        Ticker* t = ticker("t");
        clock_ = 0;
        t->schedule(schedule_selector(Ticker::tick), c.interval, c.repeat, c.delay);
        runTimed({t}, 3);
        EXPECT_EQ(t->times, c.times) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        t->removeFromParentAndCleanup(true);
    }
}

TEST_F(SchedulerTest, ReschedulingRetimesInsteadOfDoubling) {
    Ticker* t = ticker("t");
    t->schedule(schedule_selector(Ticker::tick), 1);
    runTimed({t}, 0.75f);
    t->schedule(schedule_selector(Ticker::tick), 1);
    runTimed({t}, 0.5f);
    EXPECT_TRUE(t->times.empty());
    runTimed({t}, 0.5f);
    EXPECT_EQ(t->times, (std::vector<float>{1.75f}));
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, CallbacksMayUnschedulePauseAndResumeThemselvesAndOthers) {
    Ticker* self = ticker("self");
    Ticker* later = ticker("later");
    self->onTick = [&] {
        if (self->times.size() == 2) self->unschedule(schedule_selector(Ticker::tick));
    };
    self->schedule(schedule_selector(Ticker::tick), 0.25f);
    // The first of these removes the second before its turn in the same frame.
    Ticker* killer = ticker("killer");
    killer->onTick = [&] { later->unschedule(schedule_selector(Ticker::tick)); };
    killer->schedule(schedule_selector(Ticker::tick), 0.5f);
    later->schedule(schedule_selector(Ticker::tick), 0.5f);
    runTimed({self, later, killer}, 2);
    EXPECT_EQ(self->times, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_TRUE(later->times.empty());

    Ticker* pauser = ticker("pauser");
    pauser->onTick = [&] { pauser->pauseSchedulerAndActions(); };
    pauser->schedule(schedule_selector(Ticker::tick), 0.25f);
    runTimed({pauser}, 1);
    EXPECT_EQ(pauser->times.size(), 1u);
    pauser->onTick = nullptr;
    pauser->resumeSchedulerAndActions();
    runTimed({pauser}, 0.5f);
    EXPECT_EQ(pauser->times.size(), 3u);
}

TEST_F(SchedulerTest, NodeOutsideARunningSceneIsPausedUntilItEnters) {
    auto* t = Ticker::create("t", &log_);
    t->schedule(schedule_selector(Ticker::tick), 0.25f);
    t->scheduleUpdate();
    runTimed({t}, 1);
    EXPECT_TRUE(log_.empty());
    scene_->addChild(t);
    runTimed({t}, 0.25f);
    EXPECT_EQ(log_, (std::vector<std::string>{"t:update", "t:update", "t:tick"}));
    // A paused director stops updates, schedules and actions alike.
    log_.clear();
    t->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] { log_.push_back("action"); }))));
    Director::getInstance()->pause();
    runTimed({t}, 1);
    EXPECT_TRUE(log_.empty());
    Director::getInstance()->resume();
    runTimed({t}, 0.125f);
    EXPECT_EQ(log_, (std::vector<std::string>{"t:update", "action"}));
}

namespace {
// Calls `onUpdate` from its per-frame update.
class Updater : public Node {
public:
    ENG_CREATE_FUNC(Updater)
    void update(float) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    std::function<void()> onUpdate;
};
}  // namespace

TEST_F(SchedulerTest, UpdatesScheduledOrRetimedDuringAPassStartNextFrameAndNothingRunsTwice) {
    auto* a = Updater::create();
    auto* b = Updater::create();
    auto* c = Updater::create();
    for (Node* n : {a, b, c}) scene_->addChild(n);
    a->scheduleUpdate();
    // An earlier priority arriving during the pass must not shift the one running now.
    a->onUpdate = [&] {
        b->scheduleUpdateWithPriority(-1);
        c->scheduleUpdateWithPriority(-2);
        a->scheduleUpdateWithPriority(-3);
    };
    step(0.016f);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 0);
    EXPECT_EQ(c->updates, 0);
    a->onUpdate = nullptr;
    step(0.016f);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(SchedulerTest, SchedulingAnUpdateOnAPausedNodeKeepsItPaused) {
    auto* a = Updater::create();
    scene_->addChild(a);
    a->pauseSchedulerAndActions();
    a->scheduleUpdate();
    step(0.016f);
    EXPECT_EQ(a->updates, 0);
    a->resumeSchedulerAndActions();
    step(0.016f);
    EXPECT_EQ(a->updates, 1);
}

// A scene leaving drops many targets at once; the entries they leave behind wait to be
// swept, and must neither run nor be found again when one of those nodes comes back.
TEST_F(SchedulerTest, ManyTargetsLeavingAtOnceStopAndOneComingBackRunsOnce) {
    std::vector<Ticker*> ts;
    for (int i = 0; i < 100; ++i) {
        Ticker* t = ticker("t" + std::to_string(i));
        t->retain();
        t->schedule(schedule_selector(Ticker::tick), 0.25f);
        t->scheduleUpdate();
        ts.push_back(t);
    }
    runTimed(ts, 0.125f);
    for (int i = 0; i < 80; ++i) ts[static_cast<size_t>(i)]->removeFromParentAndCleanup(true);
    auto* scheduler = Director::getInstance()->getScheduler();
    EXPECT_EQ(scheduler->timerCount(), 20u);
    // The first one returns and is scheduled again: one timer, not two.
    scene_->addChild(ts[0]);
    ts[0]->schedule(schedule_selector(Ticker::tick), 0.25f);
    EXPECT_TRUE(ts[0]->isScheduled(schedule_selector(Ticker::tick)));
    EXPECT_FALSE(ts[1]->isScheduled(schedule_selector(Ticker::tick)));
    EXPECT_EQ(scheduler->timerCount(), 21u);
    log_.clear();
    runTimed(ts, 0.25f);
    EXPECT_EQ(ts[0]->times.size(), 1u);
    EXPECT_TRUE(ts[1]->times.empty());
    EXPECT_EQ(ts[99]->times.size(), 1u);
    // Updates: two frames for each of the twenty that stayed, none for the rest.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "t99:update"), 2);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "t0:update"), 0);
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(), [](const std::string& s) { return s.ends_with(":update"); }), 40);
    for (Ticker* t : ts) t->release();
}

// What the scheduler kept of a target that is gone is reused for the next one; none of it
// (the pause, the timers, the update) may reach the new target.
TEST_F(SchedulerTest, AKeptRecordReusedForAnotherTargetCarriesNothingOver) {
    auto* scheduler = Director::getInstance()->getScheduler();
    Ticker* resumed = ticker("resumed");
    scheduler->pauseTarget(resumed);
    scheduler->resumeTarget(resumed);  // nothing left of it: its record goes
    Ticker* gone = ticker("gone");
    gone->schedule(schedule_selector(Ticker::tick), 0.25f);
    gone->scheduleUpdate();
    scheduler->pauseTarget(gone);
    gone->removeFromParentAndCleanup(true);  // its record goes, paused, with a timer and an update

    Ticker* fresh = ticker("fresh");
    fresh->schedule(schedule_selector(Ticker::tick), 0.25f);
    Ticker* updating = ticker("updating");
    updating->scheduleUpdate();
    EXPECT_FALSE(scheduler->isTargetPaused(fresh));
    EXPECT_FALSE(scheduler->isTargetPaused(updating));
    EXPECT_FALSE(updating->isScheduled(schedule_selector(Ticker::tick)));
    log_.clear();
    runTimed({fresh, updating}, 0.25f);
    EXPECT_EQ(log_, (std::vector<std::string>{"updating:update", "updating:update", "fresh:tick"}));
    EXPECT_EQ(scheduler->timerCount(), 1u);
}

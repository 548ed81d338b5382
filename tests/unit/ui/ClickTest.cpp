/*
 * Tests the countdown clock behind timers and offers. A clock either counts its own ticks down
 * from a number of seconds or, given an end time, works out the rest from the wall clock on each
 * tick. It tells its delegate about each second and about the end, and writes the time into a
 * label. The fixture fixes the wall clock and moves it separately from the frames, so a test can
 * let either one run ahead of the other.
 */
#include "ui/Click.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/render/LabelProtocol.h"
#include "support/HeadlessTest.h"

namespace {

// The smallest node that shows a text, so the clock's output can be read back.
class TextNode : public eng::Node, public eng::LabelProtocol {
public:
    ENG_CREATE_FUNC(TextNode)
    void setString(const std::string& text) override { text_ = text; }
    const std::string& getString() const override { return text_; }

private:
    std::string text_;
};

// Records every call with the remaining time the listener could read at that moment.
struct Recorder : ClickDelegate {
    std::vector<int> updates;
    std::vector<int> ends;
    std::vector<std::string> labelsAtUpdate;
    // When set, the end call starts a new two-second countdown on this clock; null leaves the
    // recorder passive.
    Click* restartOnEnd = nullptr;
    void clickUpdate(Click* c) override {
        updates.push_back(c->getFinishTime());
        // The label is read inside the call, which shows whether the listener runs before or after
        // the text is rewritten.
        labelsAtUpdate.push_back(static_cast<TextNode*>(c->getNormalLabel())->getString());
    }
    void updateHourBonusState(Click* c) override {
        ends.push_back(c->getFinishTime());
        if (restartOnEnd) restartOnEnd->startCountDown(2);
    }
};

class ClickTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // From here the wall clock moves only through advance(), so end times give the same
        // remainders on every run.
        eng::WallClock::setOverride(1'700'000'000);
        scene_ = eng::Scene::create();
        runScene(scene_);
        label_ = TextNode::create();
        click_ = Click::makeWithStyle(kClickStyleNormal, label_, nullptr);
        click_->delegate = &recorder_;
        scene_->addChild(click_);
    }
    // Ticks fall on whole seconds after the start; stepping half a second first keeps every
    // later step of one second on exactly one tick whatever the frame rounding.
    void stepToFirstTick() { step(1.5); }
    const std::string& text() const { return label_->getString(); }

    eng::Scene* scene_ = nullptr;
    TextNode* label_ = nullptr;
    Click* click_ = nullptr;
    Recorder recorder_;
};

// Division and remainder both truncate towards zero, so each field carries its own sign: -65 is -1
// minute and -5 seconds, shown as "-1:-5". The hour field appears from 3600 seconds in either
// direction, or when it is asked for.
TEST(ClickFormatTest, FieldsFollowTheHourRuleAndTruncateTowardsZero) {
    struct Case {
        int seconds;
        bool alwaysHours;
        const char* text;
    } cases[] = {
        {0, false, "00:00"},       {0, true, "00:00:00"},     {59, false, "00:59"},       {3599, false, "59:59"},
        {3600, false, "01:00:00"}, {3599, true, "00:59:59"},  {86399, false, "23:59:59"}, {-5, false, "00:-5"},
        {-65, false, "-1:-5"},     {-3599, false, "-59:-59"}, {-3600, false, "-1:00:00"}, {360000, false, "100:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Click::formatTime(c.seconds, c.alwaysHours), c.text) << c.seconds << " hours=" << c.alwaysHours;
    }
}

TEST_F(ClickTest, CountdownShowsEverySecondDownToZeroThenEndsOnTheNextTick) {
    // The fraction is dropped, not rounded: 3.9 starts the clock at 3.
    click_->startCountDown(3.9f);
    EXPECT_EQ(click_->getFinishTime(), 3);
    EXPECT_EQ(text(), "00:03");
    step(0.5);
    EXPECT_TRUE(recorder_.updates.empty());
    for (int i = 0; i < 3; ++i) step(1.0);
    EXPECT_EQ(recorder_.updates, (std::vector<int>{2, 1, 0}));
    // The listener hears before the label is rewritten.
    EXPECT_EQ(recorder_.labelsAtUpdate, (std::vector<std::string>{"00:03", "00:02", "00:01"}));
    EXPECT_EQ(text(), "00:00");
    EXPECT_TRUE(recorder_.ends.empty());
    // Zero is still an ordinary update. The end is a separate tick later, when the remaining time
    // drops to -1, so a countdown of 3 lasts four ticks.
    step(1.0);
    EXPECT_EQ(recorder_.ends, (std::vector<int>{-1}));
    EXPECT_EQ(text(), "00:00") << "the label is not refreshed at the end";
    step(5.0);
    EXPECT_EQ(recorder_.ends.size(), 1u);
    EXPECT_EQ(recorder_.updates.size(), 3u);
}

TEST_F(ClickTest, ZeroSecondCountdownShowsZeroAndEndsOnItsFirstTick) {
    click_->alwaysShowHours = true;
    click_->startCountDown(0);
    EXPECT_EQ(text(), "00:00:00");
    stepToFirstTick();
    EXPECT_TRUE(recorder_.updates.empty());
    EXPECT_EQ(recorder_.ends.size(), 1u);
}

TEST_F(ClickTest, HourBoundaryPicksTheLabelForm) {
    click_->startCountDown(3600);
    EXPECT_EQ(text(), "01:00:00");
    stepToFirstTick();
    EXPECT_EQ(text(), "59:59");
}

TEST_F(ClickTest, EndTimeAlreadyPastShowsNegativeTimeAndEndsOnFirstTick) {
    click_->setEndTimeAndStart(eng::WallClock::now() - 5);
    EXPECT_EQ(click_->getFinishTime(), -5);
    EXPECT_EQ(text(), "00:-5");
    stepToFirstTick();
    EXPECT_TRUE(recorder_.updates.empty());
    EXPECT_EQ(recorder_.ends.size(), 1u);
}

// The remaining time comes from the end time, not from counted ticks. With 30 s to go and 1 + 60 s
// passed, the first tick after the pause finds -31 and must end at once, without an update in
// between.
TEST_F(ClickTest, EndTimeModeEndsOnFirstTickAfterASuspensionLongerThanTheRest) {
    click_->setEndTimeAndStart(eng::WallClock::now() + 30);
    EXPECT_EQ(text(), "00:30");
    step(0.5);
    eng::WallClock::advance(1);
    step(1.0);
    EXPECT_EQ(recorder_.updates, (std::vector<int>{29}));
    // The game goes to the background for a minute: no frames advance, the wall clock does.
    eng::Director::getInstance()->pause();
    step(3.0);
    eng::WallClock::advance(60);
    eng::Director::getInstance()->resume();
    step(1.0);
    EXPECT_EQ(recorder_.updates.size(), 1u);
    ASSERT_EQ(recorder_.ends.size(), 1u);
    EXPECT_EQ(recorder_.ends[0], -31);
}

// Clock values come from saved records and offers; a damaged one must neither wrap into a
// short countdown nor overflow.
TEST_F(ClickTest, OutOfRangeTimesSaturateInsteadOfWrapping) {
    // 2^32 + 5 seconds cut down to 32 bits would read as 5, so the clock has to clamp before it
    // narrows the value.
    click_->setEndTimeAndStart(eng::WallClock::now() + (1LL << 32) + 5);
    EXPECT_EQ(click_->getFinishTime(), INT_MAX) << "an end time past the int range is far away, not 5 s";
    // Subtracting the current time from LONG_MIN would overflow. The lower bound is -INT_MAX
    // rather than INT_MIN, which keeps the value negatable.
    click_->setEndTimeAndStart(LONG_MIN);
    EXPECT_EQ(click_->getFinishTime(), -INT_MAX);
    stepToFirstTick();
    EXPECT_EQ(recorder_.ends.size(), 1u);

    struct Case {
        float seconds;
        int finish;
    } cases[] = {{1e12f, INT_MAX}, {-1e12f, -INT_MAX}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // NaN compares false with both limits, so clamping alone would let it through; it has to come
    // out as 0.
    for (const Case& c : cases) {
        click_->startCountDown(c.seconds);
        EXPECT_EQ(click_->getFinishTime(), c.finish) << c.seconds;
    }
    click_->setFinishTime(INT_MIN);
    step(1.5);  // the tick's decrement must not overflow
    EXPECT_EQ(recorder_.ends.size(), 2u);
}

TEST_F(ClickTest, EndTimeModeReadsTheWallClockOnEveryTick) {
    click_->setEndTimeAndStart(eng::WallClock::now() + 3700);
    EXPECT_EQ(text(), "01:01:40");
    step(0.5);
    // 3700 - 101 leaves 3599, although only one tick passes. The label also drops its hour field,
    // since the rest is now below 3600.
    eng::WallClock::advance(101);
    step(1.0);
    EXPECT_EQ(recorder_.updates, (std::vector<int>{3599}));
    EXPECT_EQ(text(), "59:59");
}

TEST_F(ClickTest, WithoutADelegateItStillCountsAndStops) {
    click_->delegate = nullptr;
    click_->startCountDown(2);
    step(0.5);
    step(2.0);
    EXPECT_EQ(text(), "00:00");
    step(1.0);
    EXPECT_EQ(click_->getFinishTime(), -1);
    step(3.0);
    EXPECT_EQ(click_->getFinishTime(), -1) << "a clock that ran out stays stopped";
}

// A restart must replace the running schedule. If the old one lived on, its extra ticks would add
// entries beyond 9 and 8.
TEST_F(ClickTest, RestartWhileTickingKeepsOneTickASecond) {
    click_->startCountDown(10);
    step(0.5);
    click_->startCountDown(10);
    step(0.5);
    step(1.0);
    step(1.0);
    EXPECT_EQ(recorder_.updates, (std::vector<int>{9, 8}));
}

// The clock must finish its own stopping before it calls the listener; stopping afterwards would
// kill the countdown that the listener has just started.
TEST_F(ClickTest, ListenerMayRestartTheClockFromTheEndCall) {
    recorder_.restartOnEnd = click_;
    click_->startCountDown(0);
    stepToFirstTick();
    ASSERT_EQ(recorder_.ends.size(), 1u);
    EXPECT_EQ(text(), "00:02");
    step(1.0);
    EXPECT_EQ(recorder_.updates, (std::vector<int>{1}));
}

// Three seconds pass while paused without an update, then 1.5 s after resuming bring exactly one.
// Frames that go by during a pause are not made up later.
TEST_F(ClickTest, PausedClockKeepsItsTimeUntilResumed) {
    click_->startCountDown(5);
    click_->setPause(true);
    step(3.0);
    EXPECT_TRUE(recorder_.updates.empty());
    click_->setPause(false);
    step(0.5);
    step(1.0);
    EXPECT_EQ(recorder_.updates, (std::vector<int>{4}));
    click_->stopThisClick();
    step(3.0);
    EXPECT_EQ(recorder_.updates.size(), 1u);
}

// Ending a clock must leave nothing behind that blocks the next start, so both ways of starting
// are tried after endCountDown.
TEST_F(ClickTest, AClockStartedAfterItsEndRuns) {
    for (bool endTime : {false, true}) {
        SCOPED_TRACE(endTime);
        recorder_.updates.clear();
        click_->endCountDown();
        if (endTime) {
            click_->setEndTimeAndStart(eng::WallClock::now() + 10);
        } else {
            click_->startCountDown(10);
        }
        step(0.5);
        step(1.0);
        ASSERT_EQ(recorder_.updates.size(), 1u);
    }
}

TEST_F(ClickTest, ClockRemovedFromTheTreeStopsTicking) {
    click_->startCountDown(5);
    // The scene held the clock, so it may be freed after this; from here on the test reads only
    // the recorder.
    click_->removeFromParentAndCleanup(true);
    step(3.0);
    EXPECT_TRUE(recorder_.updates.empty());
}

}  // namespace

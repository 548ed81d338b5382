/*
 * Runs a clock node in one of two modes that share finishTime_, the label and the delegate. A
 * plain countdown lowers finishTime_ by one per tick, while the end-time mode works it out afresh
 * from the wall clock. Starting one mode cancels the other's schedule, so a single kind of tick
 * writes finishTime_. When time has run out the ticks are cancelled and the delegate gets
 * updateHourBonusState instead of clickUpdate.
 */
#include "ui/Click.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/render/LabelProtocol.h"

Click::Click() = default;

Click* Click::makeWithStyle(ClickStyle style, eng::Node* normalLabel, eng::LabelAtlas* goldenLabel) {
    auto* c = new (std::nothrow) Click();
    return eng::finishCreate(c, c && c->initWithStyle(style, normalLabel, goldenLabel));
}

Click* Click::makeWithStyle(ClickStyle style, eng::LabelAtlas* normalLabel, eng::LabelAtlas* goldenLabel) {
    // The cast selects the Node overload; without it this function would call itself forever.
    return makeWithStyle(style, static_cast<eng::Node*>(normalLabel), goldenLabel);
}

bool Click::initWithStyle(ClickStyle style, eng::Node* normalLabel, eng::LabelAtlas* goldenLabel) {
    if (!Node::init()) return false;
    style_ = style;
    setNormalLabel(normalLabel);
    setGoldenLabel(goldenLabel);
    if (normalLabel) addChild(normalLabel);
    return true;
}

void Click::setNormalLabel(eng::Node* label) {
    // normalText_ is a second view of the same object and holds no reference, so the two must be
    // set together. The child is added in initWithStyle alone, so a label set later has to be
    // placed by the caller.
    normalLabel_ = label;
    normalText_ = dynamic_cast<eng::LabelProtocol*>(label);
    if (label && !normalText_) eng::log("Click: the normal label shows no text; the time is not written");
}

void Click::setGoldenLabel(eng::LabelAtlas* label) { goldenLabel_ = label; }

namespace {

constexpr const char* kCountDownKey = "countDown";
constexpr const char* kEndTimeKey = "endTime";

// Times come from saved records and offers; a damaged one saturates rather than wrapping
// into a short countdown. -INT_MAX keeps the tick's decrement in range.
int saturate(double seconds) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(seconds)) return 0;
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= -static_cast<double>(INT_MAX)) return -INT_MAX;
    return static_cast<int>(seconds);
}

}  // namespace

void Click::startCountDown(float seconds) {
    finishTime_ = saturate(seconds);
    unschedule(kEndTimeKey);
    schedule([this](float dt) { countDownTick(dt); }, kCountDownKey, 1.0f);
    // A clock stopped at its end would otherwise keep the new ticks paused too.
    setPause(false);
    refreshLabel();
}

void Click::setEndTimeAndStart(long overTime) {
    overTime_ = overTime;
    finishTime_ = secondsToOverTime();
    unschedule(kCountDownKey);
    schedule([this](float dt) { endTimeTick(dt); }, kEndTimeKey, 1.0f);
    setPause(false);
    refreshLabel();
}

int Click::secondsToOverTime() const {
    // In double: the difference of two longs may itself overflow.
    return saturate(static_cast<double>(overTime_) - static_cast<double>(eng::WallClock::now()));
}

void Click::endCountDown() { setPause(true); }

void Click::setPause(bool pause) {
    eng::Scheduler* s = eng::Director::getInstance()->getScheduler();
    if (pause) {
        s->pauseTarget(this);
    } else {
        // Off screen the clock stays paused until it enters a running scene.
        if (isRunning()) s->resumeTarget(this);
    }
}

void Click::stopThisClick() { unscheduleAllSelectors(); }

// The end comes one tick after zero is shown: from 2, the ticks show 00:01 and 00:00, and the
// third finds r at 0 and finishes.
void Click::countDownTick(float) {
    int r = finishTime_;
    finishTime_ = r > INT_MIN ? r - 1 : r;
    if (r > 0) {
        if (delegate) delegate->clickUpdate(this);
        refreshLabel();
        return;
    }
    // Cancelled before the delegate is told, so a delegate that restarts the clock from the
    // callback keeps its new schedule.
    unscheduleAllSelectors();
    if (delegate) delegate->updateHourBonusState(this);
}

void Click::endTimeTick(float) {
    finishTime_ = secondsToOverTime();
    // Zero is still an ordinary tick. With an end time of 100, a clock at 100 shows 00:00 and one
    // at 101 ends; after a long suspension the first tick ends it at once.
    if (finishTime_ < 0) {
        unscheduleAllSelectors();
        if (delegate) delegate->updateHourBonusState(this);
        return;
    }
    if (delegate) delegate->clickUpdate(this);
    refreshLabel();
}

// For example 3725 leaves a rest of 125 and gives 01:02:05, while 125 gives 02:05, or 00:02:05
// with the hours forced.
std::string Click::formatTime(int t, bool alwaysShowHours) {
    char buf[48];
    int rest = t % 3600;
    if (t >= 3600 || t <= -3600 || alwaysShowHours) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600, rest / 60, rest % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d", rest / 60, rest % 60);
    }
    return buf;
}

void Click::refreshLabel() {
    std::string text = formatTime(finishTime_, alwaysShowHours);
    if (style_ == kClickStyleNormal) {
        if (normalText_) normalText_->setString(text);
    } else if (style_ == kClickStyleGolden) {
        if (goldenLabel_) goldenLabel_->setString(text);
    }
}

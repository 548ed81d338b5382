#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/text/LabelAtlas.h"
#include "ui/ClickDelegate.h"

// Which label shows the time: 0 the normal label, 1 the golden label.
using ClickStyle = int;
constexpr ClickStyle kClickStyleNormal = 0;
constexpr ClickStyle kClickStyleGolden = 1;

// The game's countdown clock: counts whole seconds down once a second, writes the remaining
// time on its label and tells its listener after every tick and when time has run out.
// Either a plain countdown from a number of seconds, or a countdown towards an end time on
// the wall clock, which stays right when the game was suspended. It ticks only while it is
// in a running scene.
class Click : public eng::Node {
public:
    // The normal label must show text (implement the label protocol); it becomes the
    // clock's child. The golden label is kept but placed by its owner. Either may be null.
    static Click* makeWithStyle(ClickStyle style, eng::Node* normalLabel, eng::LabelAtlas* goldenLabel);
    static Click* makeWithStyle(ClickStyle style, eng::LabelAtlas* normalLabel, eng::LabelAtlas* goldenLabel);
    virtual bool initWithStyle(ClickStyle style, eng::Node* normalLabel, eng::LabelAtlas* goldenLabel);

    // Countdown mode: `seconds` truncated to whole seconds, shown at once, one tick a second.
    void startCountDown(float seconds);
    // End-time mode: the remaining time is recomputed from the wall clock on every tick.
    void setEndTimeAndStart(long overTime);
    // Both pause the ticks and keep them scheduled.
    void endCountDown();
    void setPause(bool pause);
    // Cancels every schedule of the clock.
    void stopThisClick();
    // Writes the remaining time: "%02d:%02d:%02d" from an hour up (or down to minus an
    // hour, or with alwaysShowHours), else "%02d:%02d".
    void refreshLabel();

    // The text refreshLabel writes for t seconds.
    static std::string formatTime(int t, bool alwaysShowHours);

    virtual long getOverTime() const { return overTime_; }
    virtual void setOverTime(long t) { overTime_ = t; }
    virtual int getFinishTime() const { return finishTime_; }
    virtual void setFinishTime(int t) { finishTime_ = t; }
    virtual eng::Node* getNormalLabel() const { return normalLabel_.get(); }
    virtual void setNormalLabel(eng::Node* label);
    virtual eng::LabelAtlas* getGoldenLabel() const { return goldenLabel_.get(); }
    virtual void setGoldenLabel(eng::LabelAtlas* label);
    ClickStyle getStyle() const { return style_; }

    // Not owned; may be null.
    ClickDelegate* delegate = nullptr;
    // When true the hours field is always shown.
    bool alwaysShowHours = false;

protected:
    Click();
    void countDownTick(float dt);
    void endTimeTick(float dt);

private:
    int secondsToOverTime() const;

    long overTime_ = 0;
    int finishTime_ = 0;
    ClickStyle style_ = kClickStyleNormal;
    eng::RefPtr<eng::Node> normalLabel_;
    eng::LabelProtocol* normalText_ = nullptr;
    eng::RefPtr<eng::LabelAtlas> goldenLabel_;
};

#pragma once
#include "engine/core/RefPtr.h"
#include "ui/Click.h"
#include "ui/ClickDelegate.h"
#include "ui/DialogLayer.h"

// The modal "Game Starts In" countdown before a round's first call. It counts down
// TimeInterval seconds, plays "321Go1.mp3" as the count reaches 3 and closes itself one
// second after showing 00:00; its dialog delegate starts the calls on dialogLayerClosed.
// While it is up it swallows every touch.
class WaitingLayer : public DialogLayer, public ClickDelegate {
public:
    static WaitingLayer* create(int interval);
    virtual bool initWithInterval(int interval);

    void clickUpdate(Click* click) override;
    // Starts the clock while its time is 0 or more; once it has run out, closes the panel.
    void updateHourBonusState(Click* click) override;

    virtual Click* getBonusClick() const { return bonusClick_.get(); }
    virtual void setBonusClick(Click* click) { bonusClick_ = click; }
    virtual int getTimeInterval() const { return timeInterval_; }
    virtual void setTimeInterval(int seconds) { timeInterval_ = seconds; }

    static constexpr const char* kStartSound = "321Go1.mp3";

protected:
    WaitingLayer() = default;

private:
    eng::RefPtr<Click> bonusClick_;
    int timeInterval_ = 0;
};

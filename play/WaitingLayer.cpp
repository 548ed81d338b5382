/*
 * Builds a countdown panel around a Click that shows the time and reports back to this layer as
 * its delegate. The end of the setup calls updateHourBonusState to start the clock. The same
 * method closes the panel when it is called with the click's time below 0, and clickUpdate adds
 * the sound on the way.
 */
#include "play/WaitingLayer.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/UiServices.h"

WaitingLayer* WaitingLayer::create(int interval) {
    auto* w = new (std::nothrow) WaitingLayer();
    return eng::finishCreate(w, w && w->initWithInterval(interval));
}

bool WaitingLayer::initWithInterval(int interval) {
    if (!DialogLayer::init()) return false;
    setDialogType(0);
    setTouchEnabled(true);
    setTimeInterval(interval);

    eng::Director* d = eng::Director::getInstance();
    eng::Vec2 origin = d->getVisibleOrigin();
    eng::Size visible = d->getVisibleSize();
    eng::Vec2 middle(origin.x + visible.width / 2, origin.y + visible.height / 2);

    if (eng::Sprite* back = eng::Sprite::createWithName("WaitingLayer_Bk.png")) {
        back->setAnchorPoint({0.5f, 0.5f});
        // Stretched across the whole design width, its height kept.
        float width = back->getContentSize().width;
        // The check avoids a division by zero for a picture without width.
        if (width > 0) back->setScaleX(d->getDesignResolutionSize().width / width);
        back->setPosition(middle);
        addChild(back, 1);
    }

    CustomLabel* time = CustomLabel::create("00:00:00", 28, CustomLabel::AardvarkBold);
    if (!time) return false;
    time->setColor({255, 255, 0});
    time->setAnchorPoint({0.5f, 0.5f});
    Click* click = Click::makeWithStyle(kClickStyleNormal, time, nullptr);
    if (!click) return false;
    // The delegate is set before the clock starts below, so the count reports to this layer from
    // the outset.
    click->delegate = this;
    click->setPosition(middle.x, middle.y - 20);
    addChild(click, 2);
    // Throbs once a second, in step with the ticks.
    click->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, 1.2f), eng::ScaleTo::create(0.3f, 1.0f), eng::DelayTime::create(0.4f))));
    setBonusClick(click);

    if (CustomLabel* heading = CustomLabel::create("Game Starts In", 20, CustomLabel::AardvarkBold)) {
        heading->setAnchorPoint({0.5f, 0.5f});
        heading->setPosition(middle.x, middle.y + 15);
        addChild(heading, 2);
    }

    // Comes last because it reads the interval stored above and starts the clock on the finished
    // click.
    updateHourBonusState(click);
    return true;
}

void WaitingLayer::clickUpdate(Click* click) {
    // Only a reading of exactly 3 plays the sound, so the other seconds stay silent.
    if (click->getFinishTime() == 3) UiServices::get().playGameEffcet(kStartSound);
}

void WaitingLayer::updateHourBonusState(Click* click) {
    // Zero still counts as running, and the panel closes only below it. Each call in this state
    // passes the full interval again, whatever time is left.
    if (click->getFinishTime() >= 0) {
        click->startCountDown(static_cast<float>(getTimeInterval()));
        return;
    }
    if (eng::Node* label = click->getNormalLabel()) label->setVisible(false);
    click->endCountDown();
    closeLayer();
}

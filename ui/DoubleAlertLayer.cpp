/*
 * Runs a countdown badge that starts hidden: startAlert shows it and starts the clock made by
 * init, and the clock's calls then pulse the digits near the end and hide the badge at zero. Badge
 * and listener point at each other, and setDelegate keeps both sides in step.
 */
#include "ui/DoubleAlertLayer.h"

#include <algorithm>

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelBMFont.h"

// Leaves the listener's list, or the listener's destructor would later call forgetDelegate on a
// dead badge.
DoubleAlertLayer::~DoubleAlertLayer() { setDelegate(nullptr); }

void DoubleAlertLayer::setDelegate(DoubleAlertLayerDelegate* d) {
    if (delegate_ == d) return;
    if (delegate_) {
        auto& list = delegate_->watchingAlerts_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delegate_ = d;
    if (delegate_) delegate_->watchingAlerts_.push_back(this);
}

void DoubleAlertLayer::forgetDelegate(DoubleAlertLayerDelegate* d) {
    if (delegate_ == d) setDelegate(nullptr);
}

bool DoubleAlertLayer::init() {
    if (!Layer::init()) return false;
    // A missing picture only leaves the badge without it; a missing label or clock fails init.
    if (eng::Sprite* badge = eng::Sprite::createWithName("double_alert.png")) {
        badge->setAnchorPoint({0, 0.5f});
        badge->setPosition(0, 0);
        addChild(badge, -1);
    }
    eng::LabelBMFont* label = eng::LabelBMFont::create("00:00:00", "fonts/AardvarkBold.fnt");
    if (!label) return false;
    label->setScale(kLabelScale);
    Click* click = Click::makeWithStyle(kClickStyleNormal, label, nullptr);
    if (!click) return false;
    click->alwaysShowHours = true;
    click->delegate = this;
    click->setPosition(26, -15);
    addChild(click);
    setBonusClick(click);
    setVisible(false);
    return true;
}

void DoubleAlertLayer::startAlert(float seconds) {
    if (delegate_) delegate_->startAlertActions();
    setVisible(true);
    bonusClick_->startCountDown(seconds);
}

void DoubleAlertLayer::onPowerUpLayer() {
    if (delegate_) delegate_->onBuyPowerUpLayer();
}

void DoubleAlertLayer::clickUpdate(Click* click) {
    if (click->getFinishTime() > 10) return;
    eng::Node* label = click->getNormalLabel();
    if (!label) return;
    // A pulse still running would fight the new one over scale and opacity. Each spawn lasts as
    // long as its longer part, so a pulse takes 0.5 + 0.4 = 0.9 seconds and ends back at
    // kLabelScale.
    label->stopActionByTag(kPulseTag);
    eng::Action* pulse =
        eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(0.3f, 0.6f), eng::FadeOut::create(0.5f)),
                              eng::Spawn::create(eng::ScaleTo::create(0.2f, kLabelScale), eng::FadeIn::create(0.4f)));
    pulse->setTag(kPulseTag);
    label->runAction(pulse);
}

void DoubleAlertLayer::updateHourBonusState(Click*) {
    if (delegate_) delegate_->stopAlertActions();
    setVisible(false);
}

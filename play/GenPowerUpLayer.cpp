/*
 * Runs the power-up meter as a cycle of charging, ready and cooling down. Daubs set how far the
 * bar may go and a timer moves it there; a full bar enables USE, and using the offered power-up
 * spends it, tells the delegate, starts the cool-down and picks the next offer. Charging starts
 * only while the player has stock, so both a daub and a purchase in the shop can set it going. The
 * super-charge and double-winnings flags steer what is offered next, and the former also changes
 * the cool-down length and the buy button. Once the round is over, nothing charges or can be used
 * again.
 */
#include "play/GenPowerUpLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/DataManager.h"
#include "data/PowerUpConfig.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"
#include "play/GameCell.h"
#include "round/BingoUtility.h"
#include "shop/BuyPowerUpLayer.h"
#include "ui/CustomLabel.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/UiServices.h"

namespace {

const eng::Color3B kUseOn{255, 255, 255};
const eng::Color3B kUseOff{166, 166, 166};
// Right of centre so the cool-down clock, painted in the cover's left part, leaves it whole;
// above the cover so the word still reads while it cools down.
const eng::Vec2 kUseLabelAt{6, -13};
const float kUseRoom = 34;  // from the clock's right edge to where the buy button begins
const eng::Vec2 kCountAt{40.5f, -13};
// The Super Charger's battery fills the buy button, so its count stands beside it.
const eng::Vec2 kCountBesideBatteryAt{62, -13};

// Read afresh on each call, so a use or a purchase counts at once.
int totalStock() { return DataManager::sharedDataManager()->getMyData()->getTotalPUCount(); }

}  // namespace

// Takes this meter off the listener's list; otherwise the listener's destructor would call
// forgetDelegate on a meter that is gone.
GenPowerUpLayer::~GenPowerUpLayer() { setDelegate(nullptr); }

// Keeps both ends of the link in step: the meter's pointer and the listener's watchingMeters_. The
// early return for the same listener keeps a meter from being listed twice.
void GenPowerUpLayer::setDelegate(GenPowerUpDelegate* delegate) {
    if (delegate_ == delegate) return;
    if (delegate_) {
        auto& list = delegate_->watchingMeters_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delegate_ = delegate;
    if (delegate_) delegate_->watchingMeters_.push_back(this);
}

// Called from the listener's destructor, which walks a copy of its list because setDelegate edits
// the real one. A meter that points at another listener by then is left alone.
void GenPowerUpLayer::forgetDelegate(GenPowerUpDelegate* delegate) {
    if (delegate_ == delegate) setDelegate(nullptr);
}

// Backgrounds, the front frame and the cool-down cover may be missing and are skipped; the bar,
// its two fills, the buttons and the labels must exist or init fails. No power-up is picked here:
// the meter starts with nothing on offer and USE disabled until productAPowerUp and changePUSprite
// have run.
bool GenPowerUpLayer::init() {
    if (!Layer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    eng::Vec2 origin = director->getVisibleOrigin();
    eng::Size visible = director->getVisibleSize();

    meterNode_ = eng::Node::create();
    // Pinned to the top right corner of the visible area: with origin 0,0 and 1280 x 720 visible,
    // the node stands at 1200,690.
    meterNode_->setPosition(origin.x + visible.width - 80, origin.y + visible.height - 30);
    meterNode_->setScale(0.8f);
    addChild(meterNode_, 0, kMeterNodeTag);

    if (eng::Sprite* bk = eng::Sprite::createWithName("GenPowerUp_Bk.png")) meterNode_->addChild(bk, -1);

    const eng::Vec2 barAt(8, 12.5f);
    if (eng::Sprite* back = eng::Sprite::createWithName("GenPowerUp_PreBk.png")) {
        back->setPosition(barAt);
        meterNode_->addChild(back, 0);
    }
    // The layer holds both fills itself, since the bar shows one at a time and startCoolDown and
    // stopCoolDown swap them.
    PrepareUpSprite_ = eng::Sprite::createWithName("GenPowerUp_Pre.png");
    CdUpSprite_ = eng::Sprite::createWithName("GenPowerUp_CDPre.png");
    if (!PrepareUpSprite_ || !CdUpSprite_) return false;
    PuProgress_ =
        HorizontalProgressBar::create(PrepareUpSprite_.get(), eng::Sprite::createWithName("GenPowerUp_Pointer.png"));
    if (!PuProgress_) return false;
    PuProgress_->setPosition(barAt);
    meterNode_->addChild(PuProgress_, 1);
    if (eng::Sprite* front = eng::Sprite::createWithName("GenPowerUp_PreFront.png")) {
        front->setPosition(barAt);
        meterNode_->addChild(front, 2);
    }

    PuButtonItem_ = ScaleSpriteMenuItem::create(eng::Sprite::createWithName("GenPowerUp_ButtonUp.png"),
                                                eng::Sprite::createWithName("GenPowerUp_ButtonDown.png"),
                                                eng::Sprite::createWithName("GenPowerUp_ButtonDown.png"), this,
                                                menu_selector(GenPowerUpLayer::onUseButton));
    if (!PuButtonItem_) return false;
    PuButtonItem_->setPosition(0, -11.5f);
    eng::Menu* useMenu = eng::Menu::create(PuButtonItem_);
    useMenu->setPosition(0, 0);
    meterNode_->addChild(useMenu, 1);

    UseLabel_ = CustomLabel::create(kNothingOnOffer, 12, CustomLabel::AardvarkBold);
    if (!UseLabel_) return false;
    // The unsqueezed scale, which setUseWord fits from; it has to be stored before the first
    // setUseWord below.
    useScale_ = UseLabel_->getScale();
    UseLabel_->setPosition(kUseLabelAt);
    meterNode_->addChild(UseLabel_, 4);
    setUseWord(kNothingOnOffer);
    changePUButtonState(false);

    CdSprite_ = eng::Sprite::createWithName("GenPowerUp_CDButton.png");
    if (CdSprite_) {
        CdSprite_->setPosition(0, -11.5f);
        CdSprite_->setVisible(false);
        meterNode_->addChild(CdSprite_, 3);
    }

    PUCountLabel_ = CustomLabel::create("0", 12, CustomLabel::AardvarkBold);
    if (!PUCountLabel_) return false;
    PUCountLabel_->setPosition(kCountAt);
    meterNode_->addChild(PUCountLabel_, 5);
    updatePUCount();

    if (eng::Sprite* backing = eng::Sprite::createWithName("GenPowerUp_PUBk.png")) {
        backing->setPosition(-48, 12);
        meterNode_->addChild(backing, 3);
    }

    // The three buy buttons share one spot and one callback; refreshBuyButton decides which of
    // them shows.
    auto buyButton = [this](const char* picture, float scale) {
        ScaleSpriteMenuItem* item = ScaleSpriteMenuItem::create(
            eng::Sprite::createWithName(picture), eng::Sprite::createWithName(picture),
            eng::Sprite::createWithName(picture), this, menu_selector(GenPowerUpLayer::onBuyButton));
        if (item) item->setScale(scale);
        return item;
    };
    normalBuyButton_ = buyButton("GenPowerUp_BuyButton.png", 1);
    superBuyButton_ = buyButton("super_charger.png", 0.7f);
    wildBuyButton_ = buyButton("wild.png", 0.7f);
    if (!normalBuyButton_ || !superBuyButton_ || !wildBuyButton_) return false;
    eng::Menu* buyMenu = eng::Menu::create(normalBuyButton_, superBuyButton_, wildBuyButton_);
    buyMenu->setPosition(41, -11.5f);
    meterNode_->addChild(buyMenu, 3);
    // Needs all three buttons and the count label in place, as it sets their visibility and
    // position.
    refreshBuyButton();
    return true;
}

// Daubs count only while charging; those made when the meter is ready or cooling down are dropped.
// The count stops at daubsToFill, so extra daubs do not carry over to the next charge.
void GenPowerUpLayer::addADaub() {
    if (curState_ != MeterCharging) return;
    if (DaubesCount_ < daubsToFill()) ++DaubesCount_;
    // A meter that filled up with daubs while nothing could charge it (no stock) still
    // charges once there is stock: otherwise it would stay full and idle for the round.
    if (!preparing_ && totalStock() > 0) startPrepareAction();
}

void GenPowerUpLayer::startPrepareAction() {
    // preparing_ mirrors whether prepareTimer is scheduled, so repeated calls do no harm. The
    // elapsed time is not reset here: charging goes on from where the last daub's share stopped
    // it.
    if (preparing_ || roundOver_) return;
    preparing_ = true;
    schedule(schedule_selector(GenPowerUpLayer::prepareTimer), 0);
}

void GenPowerUpLayer::stopPrepareAction() {
    preparing_ = false;
    unschedule(schedule_selector(GenPowerUpLayer::prepareTimer));
}

void GenPowerUpLayer::prepareTimer(float dt) {
    const float seconds = chargeSeconds();
    const int needed = daubsToFill();
    prepareElapsed_ += dt;
    // The bar's limit. With 4 daubs needed and 10 s to charge, one daub allows 25%, so the bar
    // climbs for 2.5 s and stops; a second daub lets it go on to 50% at 5 s. The limit is worked
    // out again on each call, so a daub made while the bar is moving simply extends the run.
    const float reached = static_cast<float>(std::min(DaubesCount_, needed)) * 100.0f / static_cast<float>(needed);
    float percent = prepareElapsed_ * 100.0f / seconds;
    if (reached > percent) {
        PuProgress_->setPercentage(percent);
        return;
    }
    stopPrepareAction();
    // Stop exactly at the daubs' share: the bar never runs ahead of them, and the time
    // charged so far stays a whole share of the least charging time.
    prepareElapsed_ = seconds * reached / 100.0f;
    PuProgress_->setPercentage(reached);
    // A stop short of the full count leaves the meter charging, waiting for the next daub to
    // restart the timer.
    if (DaubesCount_ >= needed) becomeReady();
}

void GenPowerUpLayer::becomeReady() {
    if (roundOver_) return;
    UiServices::get().playGameEffcet("PU_Pre_full.mp3");
    changePUButtonState(true);
    curState_ = MeterReady;
    PuProgress_->setPercentage(100);
    // Both are cleared now, since the next charge, after the cool-down, must begin from nothing.
    DaubesCount_ = 0;
    prepareElapsed_ = 0;
    // There is no picture to wiggle when nothing is on offer.
    if (PUSprite_) {
        PUSprite_->runAction(eng::Sequence::create(eng::RotateTo::create(0.1f, 30), eng::RotateTo::create(0.2f, -30),
                                                   eng::RotateTo::create(0.1f, 0)));
    }
    // Back to the button's own size, so a wiggle per fill never adds up to a shrunk button.
    float rest = PuButtonItem_->getScale();
    PuButtonItem_->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.2f, rest * 1.1f), eng::ScaleTo::create(0.1f, rest)));
}

// Leaves out a power-up whose effect is already on for the round: no second super charger while
// superCharge_ is set, no second double winnings once that was used. The flags must therefore be
// set before this is called. An index of 0 means nothing to offer.
void GenPowerUpLayer::productAPowerUp() {
    std::vector<int> excluded;
    for (const PowerUpInfo& p : PowerUpConfig) {
        if ((superCharge_ && p.effect == PowerUpEffect::SuperCharge) ||
            (alreadyDoubleWin_ && p.effect == PowerUpEffect::DoubleWinnings))
            excluded.push_back(p.index);
    }
    CurPUIndex_ = BingoUtility::getARandomPU(excluded);
}

void GenPowerUpLayer::changePUSprite(int index) {
    // A grey USE alone does not say that the player owns nothing to use.
    setUseWord(index == 0 ? kNothingOnOffer : "USE");
    if (PUSprite_) {
        PUSprite_->removeFromParentAndCleanup(true);
        PUSprite_ = nullptr;
    }
    // May yield no sprite; PUSprite_ then stays null, which becomeReady checks for.
    PUSprite_ = GameCell::makePowerUpSpriteWithIndex(index);
    if (!PUSprite_) return;
    PUSprite_->setAnchorPoint({0.5f, 0.5f});
    PUSprite_->setScale(0.5f);
    PUSprite_->setPosition(-48, 12);
    meterNode_->addChild(PUSprite_, 5);
}

void GenPowerUpLayer::onUseButton(eng::Ref*) { usePU(); }

// A cool-down under way is left to run out and fall back to charging, but roundOver_ then keeps
// startPrepareAction from starting and usePU from acting.
void GenPowerUpLayer::endRound() {
    roundOver_ = true;
    stopPrepareAction();
    changePUButtonState(false);
}

void GenPowerUpLayer::usePU() {
    // Checks the state itself instead of relying on the disabled button, so a call from elsewhere
    // cannot use an unfilled meter or an empty offer.
    if (roundOver_ || CurPUIndex_ == 0 || curState_ != MeterReady) return;
    // Kept aside because CurPUIndex_ is cleared before the cool-down length is chosen.
    const PowerUpEffect used = powerUpAt(CurPUIndex_).effect;
    BingoUtility::useAPUByIndex(CurPUIndex_);
    changePUButtonState(false);
    // The offer rules hold whatever the owner does with the power-up.
    if (used == PowerUpEffect::DoubleWinnings) setAlreadyDoubleWin(true);
    if (used == PowerUpEffect::SuperCharge) setSuperCharge(true);
    // Must come before CurPUIndex_ is cleared: the delegate asks the meter which power-up to
    // apply.
    if (delegate_) delegate_->usePowerUp(this);
    CurPUIndex_ = 0;
    // Follows setSuperCharge, which wrote the usual super-charged length into the same field. This
    // length lasts for one cool-down; stopCoolDown puts the usual one back.
    if (used == PowerUpEffect::SuperCharge) coolDownDuration_ = kAfterSuperChargerSeconds;
    startCoolDown(coolDownDuration_);
    // Stock was spent above, so the number is refreshed before the next offer is shown.
    updatePUCount();
    productAPowerUp();
    changePUSprite(CurPUIndex_);
}

// Swaps the bar to the cool-down fill without its pointer and starts it full; from here it runs
// backwards.
void GenPowerUpLayer::startCoolDown(double duration) {
    coolDownDuration_ = duration;
    coolDownElapsed_ = 0;
    curState_ = MeterCoolingDown;
    if (CdSprite_) CdSprite_->setVisible(true);
    PuProgress_->setSprite(CdUpSprite_.get());
    PuProgress_->setState(kProgressStateNoPointer);
    PuProgress_->setPercentage(100);
    schedule(schedule_selector(GenPowerUpLayer::coolDownTimer), 0);
}

void GenPowerUpLayer::coolDownTimer(float dt) {
    coolDownElapsed_ += dt;
    // Held at 0 because the last step may overshoot. With a 10 s cool-down, 4 s in leaves 6 and
    // the bar at 60%.
    double left = std::max(0.0, coolDownDuration_ - coolDownElapsed_);
    PuProgress_->setPercentage(static_cast<float>(left * 100 / coolDownDuration_));
    if (coolDownElapsed_ > coolDownDuration_) stopCoolDown();
}

void GenPowerUpLayer::stopCoolDown() {
    // Chosen again from the flag, which drops the one-off length used after a super charger.
    coolDownDuration_ = superCharge_ ? kSuperCoolDownSeconds : kCoolDownSeconds;
    coolDownElapsed_ = 0;
    if (CdSprite_) CdSprite_->setVisible(false);
    PuProgress_->setSprite(PrepareUpSprite_.get());
    PuProgress_->setState(kProgressStatePointer);
    PuProgress_->setPercentage(0);
    unschedule(schedule_selector(GenPowerUpLayer::coolDownTimer));
    // Daubs count again from here. The bar restarts at 0 and waits for the first of them.
    curState_ = MeterCharging;
}

void GenPowerUpLayer::setUseWord(const char* word) {
    if (!UseLabel_) return;
    UseLabel_->setString(word);
    // Measured from the stored scale, not the current one, so repeated fits do not compound and a
    // short word regains its full size. A word 68 wide against the room of 34 gets half of
    // useScale_.
    const float width = UseLabel_->getContentSize().width * useScale_;
    UseLabel_->setScale(width > kUseRoom ? useScale_ * kUseRoom / width : useScale_);
}

// Changes just the button and the word's colour; curState_ is the caller's to set.
void GenPowerUpLayer::changePUButtonState(bool enabled) {
    if (PuButtonItem_) PuButtonItem_->setEnabled(enabled);
    if (UseLabel_) UseLabel_->setColor(enabled ? kUseOn : kUseOff);
}

void GenPowerUpLayer::updatePUCount() {
    if (!PUCountLabel_) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", totalStock());
    PUCountLabel_->setString(text);
}

void GenPowerUpLayer::setSuperCharge(bool on) {
    superCharge_ = on;
    // coolDownTimer measures against this same field, so usePU sets the flag before it starts the
    // cool-down.
    coolDownDuration_ = on ? kSuperCoolDownSeconds : kCoolDownSeconds;
    refreshBuyButton();
}

void GenPowerUpLayer::setAlreadyDoubleWin(bool on) { alreadyDoubleWin_ = on; }

void GenPowerUpLayer::setInWild(bool on) {
    if (inWild_ == on) return;
    inWild_ = on;
    refreshBuyButton();
}

// Wild wins over the super charger, and that over the normal button, so exactly one shows. Returns
// early if the flags are set before init has made the buttons.
void GenPowerUpLayer::refreshBuyButton() {
    if (!normalBuyButton_) return;
    normalBuyButton_->setVisible(!inWild_ && !superCharge_);
    superBuyButton_->setVisible(!inWild_ && superCharge_);
    wildBuyButton_->setVisible(inWild_);
    // Reads the visibility set just above, so it has to follow those lines.
    if (PUCountLabel_) PUCountLabel_->setPosition(superBuyButton_->isVisible() ? kCountBesideBatteryAt : kCountAt);
    if (inWild_) {
        // The tag tells whether the pulse is running; without the check, a refresh during wild
        // would stack a second one on the same scale.
        if (!wildBuyButton_->getActionByTag(kWildPulseTag)) {
            eng::Action* pulse = eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.3f, 0.84f), eng::ScaleTo::create(0.3f, 0.7f)));
            pulse->setTag(kWildPulseTag);
            wildBuyButton_->runAction(pulse);
        }
    } else {
        wildBuyButton_->stopActionByTag(kWildPulseTag);
        // The pulse may stop anywhere between 0.7 and 0.84, so the resting size is restored by
        // hand.
        wildBuyButton_->setScale(0.7f);
    }
}

// Goes by the visibility refreshBuyButton set, and gives null while the buttons do not exist yet.
ScaleSpriteMenuItem* GenPowerUpLayer::getShownBuyButton() const {
    for (ScaleSpriteMenuItem* b : {normalBuyButton_, superBuyButton_, wildBuyButton_}) {
        if (b && b->isVisible()) return b;
    }
    return nullptr;
}

// Swells past full size and settles at 1.0; init leaves the node at 0.8.
void GenPowerUpLayer::show() {
    meterNode_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
}

void GenPowerUpLayer::onBuyButton(eng::Ref*) { buyPowerUp(); }

void GenPowerUpLayer::buyPowerUp() {
    if (BuyPowerUpLayer* store = BuyPowerUpLayer::create()) {
        // The shop reports back through gameDataChanged, which refreshes the stock and may restart
        // charging.
        store->setDelegate(this);
        store->showTheDialog();
    }
}

void GenPowerUpLayer::gameDataChanged(DialogLayer*) {
    updatePUCount();
    // An offer already on show is kept; a new one is picked only when there was none, as when the
    // player had nothing to use.
    if (CurPUIndex_ == 0) {
        productAPowerUp();
        changePUSprite(CurPUIndex_);
    }
    // Daubs that filled the meter while there was nothing to charge with are not lost.
    if (curState_ == MeterCharging && DaubesCount_ >= daubsToFill() && !preparing_ && totalStock() > 0) {
        startPrepareAction();
    }
    if (delegate_) delegate_->addDoubleAlertTime(this);
}

void GenPowerUpLayer::dialogLayerClosed(DialogLayer*) {}

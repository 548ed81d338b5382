/*
 * Works out the day's cash bonus, shows it and pays it once. The dialog starts with factor_ at 1;
 * a reward video watched to its end raises it to 2 and rewrites the reward text, and a claim pays
 * the total times the factor. paid_ is the shared gate: once it is set, neither another press nor
 * a finished video changes the payment. The payment itself is static, so it also works without a
 * dialog.
 */
#include "home/DailyBonusLayer.h"

#include <cstdio>
#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerCommit.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/RewardVideoOffer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/TarnConfig.h"
#include "ui/Utils.h"

namespace {

ScaleSpriteMenuItem* makeButton(const char* picture, std::function<void(eng::Ref*)> action) {
    return ScaleSpriteMenuItem::createWithPicture(picture, std::move(action));
}

}  // namespace

// Stacks the dialog by z-order: flowers at 0, cash pictures at 1, texts at 2, the menu at 3, all
// placed by fractions of the background. A missing flower is skipped, but without the background,
// a button menu, the claim button or the reward label the dialog is not created.
bool DailyBonusLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "DailyBonus_Bk.png", {win.width / 2, win.height / 2}, 0);
    if (!bg) return false;
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };

    for (float fx : {0.279f, 0.727f}) {
        if (eng::Sprite* flower = DialogChrome::addPicture(bg, "DailyBonus_Flower.png", at(fx, 0.63f), 0)) {
            // A full turn every 12 seconds, repeated for as long as the flower exists.
            flower->runAction(eng::RepeatForever::create(eng::RotateBy::create(12, 360)));
        }
    }
    DialogChrome::addPicture(bg, "DailyBonus_Cashs.png", at(0.279f, 0.694f), 1);
    DialogChrome::addPicture(bg, "DailyBonus_Cashs.png", at(0.727f, 0.694f), 1);
    DialogChrome::addPicture(bg, "DailyBonus_Cashs.png", at(0.868f, 0.314f), 1);

    GameData* data = DataManager::sharedDataManager()->getMyData();
    levelBonus_ = GameData::getDailyLevelCashBonus(data->getCurLevel());
    collectionBonus_ = data->getTotalStarCount();
    const char* font = CustomLabel::AardvarkBold;
    DialogChrome::addLabel(bg, "Come back\ntomorrow\nfor more\nCash!", 10, font, at(0.141f, 0.12f), 2);
    DialogChrome::addLabel(bg, "Level Bonus", 11, font, at(0.279f, 0.47f), 2);
    DialogChrome::addLabel(bg, "Collection Bonus", 11, font, at(0.727f, 0.47f), 2);
    DialogChrome::addLabel(bg, std::to_string(levelBonus_), 20, font, at(0.279f, 0.573f), 2);
    DialogChrome::addLabel(bg, std::to_string(collectionBonus_), 20, font, at(0.727f, 0.573f), 2);

    DialogMenu* menu = DialogMenu::create();
    claimItem_ = makeButton("DailyBonus_Claim.png", [this](eng::Ref*) { claimButton(); });
    if (!menu || !claimItem_) return false;
    menu->setTag(kMenuTag);
    menu->setPosition(at(0.5f, 0.126f));
    claimItem_->setTag(kClaimTag);
    claimItem_->setPosition(0, 0);
    menu->addChild(claimItem_);
    setDefaultItem(claimItem_);
    // Must be set before the first offer below: with menu_ still null, offerVideoIfReady() returns
    // true and the wait for a video would never be scheduled.
    menu_ = menu;
    bg->addChild(menu, 3);
    // At launch no video has loaded yet: the x2 is offered as soon as one is ready.
    if (!offerVideoIfReady()) schedule([this](float) { offerVideoIfReady(); }, kVideoWaitKey, kVideoWaitSeconds);

    // The total has to be in place before update() writes it, and update() in turn needs the
    // reward label to exist.
    setTotalBonus(levelBonus_ + collectionBonus_);
    rewardLabel_ = StrokeLabelSequence<CustomLabel>::create(2, font, 18, 1, {0, 0, 0});
    if (!rewardLabel_) return false;
    rewardLabel_->getLabel(1)->setColor({255, 255, 0});
    rewardLabel_->setPosition(at(0.472f, 0.305f));
    bg->addChild(rewardLabel_, 2);
    update();
    return true;
}

// True means that there is nothing left to wait for, not that a button was added. The timer
// ignores the result and goes on ticking, so the videoItem_ test is what keeps a later tick from
// adding a second button.
bool DailyBonusLayer::offerVideoIfReady() {
    if (videoItem_ || paid_ || factor_ != 1 || isClosing() || !menu_) return true;
    if (!RewardVideoOffer::isReady()) return false;
    videoItem_ = makeButton("collect.png", [this](eng::Ref* sender) { onTouchWatchVideo(sender); });
    if (!videoItem_) return true;
    claimItem_->setPosition(-20, 0);
    videoItem_->setScale(0.8f);
    videoItem_->setPosition(90, 0);
    menu_->addChild(videoItem_);
    return true;
}

void DailyBonusLayer::update() {
    // Each piece fits a buffer of 50 characters, as the reward text always has.
    char first[50];
    char second[50] = "";
    std::snprintf(first, sizeof first, "Your Reward: %d", factor_ > 1 ? TotalBonus_ : TotalBonus_ * factor_);
    // With a total of 30 the text is "Your Reward: 30", and after the video " +30" follows in the
    // second piece; the claim then pays 60.
    if (factor_ > 1) std::snprintf(second, sizeof second, " +%d", (factor_ - 1) * TotalBonus_);
    rewardLabel_->setString(first, second);
}

void DailyBonusLayer::claimButton() {
    // Pays on the first press only; the dialog stays touchable while it pops out.
    if (paid_ || isClosing()) return;
    paid_ = true;
    // The next 24 hours count from the payment, stored in the same commit, so neither a
    // quit during the closing animation nor a stop between the two files pays twice.
    payBonus(TotalBonus_ * factor_);
    closeLayer();
}

// The cash and the new bonus time are both changed between opening the commit and finish(), so a
// change added here belongs before finish().
void DailyBonusLayer::payBonus(int cash) {
    PlayerCommit commit;
    DataManager::sharedDataManager()->getMyInfo()->addCash(cash);
    TarnConfig* config = TarnConfig::sharedConfig();
    config->setLastBonusTime(Utils::getCurrentTime());
    config->saveState();
    commit.finish();
}

// The same sum that init() shows as two parts; change both together, or the dialog and a claim
// without it would pay different amounts.
int DailyBonusLayer::todaysBonus() {
    GameData* data = DataManager::sharedDataManager()->getMyData();
    return GameData::getDailyLevelCashBonus(data->getCurLevel()) + data->getTotalStarCount();
}

void DailyBonusLayer::onTouchWatchVideo(eng::Ref*) {
    if (paid_ || isClosing() || factor_ != 1) return;
    // The callbacks may run long after this press, so each holds a counted reference that keeps
    // the dialog alive until they are released.
    eng::RefPtr<DailyBonusLayer> self(this);
    RewardVideoOffer::ask("Do you want to watch a video\nfor double cashes!",
                          {.pay = [self] { self->onVideoWatched(); },
                           .starting = [self] { self->startVideo(); },
                           .stillWanted = [self] { return !self->paid_ && !self->isClosing(); }});
}

void DailyBonusLayer::startVideo() {
    if (videoItem_) videoItem_->setVisible(false);
    claimItem_->setPosition(0, 0);
}

// The claim button stays usable while the video is on, so the bonus may already be paid at factor
// 1; the video then adds nothing.
void DailyBonusLayer::onVideoWatched() {
    if (paid_) {
        eng::log("daily bonus: video finished after the bonus was claimed");
        return;
    }
    factor_ = 2;
    update();
}

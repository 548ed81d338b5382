/*
 * Pays level-up bonuses one at a time and redraws itself for the next one due. updateLayer shows
 * what a press of OK would pay, and okButton works out the same sum again from the player record,
 * so the text is never the source of the payment. factor_ links the two: it is 1 until a watched
 * video makes it 2, and okButton sets it back to 1 before showing another level. The video's
 * callback carries the level it was started on, which is compared with the current level before
 * anything is doubled.
 */
#include "home/LevelUpLayer.h"

#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerCommit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/RewardVideoOffer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/UiServices.h"

namespace {

// A button of one picture, pressed: its grey copy.
ScaleSpriteMenuItem* makeButton(const char* picture, int tag, std::function<void()> action) {
    ScaleSpriteMenuItem* item = ScaleSpriteMenuItem::createWithPicture(picture, nullptr);
    if (!item) return nullptr;
    item->setTag(tag);
    item->setCallback([action = std::move(action)](eng::Ref*) { action(); });
    return item;
}

GameData* record() { return DataManager::sharedDataManager()->getMyData(); }

}  // namespace

// Integer division makes the bonus grow by one at each tenth level: level 29 gives 39 / 10 + 1 =
// 4, level 30 gives 40 / 10 + 1 = 5.
int LevelUpLayer::getBaseBonus(int level) { return (level + 10) / 10 + 1; }

bool LevelUpLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;

    if (eng::Sprite* light = DialogChrome::addPicture(this, "LeveUp_Light.png", {0.5f * W, 0.624f * H}, 0)) {
        // A full turn of 360 degrees ends where it began, so the endless repeat shows no jump.
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(12, 360)));
    }
    DialogChrome::addPicture(this, "LeveUp_Title.png", {0.5f * W, 0.873f * H}, 1);
    eng::Sprite* reward = DialogChrome::addPicture(this, "LeveUp_Reward.png", {0.531f * W, 0.354f * H}, 1);
    // The cash icon below is placed relative to this picture, so the dialog cannot be built
    // without it.
    if (!reward) return false;

    LevelLabel_ = DialogChrome::addLabel(this, "0", 100, CustomLabel::AardvarkBold160, {0.5f * W, 0.59375f * H}, 2);
    if (!LevelLabel_) return false;
    LevelLabel_->setColor({255, 255, 0});
    ExplainLabel_ =
        DialogChrome::addLabel(this, "Level 0 Bonus", 13, CustomLabel::AardvarkBold, {0.5791667f * W, 0.375f * H}, 2);
    if (!ExplainLabel_) return false;

    if (eng::Sprite* cash =
            DialogChrome::addPicture(this, "UIShop_Cash_1.png", reward->getPosition() - eng::Vec2(68.6f, 6), 2)) {
        cash->setScale(0.6f);
    }
    // Three parts, matching the three texts updateLayer passes to setString: the plain bonus, the
    // extra from a video and the word after them.
    BonusLabel_ = StrokeLabelSequence<CustomLabel>::create(3, CustomLabel::AardvarkBold, 13, 1, {0, 0, 0});
    if (!BonusLabel_) return false;
    BonusLabel_->getLabel(1)->setColor({255, 255, 0});
    BonusLabel_->setPosition(0.5833333f * W, 0.290625f * H);
    addChild(BonusLabel_, 2);

    DialogMenu* menu = DialogMenu::create();
    okItem_ = makeButton("LeveUp_Okay.png", kOkTag, [this] { okButton(); });
    videoItem_ = makeButton("collect.png", kVideoTag, [this] { onTouchWatchVideo(); });
    if (!menu || !okItem_ || !videoItem_) return false;
    menu->setTag(kMenuTag);
    menu->setPosition(0, 0);
    menu->addChild(okItem_);
    menu->addChild(videoItem_);
    setDefaultItem(okItem_);
    addChild(menu, 3);

    // Must come after the labels and both buttons are made, since updateLayer uses them without
    // null checks.
    updateLayer();
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { playEffect(); })));
    return true;
}

void LevelUpLayer::updateLayer() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const int level = record()->getCurLevel();
    // What the OK button will do: raise to the next level and pay its bonus, or, when the
    // experience does not cover one (or at the top level), nothing.
    const bool due = record()->checkForLevelUp();
    const int next = due ? level + 1 : level;
    // The bonus is that of the level being left, while the title shows the level being reached: at
    // level 12 with a level due, the dialog shows 13 and getBaseBonus(12) = 3. With none due it
    // shows the current level and 0.
    const int b = due ? getBaseBonus(level) : 0;

    LevelLabel_->setString(std::to_string(next));
    ExplainLabel_->setString("Level " + std::to_string(next) + " Bonus");
    // Only the part above the plain bonus. For a bonus of 3, factor 1 gives 0 and no second text,
    // while factor 2 gives 6 - 3 = 3 and the label reads "3 +3 Cashes".
    const int extra = static_cast<int>(factor_ * b - b);
    const std::string first = std::to_string(b);
    const std::string second = extra >= 1 ? " +" + std::to_string(extra) : "";
    BonusLabel_->setString(first.c_str(), second.c_str(), " Cashes");

    const float y = 0.145f * win.height;
    // The video is offered only while the factor is still 1, so one bonus cannot be doubled twice.
    // With the offer the two buttons stand at 0.35 and 0.65 of the width; without it OK moves to
    // the centre.
    const bool offerVideo = due && factor_ == 1.0f && RewardVideoOffer::isReady();
    videoItem_->setVisible(offerVideo);
    videoItem_->setPosition(0.65f * win.width, y);
    okItem_->setPosition((offerVideo ? 0.35f : 0.5f) * win.width, y);
}

void LevelUpLayer::playEffect() { UiServices::get().playGameEffcet("level_up.mp3"); }

void LevelUpLayer::okButton() {
    // The dialog stays touchable while it pops out: a second press there pays nothing.
    if (isClosing()) return;
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    if (!data->checkForLevelUp()) {
        // Nothing earned (already paid elsewhere, or the top level): close without paying.
        eng::log("level-up: no level is due at level %d, nothing paid", data->getCurLevel());
        closeLayer();
        return;
    }
    // Read before levelUp() changes it, because the bonus belongs to the level being left.
    const int level = data->getCurLevel();
    PlayerCommit commit;
    // Cash, level and save all fall between the creation of commit and its finish(). Keep them
    // together, so that the raised level and its payment are saved by the same call.
    manager->getMyInfo()->addCash(static_cast<int>(factor_ * getBaseBonus(level)));
    data->levelUp();
    manager->saveDatas();
    commit.finish();
    if (DialogLayerDelegate* d = getDelegate()) d->gameDataChanged(this);
    if (data->checkForLevelUp()) {
        // The doubling covers one level only: after level 9 pays 2 * 2 = 4, level 10 starts again
        // at its plain 3 and may offer a video of its own.
        factor_ = 1.0f;
        updateLayer();
    } else {
        closeLayer();
    }
}

void LevelUpLayer::onTouchWatchVideo() {
    // Comparing floats exactly works here because factor_ is only ever assigned 1 or 2.
    if (isClosing() || factor_ != 1.0f) return;
    // The slot may call back after this dialog has left the scene; it keeps the dialog
    // alive until then, and the level tells whether the bonus on show is still unpaid.
    eng::RefPtr<LevelUpLayer> self(this);
    // Copied into the callback, so it still names the level the video was started for if OK raises
    // the level meanwhile.
    const int level = record()->getCurLevel();
    RewardVideoOffer::show(
        {.pay = [self, level] { self->onVideoWatched(level); }, .starting = [self] { self->hideVideoButton(); }});
}

void LevelUpLayer::hideVideoButton() {
    // A video closed before its end pays nothing and leaves OK alone: it stands centred.
    videoItem_->setVisible(false);
    okItem_->setPositionX(0.5f * eng::Director::getInstance()->getWinSize().width);
}

// If the video began at level 9 and OK was pressed before it ended, the record now says 10, so the
// reward is dropped instead of doubling level 10's bonus.
void LevelUpLayer::onVideoWatched(int level) {
    if (isClosing() || record()->getCurLevel() != level) {
        eng::log("level-up: video for level %d finished after it was paid", level);
        return;
    }
    factor_ = 2.0f;
    updateLayer();
}

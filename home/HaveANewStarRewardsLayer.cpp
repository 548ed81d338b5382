/*
 * Shows what completing a city's collection pays and hands the claim to the city. initWithTheme()
 * reads the star count and rewards once and builds the whole dialog from them, so the texts do not
 * follow later changes to the city. okButton() then starts the closing and calls haveANewStar() on
 * the same city, at most once per dialog.
 */
#include "home/HaveANewStarRewardsLayer.h"

#include <cstdio>
#include <new>

#include "data/DataManager.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/Utils.h"

HaveANewStarRewardsLayer* HaveANewStarRewardsLayer::create(GameTheme* theme) {
    auto* l = new (std::nothrow) HaveANewStarRewardsLayer();
    return eng::finishCreate(l, l && l->initWithTheme(theme));
}

bool HaveANewStarRewardsLayer::initWithTheme(GameTheme* theme) {
    if (!DialogLayer::init() || !theme) return false;
    setDialogType(1);
    CurTheme_ = theme;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "SettingLayer_Bk.png", {0.5f * win.width, 0.49f * win.height}, 0);
    if (!bg) return false;
    background_ = bg;
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };
    DialogChrome::addPicture(bg, "SettingLayer_SBk.png", at(0.5f, 0.55f), 0);

    const int stars = theme->getStarCount();
    rewards_ = theme->getCollectRewards();
    GameTheme* next = DataManager::sharedDataManager()->getMyData()->getThemeByIndex(theme->getThemeIndex() + 1);
    // Only a city without stars opens the next one, and the last city has no next to name.
    if (stars == 0 && next) {
        char text[50];
        // The buffer holds 49 characters and " IS OPENED" takes 10, so a name beyond 39 bytes
        // costs the heading its end.
        std::snprintf(text, sizeof text, "%s IS OPENED", next->getThemeName().c_str());
        heading_ = DialogChrome::addLabel(bg, text, 25, CustomLabel::AardvarkBold, at(0.5f, 0.9f), 2);
        // A long city name stays on the plate.
        const float room = 0.92f * bg->getContentSize().width;
        const float wide = heading_ ? heading_->getScale() * heading_->getContentSize().width : 0;
        // Shrinks in proportion: on a plate 300 wide the room is 276, so a heading 345 wide is
        // scaled by 0.8. A missing label counts as width 0 and never gets here.
        if (wide > room) heading_->setScale(heading_->getScale() * room / wide);
    }

    // With five stars there is no further ball to show, and the three rewards spread over the full
    // width instead.
    const bool ball = stars < 5;
    const float xs4[] = {0.2f, 0.4f, 0.6f, 0.8f};
    const float xs3[] = {0.2f, 0.5f, 0.8f};
    const char* icons[] = {"UIPowerUp_Cash.png", "UIPowerUp_Coin.png", "UIPowerUp_Xp.png"};
    const int amounts[] = {rewards_.cash, rewards_.coins, rewards_.exp};
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 p = at(ball ? xs4[i] : xs3[i], 0.55f);
        // The tags count up from kCashTag, so the icons and amounts must stay in the order cash,
        // coins, experience; getAmountLabel() finds its label by the same difference.
        if (eng::Sprite* icon = DialogChrome::addPicture(bg, icons[i], p, 1)) icon->setTag(kCashTag + i);
        amounts_[i] = DialogChrome::addLabel(bg, Utils::getNumString(amounts[i]), 10, CustomLabel::AardvarkBold,
                                             p + eng::Vec2(-20, -20), 2);
    }
    if (ball) {
        if (eng::Sprite* b =
                DialogChrome::addPicture(bg, "ThemeBall_" + std::to_string(stars + 1) + ".png", at(xs4[3], 0.55f), 1)) {
            b->setScale(1.1f);
            b->setTag(kBallTag);
        }
    }

    DialogMenu* menu =
        DialogChrome::addButton(bg, "HaveNewCollect_Continue.png", at(0.5f, 0.18f), 3, [this] { okButton(); });
    if (!menu) return false;
    continueItem_ = dynamic_cast<ScaleSpriteMenuItem*>(menu->getChildren().front());
    return true;
}

CustomLabel* HaveANewStarRewardsLayer::getAmountLabel(int tag) const {
    const int i = tag - kCashTag;
    // Any other tag, such as kBallTag with its difference of 3, has no amount and gives nullptr.
    return i >= 0 && i < 3 ? amounts_[i] : nullptr;
}

void HaveANewStarRewardsLayer::okButton() {
    // The dialog stays touchable while it pops out: only the first press claims.
    if (claimed_ || isClosing()) return;
    // Set before the calls below, so a press arriving during either of them is already refused.
    claimed_ = true;
    closeLayer();
    CurTheme_->haveANewStar();
}

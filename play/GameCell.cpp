/*
 * Turns touches and power-ups on one square of a bingo card into daubs and draws the result. The
 * square reads its number and marker from the CellDelegate's grids once, in init, so the grids
 * must be filled before it is created. A touch has to pass the checks in cellBeTouched, while a
 * free daub enters through setDaubedByPowerupItem without them; both end in setDaubed, which
 * records the daub and reports its bonus and experience. isValidDoub_ is the latch they share:
 * once it is set, touches and hints are refused.
 */
#include "play/GameCell.h"

#include <cstdio>

#include "data/GameTheme.h"
#include "data/PowerUpConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "play/CellDelegate.h"
#include "round/BingoUtility.h"
#include "ui/GameItemLabel.h"
#include "ui/MenuEx.h"
#include "ui/SimpleAlert.h"
#include "ui/UiServices.h"

namespace {
const eng::Color3B kBlack{0, 0, 0};
const eng::Color3B kWhite{255, 255, 255};
constexpr int kMarkerPopZ = 101;
// Below the daub mark (2) and the number (3), so a resting marker covers neither.
constexpr int kMarkerRestZ = 1;
constexpr uint8_t kMarkerRestOpacity = 150;
}  // namespace

GameCell* GameCell::create(const eng::Vec2& position, CellDelegate* delegate, GameTheme* theme) {
    auto* c = new (std::nothrow) GameCell();
    return eng::finishCreate(c, c && c->init(position, delegate, theme));
}

bool GameCell::init(const eng::Vec2& position, CellDelegate* delegate, GameTheme* theme) {
    // The delegate is called a few lines down, so it is required; without a theme the base
    // experience is just 0.
    if (!eng::Node::init() || !delegate) return false;
    myPos_ = position;
    delegate_ = delegate;
    myTheme_ = theme;
    myNum_ = delegate->getAValue(row(), col(), BoardNumbers);
    isSelected_ = false;
    alreadyPowerUped_ = true;
    baseExp_ = theme ? theme->getBaseExp() : 0;
    isValidDoub_ = false;

    numLabel_ = eng::LabelTTF::create("B", "impact.ttf", 22, {kCellSize, kCellSize}, eng::TextHAlignment::Center,
                                      eng::TextVAlignment::Center);
    if (!numLabel_) return false;
    numLabel_->setColor(kBlack);

    const bool centre = row() == 2 && col() == 2;
    daubedSprite_ = eng::Sprite::createWithName("CardLayer_daubedIcon.png");
    daubCircleSprite_ = eng::Sprite::createWithName("CardLayer_daubedIcon.png");
    if (centre) {
        // The centre starts out as daubed without going through setDaubed, so it reports no bonus
        // or experience. It also skips the marker lookup and keeps the label's initial text.
        cellProperty_ = CellFree;
        isValidDoub_ = true;
    } else {
        char text[8];
        std::snprintf(text, sizeof text, "%d", myNum_);
        numLabel_->setString(text);
        const int marker = delegate->getAValue(row(), col(), BoardPowerUps);
        if (marker > 0) {
            cellProperty_ = getCellPropertyByPowerUpIndex(marker);
            // False means a marker is still waiting to be paid; setDaubed turns it back to true.
            alreadyPowerUped_ = false;
            if (eng::Sprite* icon = makePowerUpSpriteWithIndex(marker)) {
                icon->setOpacity(kMarkerRestOpacity);
                replacePowerUpSprite(icon, kMarkerRestZ);
            }
        } else {
            cellProperty_ = CellNormal;
        }
    }
    if (daubCircleSprite_) {
        daubCircleSprite_->setOpacity(0);
        addChild(daubCircleSprite_, 3);
    }
    if (daubedSprite_) {
        daubedSprite_->setVisible(centre);
        addChild(daubedSprite_, 2);
    }
    GameItemLabel* item = GameItemLabel::create(numLabel_, this, menu_selector(GameCell::cellBeTouched));
    numButton_ = MenuEx::create();
    if (!item || !numButton_) return false;
    // The cells' touch squares meet, so a finger between two drawn squares presses the
    // nearer; the outer ones also reach half the drawn gap past the grid.
    const float reach = kDrawnGap / 2;
    // With a gap of 3 the reach is 1.5: cell (0, 4) gets it for its outer column and its top row,
    // an inner cell such as (2, 3) gets 0 throughout.
    item->setTouchReach(col() == 0 ? reach : 0, col() == 4 ? reach : 0, row() == 4 ? reach : 0, row() == 0 ? reach : 0);
    numButton_->addChild(item);
    addChild(numButton_, 3);

    // Kept for the look of the cell's layout; the round never shows it.
    addExpLabel_ = eng::LabelTTF::create("+0xp", "impact.ttf", 15);
    if (addExpLabel_) {
        addExpLabel_->setColor({0, 0, 255});
        addExpLabel_->setVisible(false);
        addChild(addExpLabel_, 4);
    }
    return true;
}

// Keeps at most one marker on the cell. The old one is removed first, so `sprite` must not be the
// one already held; null just clears the marker.
void GameCell::replacePowerUpSprite(eng::Sprite* sprite, int zOrder) {
    if (powerUpSprite_) powerUpSprite_->removeFromParentAndCleanup(true);
    powerUpSprite_ = sprite;
    if (sprite) addChild(sprite, zOrder);
}

eng::Sprite* GameCell::makePowerUpSpriteWithIndex(int index) {
    const char* icon = powerUpAt(index).icon;
    if (!icon) return nullptr;
    eng::Sprite* s = eng::Sprite::createWithName(icon);
    if (s) s->setScale(0.7f);
    return s;
}

GameCellProperties GameCell::getCellPropertyByPowerUpIndex(int index) { return cellPropertyOfPowerUp(index); }

int GameCell::getPowerUpIndexByCellProperty(GameCellProperties kind) {
    // Marker kinds lie 2 above their power-up index, so a kind of value 5 gives 3; 0 stands for a
    // kind without a marker.
    return kind >= CellXp && kind <= CellFreeDaub ? static_cast<int>(kind) - 2 : 0;
}

void GameCell::cellBeTouched(eng::Ref*) {
    if (cellProperty_ == CellFree || cellProperty_ == CellFreeDaub || isValidDoub_) return;
    const bool wild = delegate_->isInPowerUpCustomDaub();
    // Wild mode skips the called-number check below, so an instant-win cell has to be turned away
    // before it.
    if (wild && cellProperty_ == CellInstantWin) {
        if (SimpleAlert* notice = SimpleAlert::create("Wild can not be uesed\n on Instant Win Number!")) {
            notice->setShowTime(1.5);
            notice->showTheDialog();
        }
        return;
    }
    if (daubCircleSprite_) {
        // A quick second tap restarts the 0.4 second flash instead of leaving two fades working on
        // the same opacity.
        daubCircleSprite_->stopAllActions();
        daubCircleSprite_->runAction(
            eng::Sequence::create(eng::FadeIn::create(0.1f), eng::DelayTime::create(0.2f), eng::FadeOut::create(0.1f)));
    }
    // The flash has already started, so a number not yet called still answers the tap, but the
    // cell's state stays as it was.
    if (!wild && !delegate_->isNumAppeared(myNum_)) {
        UiServices::get().playGameEffcet("undaub2.mp3");
        return;
    }
    UiServices::get().playGameEffcet("daub.mp3");
    stopNumberBlink();
    delegate_->setDaubAlert(row(), col(), false);
    setDaubed(true);
}

// Does not look at isValidDoub_ itself: each call with true reports a daub, so callers must pass
// only cells not yet daubed.
void GameCell::setDaubed(bool flag) {
    isSelected_ = flag;
    if (daubedSprite_) daubedSprite_->setVisible(flag);
    numLabel_->setColor(flag ? kWhite : kBlack);
    if (flag) delegate_->oneCellBeTouched(myPos_, cellProperty_);
    // Written before oneCellDaubed, so the card's flag grid already holds this daub when the card
    // view handles the report.
    delegate_->setAValue(row(), col(), flag ? 1 : 0, BoardTagFlags);
    if (!flag) return;
    // Set ahead of the report, so a touch or hint arriving while it is handled is refused.
    isValidDoub_ = true;
    int bonus = 0;
    // Kinds below CellXp pay no bonus, but their base experience is still reported.
    if (cellProperty_ >= CellXp) {
        bonus = BingoUtility::getDoubRewardsByProperty(cellProperty_, myTheme_.get());
        alreadyPowerUped_ = true;
    }
    delegate_->oneCellDaubed(bonus, baseExp_, this);
}

void GameCell::setDaubedByPowerupItem() {
    setDaubed(true);
    // After setDaubed, isSelected_ is true, so stopping the blink leaves the number white.
    stopNumberBlink();
    delegate_->setDaubAlert(row(), col(), false);
    if (daubedSprite_) {
        // The pop is relative to the current scale: from 1 it grows to 2 and returns to 1 within
        // 0.3 seconds.
        const float s = daubedSprite_->getScale();
        daubedSprite_->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.2f, s + 1), eng::ScaleTo::create(0.1f, s)));
    }
}

void GameCell::addAPowerUp(int index) {
    const PowerUpEffect effect = powerUpAt(index).effect;
    if (effect == PowerUpEffect::FreeDaubs) {
        // Only the kind changes: cellBeTouched and showTipAction now pass the cell by, which
        // leaves the daub to setDaubedByPowerupItem.
        cellProperty_ = CellFreeDaub;
        return;
    }
    eng::Sprite* icon = makePowerUpSpriteWithIndex(index);
    alreadyPowerUped_ = false;
    if (effect == PowerUpEffect::InstantWin) {
        cellProperty_ = CellInstantWin;
        if (!icon) return;
        replacePowerUpSprite(icon, kMarkerPopZ);
        reorderChild(icon, kMarkerRestZ);
        icon->setOpacity(255);
        // Unlike other markers, this one keeps pulsing at full opacity, 0.6 seconds a cycle.
        icon->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.3f, 0.5f), eng::ScaleTo::create(0.3f, 0.7f))));
        return;
    }
    cellProperty_ = getCellPropertyByPowerUpIndex(index);
    if (!icon) return;
    replacePowerUpSprite(icon, kMarkerPopZ);
    // Pops above the cell's other children for 0.6 seconds, then sinks to its resting layer and
    // dims. The action runs on the icon itself, so replacing the marker midway, which removes the
    // icon with cleanup, also drops this callback and its raw pointer.
    icon->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.0f), eng::ScaleTo::create(0.3f, 0.7f),
                                          eng::CallFunc::create([this, icon] {
                                              reorderChild(icon, kMarkerRestZ);
                                              icon->setOpacity(kMarkerRestOpacity);
                                          })));
}

bool GameCell::isTipRunning() const { return numLabel_->getActionByTag(kTipActionTag) != nullptr; }

void GameCell::stopNumberBlink() {
    numLabel_->stopActionByTag(kTipActionTag);
    // A blink stopped midway leaves the label at some shade between black and white, so the colour
    // is set again.
    numLabel_->setColor(isSelected_ ? kWhite : kBlack);
}

void GameCell::showTipAction() {
    if (cellProperty_ == CellFree || cellProperty_ == CellFreeDaub || isValidDoub_) return;
    if (!delegate_->isNumAppeared(myNum_)) return;
    // Ends an earlier hint first, so a repeated call leaves one blink under the tag and the card
    // view hears "off" before the new "on".
    stopNumberBlink();
    delegate_->setDaubAlert(row(), col(), false);
    // One cycle takes 1 second: 0.4 to white, 0.4 back to black, 0.2 at rest.
    auto* blink = eng::RepeatForever::create(eng::Sequence::create(
        eng::TintTo::create(0.4f, 255, 255, 255), eng::TintTo::create(0.4f, 0, 0, 0), eng::DelayTime::create(0.2f)));
    blink->setTag(kTipActionTag);
    numLabel_->runAction(blink);
    delegate_->setDaubAlert(row(), col(), true);
}

void GameCell::stopTipAction() {
    stopNumberBlink();
    delegate_->setDaubAlert(row(), col(), false);
}

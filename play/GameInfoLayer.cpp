/*
 * Shows the state of a round's room: bingos left, players, cards, winning patterns and the
 * ranking. The room's announcements enter at checkForUpdate, which has updateInfo work out the
 * count left, queue its animation and tell the round loop, and then hands the player and place to
 * the ranking. The per-frame update drains two queues, one for the label and one for its badge,
 * starting the next animation only when the last has finished. So counts that arrive close
 * together are each shown in turn.
 */
#include "play/GameInfoLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "play/RoundInfoDelegate.h"
#include "play/ShowBingoedLayer.h"
#include "play/WinPatternNode.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"

namespace {

std::string number(int n) {
    // Sixteen characters are enough: the longest 32-bit value, -2147483648, takes eleven and the
    // terminator one more.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

CustomLabel* addCount(eng::Node* parent, eng::Vec2 at) {
    CustomLabel* label = CustomLabel::create("0", 12, CustomLabel::AardvarkBold);
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

}  // namespace

GameInfoLayer* GameInfoLayer::create(Room* room) {
    auto* l = new (std::nothrow) GameInfoLayer();
    return eng::finishCreate(l, l && l->initWithRoom(room));
}

bool GameInfoLayer::isLowCount(int left, int total) {
    // With 32 bingos in the room a fifth is 6.4, so the count is low from 7 down; with 10 it is 2,
    // and the floor of 3 applies.
    const int threshold = std::max(3, static_cast<int>(std::ceil(0.2 * total)));
    return left <= threshold;
}

bool GameInfoLayer::initWithRoom(Room* room) {
    if (!Layer::init() || !room) return false;
    setMyRoom(room);
    labelQueue_.reserve(3);
    badgeQueue_.reserve(3);

    eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Node* box = eng::Node::create();
    box->setPosition(visible.width - 70, visible.height - 150);
    addChild(box);
    eng::Sprite* back = eng::Sprite::createWithName("GameInfo_Bk.png");
    if (!back) return false;
    back->setAnchorPoint({0.5f, 0.5f});
    back->setPosition(0, 0);
    box->addChild(back, -1);

    patternNode_ = WinPatternNode::create(1, PatterNodeSmall);
    if (!patternNode_) return false;
    patternNode_->setPosition(13.5f, 68);
    box->addChild(patternNode_);
    patternNode_->startUpdate();

    // The badge may be missing without failing the panel: playNext and changeLeftBingoNum both
    // check for it.
    leftBingosBadge_ = eng::Sprite::createWithName(kGrayBadge);
    if (leftBingosBadge_) {
        leftBingosBadge_->setPosition(DialogChrome::at(back, 0.26f, 0.915f));
        back->addChild(leftBingosBadge_, 2);
    }
    leftBingosLabel_ = addCount(back, DialogChrome::at(back, 0.26f, 0.915f));
    playerNumLabel_ = addCount(back, DialogChrome::at(back, 0.669f, 0.2f));
    cardsNumLabel_ = addCount(back, DialogChrome::at(back, 0.669f, 0.09f));
    if (!leftBingosLabel_ || !playerNumLabel_ || !cardsNumLabel_) return false;
    // Must be read before the first updateInfo, which multiplies its scales by it.
    labelBaseScale_ = leftBingosLabel_->getScale();
    playerNumLabel_->setString(number(room->getTotalPlayersNum()));
    cardsNumLabel_->setString(number(room->getTotalCardsNum()));

    // No round loop is set yet, so this first call only queues the label's change from "0" to the
    // real count.
    updateInfo();

    showBingoed_ = ShowBingoedLayer::create({62, 78});
    if (!showBingoed_) return false;
    showBingoed_->setPosition(DialogChrome::at(back, 0.101f, 0.27f));
    back->addChild(showBingoed_);

    scheduleUpdate();
    return true;
}

void GameInfoLayer::setGameLayer(RoundInfoDelegate* gameLayer) {
    gameLayer_ = gameLayer;
    if (showBingoed_) showBingoed_->setGameLayer(gameLayer);
}

void GameInfoLayer::updateInfo() {
    const int total = myRoom_->getTotalBingoNum();
    const int left = total - myRoom_->getCurBingoNum();

    // The label's scale carries its point size, so the pulse scales relative to it.
    const float s = labelBaseScale_;
    // The text changes between the two halves, while the label is faded out. The count is captured
    // by value, so a change that waits in the queue still writes the number it was queued for.
    eng::Action* change = eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.2f * s), eng::FadeOut::create(0.2f)),
        eng::CallFunc::create([this, left] { changeLeftBingoNum(left); }),
        eng::Spawn::create(eng::ScaleTo::create(0.2f, kLabelRestScale * s), eng::FadeIn::create(0.2f)));
    // New entries go in at the front and playNext takes from the back, so the oldest plays first.
    labelQueue_.insert(labelQueue_.begin(), change);

    if (isLowCount(left, total)) {
        // The badge rests at scale 1, so its pulse uses plain scales, unlike the label's.
        eng::Action* pulse =
            eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.6f), eng::FadeOut::create(0.2f)),
                                  eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.0f), eng::FadeIn::create(0.2f)));
        badgeQueue_.insert(badgeQueue_.begin(), pulse);
    }
    if (gameLayer_) gameLayer_->onLeftBingosChanged(left);
}

void GameInfoLayer::checkForUpdate(Player* player) {
    updateInfo();
    // The room counts the player's bingo at the claim and announces it half a second
    // later, so two claims within that half second would both read the later count.
    // Announcements come in the order of their places, so the count of announcements
    // gives each its own place.
    ++announced_;
    // Two claims announced after both were counted read 2 each time; announced_ is 1 and then 2,
    // so the places are 1 and 2.
    const int place = std::min(myRoom_->getCurBingoNum(), announced_);
    if (showBingoed_) showBingoed_->getANewPlayer(player, place);
}

void GameInfoLayer::changeLeftBingoNum(int n) {
    // This limit is fixed, while the pulse follows isLowCount: in a room of 32 bingos the badge
    // pulses from 7 left but turns orange only from 3.
    if (n <= 3 && leftBingosBadge_) {
        if (eng::SpriteFrame* orange = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(kOrangeBadge)) {
            if (!leftBingosBadge_->isFrameDisplayed(orange)) leftBingosBadge_->setDisplayFrame(orange);
        }
    }
    if (leftBingosLabel_) leftBingosLabel_->setString(number(n));
}

void GameInfoLayer::playNext(eng::Node* target, std::vector<eng::RefPtr<eng::Action>>& queue, int tag) {
    // The tag marks the running animation, so at most one from each queue plays on its target.
    if (!target || queue.empty() || target->isActionRunningWithTag(tag)) return;
    // Holds a reference across pop_back, which drops the queue's own.
    eng::RefPtr<eng::Action> next = queue.back();
    queue.pop_back();
    next->setTag(tag);
    target->runAction(next.get());
}

void GameInfoLayer::update(float) {
    playNext(leftBingosLabel_, labelQueue_, kLabelActionTag);
    playNext(leftBingosBadge_, badgeQueue_, kBadgeActionTag);
}

void GameInfoLayer::cleanup() {
    // Queued label changes capture this panel, so they are dropped with it.
    labelQueue_.clear();
    badgeQueue_.clear();
    Layer::cleanup();
}

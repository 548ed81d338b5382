/*
 * Lays out a round's earnings as five groups of nodes and pops the groups in one after another.
 * initWithRewards() copies the record, fills the groups while it adds the children, and ends with
 * show(), which hides them and schedules showAction() for each group. The groups hold plain
 * pointers to the dialog's children, so a child that is removed must leave its group as well. The
 * video button leads through the offer to payVideoBonus(), which credits the bonus and rewrites
 * the three amount labels, found again by their tags.
 */
#include "play/RewardsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "data/DataManager.h"
#include "data/GameTheme.h"
#include "data/PlayerCommit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogMenu.h"
#include "ui/PuzzlePieces.h"
#include "ui/RewardVideoOffer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabelSequence.h"
#include "ui/TarnConfig.h"

namespace {

using AmountLabel = StrokeLabelSequence<CustomLabel>;

constexpr int kZ = 2;
constexpr uint8_t kBackdropOpacity = 150;
const eng::Color3B kBonusYellow{255, 255, 0};
const eng::Color3B kTitleColour{255, 123, 88};

std::string number(int n) {
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes hold any
    // value.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

ScaleSpriteMenuItem* button(const char* picture, std::function<void(eng::Ref*)> action) {
    return ScaleSpriteMenuItem::createWithPicture(picture, std::move(action));
}

}  // namespace

RewardsLayer* RewardsLayer::create(const GameRewards& rewards, bool collectionComplete, GameTheme* theme) {
    auto* p = new (std::nothrow) RewardsLayer();
    return eng::finishCreate(p, p && p->initWithRewards(rewards, collectionComplete, theme));
}

// The last two digits are tested before the last one, because 11, 12 and 13 take "th": 112 leaves
// 12 and keeps "th", while 122 leaves 22 and its final 2 picks "nd". Zero and negative numbers
// come back without a suffix.
std::string RewardsLayer::getOrderString(int order) {
    if (order <= 0) return number(order);
    const char* suffix = "th";
    int lastTwo = order % 100;
    if (lastTwo < 11 || lastTwo > 13) {
        switch (order % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return number(order) + suffix;
}

// The cast drops the fraction: a rate of 1.5 and a value of 25 make 37.5, shown as 37.
int RewardsLayer::shownAmount(int value) const { return static_cast<int>(Rewards_.rewardRate * value); }

bool RewardsLayer::initWithRewards(const GameRewards& rewards, bool collectionComplete, GameTheme* theme) {
    if (!DialogLayer::init() || !theme) return false;
    setDialogType(1);
    // The screen has no panel of its own: a dimmed backdrop keeps its rows legible over the
    // city behind it.
    setColor({0, 0, 0});
    setOpacity(kBackdropOpacity);
    Theme_ = theme;
    Rewards_ = rewards;
    RewardCollectsNum_ = 0;

    eng::Director* director = eng::Director::getInstance();
    const eng::Size design = director->getWinSize();
    const float W = design.width;
    const float H = design.height;
    // Maps positions given on a 480 by 640 grid to the design size, so x 240 is half the width
    // whatever W is.
    auto at = [W, H](float x480, float y640) { return eng::Vec2(x480 / 480 * W, y640 / 640 * H); };
    // Returns null when the picture can't be made, and then adds nothing to the dialog or the
    // group. Callers that need the sprite must test the result; for the others the picture is
    // simply left out.
    auto picture = [this](const char* name, eng::Vec2 position, Group* group) {
        eng::Sprite* s = eng::Sprite::createWithName(name);
        if (!s) return s;
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(position);
        addChild(s, kZ);
        if (group) group->push_back(s);
        return s;
    };
    auto label = [this](const std::string& text, float size, eng::Vec2 position, Group* group) {
        CustomLabel* l = CustomLabel::create(text, size, CustomLabel::AardvarkBold);
        if (!l) return l;
        l->setPosition(position);
        addChild(l, kZ);
        if (group) group->push_back(l);
        return l;
    };

    if (!picture("UIRewards_Bk.png", at(237.5f, 573), nullptr)) return false;
    for (float y : {406.0f, 338.0f, 278.0f}) picture("UIRewards_Line.png", {W / 2, y / 640 * H}, nullptr);

    picture("UIRewards_Xp.png", at(267.5f, 441), &XpArr_);
    picture("UIRewards_Coin.png", at(269, 370), &CoinArr_);
    picture("UIRewards_Cash.png", at(269, 309), &CashArr_);
    picture("UIRewards_Collect.png", at(243, 238), &CollectArr_);

    // One image per piece, in id order, 30 units apart; a round that found more pieces than
    // that spacing fits in the visible width draws them closer, so none falls off the edge.
    int pieces = 0;
    // A negative count adds nothing here, just as the loop below runs no times for it.
    for (int count : Rewards_.collects) pieces += std::max(count, 0);
    const float firstX = 273.0f / 480 * W;
    float stepX = 30.0f / 480 * W;
    const float lastX = director->getVisibleOrigin().x + director->getVisibleSize().width - 16;
    // With W and the visible right edge both at 480, firstX is 273 and lastX 464. Seven pieces end
    // at 453 and keep the step of 30; eight would end at 483, so the step becomes 191 / 7, about
    // 27.3, and the last piece lands on 464. The test for more than one piece also keeps the
    // divisor above zero.
    if (pieces > 1 && firstX + stepX * static_cast<float>(pieces - 1) > lastX) {
        stepX = std::max(0.0f, lastX - firstX) / static_cast<float>(pieces - 1);
    }
    for (int id = 0; id < GameTheme::kPieceCount; ++id) {
        for (int k = 0; k < Rewards_.collects[id]; ++k) {
            std::string frame = PuzzlePieces::loadPuzzleResources(theme->getPuzzlePath(), id + 1);
            eng::Sprite* piece = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame);
            if (piece) {
                piece->setAnchorPoint({0.5f, 0.5f});
                piece->setScale(0.4f);
                piece->setPosition(firstX + stepX * static_cast<float>(RewardCollectsNum_), 238.0f / 640 * H);
                addChild(piece, kZ);
                CollectArr_.push_back(piece);
            }
            // Counted even when the piece has no picture: its place stays empty, the pieces after
            // it keep their positions, and "FULL" is not shown for a round that did find pieces.
            ++RewardCollectsNum_;
        }
    }
    // This platform has no long-phone layout, so "FULL" takes the phone position.
    if (collectionComplete && RewardCollectsNum_ == 0) label("FULL", 12, at(364, 230), &CollectArr_);

    eng::Sprite* boxes[3] = {};
    const float boxX[3] = {139, 250, 362};
    for (int i = 0; i < 3; ++i) boxes[i] = picture("UIRewards_NumBk.png", at(boxX[i], 167), &BingosArr_);
    // The icon and the three numbers below are placed from the positions of these boxes, so the
    // screen can't be built without all three.
    if (!boxes[0] || !boxes[1] || !boxes[2]) return false;
    picture("UIRewards_Bingo.png", boxes[0]->getPosition() + eng::Vec2(-31, 1), &BingosArr_);
    label("BINGO", 12, at(152, 150), &BingosArr_);
    label("TOTAL\nDAUBS", 12, at(265.5f, 166), &BingosArr_);
    label("TOTAL\nBINGOS", 12, at(382, 166), &BingosArr_);

    DialogMenu* menu = DialogMenu::create();
    continueItem_ = button("UIRewards_Continue.png", [this](eng::Ref*) { continueButton(); });
    videoItem_ = button("collect2.png", [this](eng::Ref* item) { onTouchWatchVideo(item); });
    if (!menu || !continueItem_ || !videoItem_) return false;
    continueItem_->setPosition(0, 0);
    videoItem_->setPosition(W / 6, 0);
    videoItem_->setVisible(false);
    menu->addChild(continueItem_);
    menu->addChild(videoItem_);
    setDefaultItem(continueItem_);
    menu->setPosition(at(256, 67));
    addChild(menu, kZ);
    menu_ = menu;
    // Until both checks pass, the continue button stands alone in the middle. With a video on
    // offer the two buttons move a sixth of the width to either side, 80 units each when W is 480.
    if (TarnConfig::sharedConfig()->roundOverVideoAllowCheck() && RewardVideoOffer::isReady()) {
        videoItem_->setVisible(true);
        videoItem_->setPosition(W / 6, 0);
        continueItem_->setPosition(-W / 6, 0);
    }

    struct Amount {
        int value;
        eng::Vec2 position;
        int tag;
        Group* group;
    } amounts[] = {{Rewards_.exp, at(200, 428), kXpTag, &XpArr_},
                   {Rewards_.coins, at(200, 360), kCoinTag, &CoinArr_},
                   {Rewards_.cash, at(200, 306), kCashTag, &CashArr_}};
    for (const Amount& a : amounts) {
        AmountLabel* l = AmountLabel::create(2, CustomLabel::AardvarkBold, 20, 1, {0, 0, 0});
        if (!l) return false;
        std::string text = number(shownAmount(a.value));
        // The first string is the amount and the second the bonus, which stays null until
        // payVideoBonus() supplies it through setAmount(). The bonus gets its colour already here.
        l->setStrings({text.c_str(), nullptr});
        l->getLabel(1)->setColor(kBonusYellow);
        l->setPosition(a.position);
        addChild(l, kZ, a.tag);
        a.group->push_back(l);
    }

    if (CustomLabel* title = label("Rewards", 25, {W / 2, 556.0f / 640 * H}, nullptr)) title->setColor(kTitleColour);

    label(getOrderString(Rewards_.bestOrder), 12, boxes[0]->getPosition() + eng::Vec2(18, 9), &BingosArr_);
    label(number(Rewards_.daubCount), 20, boxes[1]->getPosition() + eng::Vec2(-32, -2), &BingosArr_);
    label(number(Rewards_.bingoCount), 20, boxes[2]->getPosition() + eng::Vec2(-32, -2), &BingosArr_);

    // Must come last: show() hides only what the groups hold by now, and a node put into a group
    // later would be visible before its turn.
    show();
    return true;
}

void RewardsLayer::show() {
    std::vector<const Group*> groups = getElementsArr();
    for (const Group* g : groups) {
        for (eng::Node* n : *g) n->setVisible(false);
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group* g = groups[i];
        // g points to a member vector of this dialog, not into the local list, so it still leads
        // to the group when the callback runs after show() has returned.
        runAction(eng::Sequence::create(eng::DelayTime::create(0.4f + 0.2f * static_cast<float>(i)),
                                        eng::CallFunc::create([this, g] { showAction(*g); })));
    }
}

void RewardsLayer::showAction(const Group& group) {
    for (eng::Node* n : group) {
        n->setVisible(true);
        float s = n->getScale();
        n->setScale(s / 2);
        n->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f * s), eng::ScaleTo::create(0.05f, s)));
    }
}

void RewardsLayer::continueButton() { closeLayer(); }

void RewardsLayer::onTouchWatchVideo(eng::Ref*) {
    // Once the bonus is paid no further offer opens. An offer opened earlier and completed later
    // is stopped by the same test in payVideoBonus().
    if (videoBonusPaid_) return;
    // The service may run the reward after this screen has closed; it keeps the screen
    // alive until then, and the player is still paid.
    eng::RefPtr<RewardsLayer> self(this);
    RewardVideoOffer::ask(kVideoOffer, {.pay = [self] { self->payVideoBonus(); }});
}

void RewardsLayer::payVideoBonus() {
    if (videoBonusPaid_) return;
    // Set before anything is credited, so a second call finds it and returns without paying.
    videoBonusPaid_ = true;
    if (videoItem_) videoItem_->setVisible(false);
    if (continueItem_) continueItem_->setPosition(0, 0);

    DataManager* dm = DataManager::sharedDataManager();
    const double rate = Rewards_.rewardRate;
    // The bonus is the player's from now on, even if the game stops before the next round.
    PlayerCommit commit;
    // Rounding up means that any positive amount earns at least 1: 3 cash at rate 1 gives 0.6,
    // credited as 1.
    dm->getMyInfo()->addCash(static_cast<int>(std::ceil(rate * Rewards_.cash * 0.2)));
    dm->getMyInfo()->addCoin(static_cast<int>(std::ceil(rate * Rewards_.coins * 0.2)));
    dm->getMyData()->addExp(static_cast<int>(std::ceil(rate * Rewards_.exp * 0.2)));
    TarnConfig::sharedConfig()->onRoundOverVideoCompleted();
    dm->saveDatas();
    // The credits, the day's video count and the save all lie between the creation of the commit
    // and this call. A further change to the player's record belongs in that span, ahead of
    // saveDatas().
    commit.finish();

    for (int tag : {kXpTag, kCoinTag, kCashTag}) {
        int value = tag == kXpTag ? Rewards_.exp : tag == kCoinTag ? Rewards_.coins : Rewards_.cash;
        int shown = shownAmount(value);
        char bonus[24];
        std::snprintf(bonus, sizeof bonus, "+%d", static_cast<int>(std::ceil(shown * 0.2)));
        setAmount(tag, shown, bonus);
    }
}

eng::Node* RewardsLayer::amountLabel(int tag) const { return getChildByTag(tag); }

void RewardsLayer::setAmount(int tag, int shown, const char* bonus) {
    // The cast gives null for a missing child as well as for one of another type, and the screen
    // then stays as it is.
    auto* l = dynamic_cast<AmountLabel*>(amountLabel(tag));
    if (!l) return;
    std::string text = number(shown);
    l->setStrings({text.c_str(), bonus});
}

/*
 * Builds, fills and animates the rows of a bingo ranking. setGameLayer stores the round's delegate
 * and rebuilds the three fixed rows, priced through BingoGame. getANewPlayer then either writes a
 * name into a fixed row or makes a further row, pushes it onto a queue of two and shrinks away the
 * row the push hands back. A shrunken row goes through retireRow into a spare list, which makeRow
 * uses up before it builds another. The frame update flips one names-or-rewards flag for the fixed
 * and queued rows, and makeRow gives a further row the same state.
 */
#include "play/ShowBingoedLayer.h"

#include <cstdio>

#include "data/GameTheme.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "play/RoundInfoDelegate.h"
#include "round/BingoGame.h"
#include "round/Player.h"
#include "ui/CustomLabel.h"
#include "ui/StrokeLabel.h"

namespace {

// Sixteen bytes hold any 32-bit int: -2147483648 needs 11 characters and the terminator.
std::string number(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// The content size leaves out the node's own scale, so a picture 100 wide at scale 0.15 counts as
// 15. A null node counts as 0.
float scaledWidth(const eng::Node* n) { return n ? n->getContentSize().width * n->getScaleX() : 0; }

}  // namespace

// --- a row ---

bool ShowBingoedLayer::RankItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    placeLabel_ = CustomLabel::create("0", 7, CustomLabel::AardvarkBold);
    nameLabel_ = StrokeLabel::create(kNoName, "AardvarkBold.ttf", 8, 1, {0, 0, 0});
    if (!placeLabel_ || !nameLabel_) return false;
    placeLabel_->setAnchorPoint({0, 0.5f});
    placeLabel_->setPositionX(-2);
    addChild(placeLabel_);
    nameLabel_->setAnchorPoint({0, 0.5f});
    nameLabel_->setPositionX(12);
    addChild(nameLabel_);

    rewardsNode_ = eng::Node::create();
    addChild(rewardsNode_);
    // A picture that cannot be made is tolerated and later takes no width, while a missing label
    // fails the row.
    cashPicture_ = eng::Sprite::createWithName("UIShop_Cash_1.png");
    cashLabel_ = CustomLabel::create("0", 6, CustomLabel::AardvarkBold);
    coinPicture_ = eng::Sprite::createWithName("UIShop_Coin_1.png");
    coinLabel_ = CustomLabel::create("0", 6, CustomLabel::AardvarkBold);
    if (!cashLabel_ || !coinLabel_) return false;
    for (eng::Sprite* picture : {cashPicture_, coinPicture_}) {
        if (!picture) continue;
        picture->setScale(0.15f);
        picture->setAnchorPoint({0, 0.5f});
        rewardsNode_->addChild(picture);
    }
    for (CustomLabel* label : {cashLabel_, coinLabel_}) {
        label->setAnchorPoint({0, 0.5f});
        rewardsNode_->addChild(label);
    }
    // setRewards uses both labels unchecked, so it can only run once they exist.
    setRewards(0, 0);
    return true;
}

// The children are null until init has made them, so a size set before that reaches only the node
// itself. A row 15 high puts its contents at y 7.5.
void ShowBingoedLayer::RankItem::setContentSize(const eng::Size& size) {
    Node::setContentSize(size);
    const float middle = size.height / 2;
    if (placeLabel_) placeLabel_->setPositionY(middle);
    if (nameLabel_) nameLabel_->setPositionY(middle);
    if (rewardsNode_) rewardsNode_->setPositionY(middle);
}

// Lays the contents out again from x 10, because new numbers change the label widths. With
// pictures 15 wide after scaling and a cash label 8 wide, the cash stands at 26, the coin picture
// at 26 + 8 + 3 = 37 and the coins at 53.
void ShowBingoedLayer::RankItem::setRewards(int coins, int cash) {
    coins_ = coins;
    cash_ = cash;
    cashLabel_->setString(number(cash));
    coinLabel_->setString(number(coins));
    // Cash picture, cash, coin picture, coins: each starts where the one before ends.
    float x = 10;
    if (cashPicture_) {
        cashPicture_->setPosition(x, 0);
        x += scaledWidth(cashPicture_);
    }
    cashLabel_->setPosition(x + 1, 0);
    x = cashLabel_->getPositionX() + scaledWidth(cashLabel_) + 3;
    if (coinPicture_) {
        coinPicture_->setPosition(x, 0);
        x += scaledWidth(coinPicture_);
    }
    coinLabel_->setPosition(x + 1, 0);
}

void ShowBingoedLayer::RankItem::setPlace(int place) {
    place_ = place;
    placeLabel_->setString(number(place));
}

void ShowBingoedLayer::RankItem::setName(const std::string& name) { nameLabel_->setString(name); }

void ShowBingoedLayer::RankItem::showNames(bool names) {
    nameLabel_->setVisible(names);
    rewardsNode_->setVisible(!names);
}

// --- the panel ---

ShowBingoedLayer* ShowBingoedLayer::create(const eng::Size& size) {
    auto* l = new (std::nothrow) ShowBingoedLayer();
    return eng::finishCreate(l, l && l->initWithSize(size));
}

bool ShowBingoedLayer::initWithSize(const eng::Size& size) {
    if (!Node::init()) return false;
    setVSize(size);
    setContentSize(size);
    setPlayersQuene(GameQueue::create(2));
    if (!playersQuene_) return false;
    showNames_ = false;
    elapsed_ = 0;
    scheduleUpdate();
    return true;
}

// Rows count from 1 at the top while y grows upwards. The half puts the point in the middle of the
// row: row 1 lies 7.5 below the top edge and row 5 lies 67.5 below it.
eng::Vec2 ShowBingoedLayer::rowCentre(int k) const {
    return {vSize_.width / 2, vSize_.height - (static_cast<float>(k) - 0.5f) * kRowHeight};
}

// Without a delegate or a theme the rows are priced as for theme 1.
int ShowBingoedLayer::themeIndex() const {
    GameTheme* theme = gameLayer_ ? gameLayer_->getRoundTheme() : nullptr;
    return theme ? theme->getThemeIndex() : 1;
}

ShowBingoedLayer::RankItem* ShowBingoedLayer::makeRow(int place) {
    RankItem* row = nullptr;
    if (!spareRows_.empty()) {
        row = spareRows_.back().get();
        // Handed out as a new row is: the release pool's until someone keeps it.
        row->retain();
        row->autorelease();
        // This drops the list's own reference, so it must come after the retain above or the row
        // could be destroyed here.
        spareRows_.pop_back();
    } else {
        row = RankItem::create();
    }
    if (!row) return nullptr;
    row->setContentSize({vSize_.width, kRowHeight});
    row->setPlace(place);
    // A row takes the panel's current look at once.
    row->showNames(showNames_);
    return row;
}

void ShowBingoedLayer::setGameLayer(RoundInfoDelegate* gameLayer) {
    gameLayer_ = gameLayer;
    loadRankRewardsLabel();
}

void ShowBingoedLayer::loadRankRewardsLabel() {
    // The list holds plain pointers and the parent keeps the rows alive, so it is cleared as soon
    // as they are removed.
    for (RankItem* row : fixedRows_) row->removeFromParentAndCleanup(true);
    fixedRows_.clear();
    const int t = themeIndex();
    const int g = gameLayer_ ? gameLayer_->getBaseFactor() : 1;
    for (int place = 1; place <= 3; ++place) {
        RankItem* row = makeRow(place);
        if (!row) continue;
        // What a bingo in this place pays at the round's base factor, as the rules credit it.
        row->setRewards(BingoGame::bingoCoins(t, place, g), BingoGame::bingoCash(t, place, g));
        row->setPosition(rowCentre(place));
        addChild(row);
        fixedRows_.push_back(row);
    }
}

std::vector<ShowBingoedLayer::RankItem*> ShowBingoedLayer::getQueuedRows() const {
    std::vector<RankItem*> rows;
    for (const auto& r : playersQuene_->getQueueArr()) rows.push_back(static_cast<RankItem*>(r.get()));
    return rows;
}

// Places 1 to 3 reuse a fixed row and keep its rewards. From 4 on each bingo gets a row of its
// own, which grows in from scale 0. A null player or a place below 1 changes nothing.
void ShowBingoedLayer::getANewPlayer(Player* player, int place) {
    if (!player || place < 1) return;
    if (place <= 3) {
        // Until loadRankRewardsLabel has built the rows there is nothing to write the name into.
        if (static_cast<size_t>(place) > fixedRows_.size()) return;
        RankItem* row = fixedRows_[static_cast<size_t>(place - 1)];
        row->setPlace(place);
        row->setName(player->getName());
        return;
    }
    RankItem* row = makeRow(place);
    if (!row) return;
    const int t = themeIndex();
    // Later places pay the plain base amounts: no place multiplier, no bet factor.
    row->setRewards(BingoGame::bingoCoins(t, 4, 1), BingoGame::bingoCash(t, 4, 1));
    row->setName(player->getName());
    row->setScale(0);
    // Place 4 appears in row 4, and 5 and later in row 5. For place 6 the row of place 5 moves up
    // from row 5 to row 4 while the row of place 4 shrinks away.
    row->setPosition(rowCentre(place <= 5 ? place : 5));
    addChild(row);
    eng::Ref* dropped = playersQuene_->push(row);
    // Places 4 and 5 fill empty rows, so nothing has to move for them.
    if (place >= 6) {
        for (const auto& r : playersQuene_->getQueueArr()) {
            if (r.get() != row)
                static_cast<RankItem*>(r.get())->runAction(eng::MoveBy::create(kSlideSeconds, {0, kRowHeight}));
        }
    }
    row->runAction(eng::ScaleTo::create(kSlideSeconds, 1));
    // The dropped row is out of the queue but still a child of the panel, which keeps it alive
    // until the shrinking ends and retireRow runs.
    if (auto* old = static_cast<RankItem*>(dropped)) {
        old->runAction(eng::Sequence::create(eng::ScaleTo::create(kSlideSeconds, 0),
                                             eng::CallFunc::create([this, old] { retireRow(old); })));
    }
}

void ShowBingoedLayer::retireRow(RankItem* row) {
    if (row->getParent() != this) return;
    // Removing the child gives up the panel's reference, so this one keeps the row alive until it
    // is stored or let go.
    eng::RefPtr<RankItem> keep = row;
    removeChild(row, true);
    // One row leaves for each bingo from the sixth on, and the next bingo takes it.
    if (spareRows_.size() < 2) spareRows_.push_back(keep);
}

void ShowBingoedLayer::update(float dt) {
    elapsed_ += dt;
    // The small margin absorbs rounding in the summed frame times, so a total of 2.9999995 already
    // counts as 3 seconds.
    if (elapsed_ + 1e-6 < kSwitchSeconds) return;
    elapsed_ = 0;
    showNames_ = !showNames_;
    for (RankItem* row : fixedRows_) row->showNames(showNames_);
    for (const auto& r : playersQuene_->getQueueArr()) static_cast<RankItem*>(r.get())->showNames(showNames_);
}

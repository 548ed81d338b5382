/*
 * Shows achievements as a scrolling list in a dialog and pays the rewards of those ready to claim.
 * Setup orders the keys and builds the table, which then asks this layer for each cell. A tapped
 * button finds its row through the tag of its menu, and both the plain claim and the video claim
 * end in payClaim, which raises the achievement, pays, saves and reloads the table. Rows are
 * positions in DictKeys_, ordered once at setup and not again after a claim, so a row number held
 * while a video plays still means the same achievement.
 */
#include "home/AchieveLayer.h"

#include <cstdio>
#include <functional>
#include <new>
#include <utility>

#include "data/AchieveNode.h"
#include "data/DataManager.h"
#include "data/PlayerCommit.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "home/LevelUpLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/DialogTableView.h"
#include "ui/RewardVideoOffer.h"
#include "ui/RewardsAttentionLayer.h"
#include "ui/RewardsNotice.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabelSequence.h"

namespace {

constexpr eng::Color3B kYellow{255, 255, 0};
constexpr eng::Color3B kUnlitStar{120, 120, 120};

// Gives null when the item can't be created; both callers in fillCell test for that before using
// the button.
ScaleSpriteMenuItem* makeButton(const char* picture, int tag, std::function<void(eng::Ref*)> action) {
    ScaleSpriteMenuItem* item = ScaleSpriteMenuItem::createWithPicture(picture, nullptr);
    if (!item) return nullptr;
    item->setTag(tag);
    item->setCallback(std::move(action));
    return item;
}

// The row a button stands in: its menu's tag minus 100; -1 for anything else.
int rowOf(eng::Ref* item) {
    // A null item also ends at -1, since dynamic_cast passes null through. The result isn't
    // checked against the list here; nodeAtRow does that.
    auto* node = dynamic_cast<eng::Node*>(item);
    eng::Node* menu = node ? node->getParent() : nullptr;
    return menu ? menu->getTag() - AchieveLayer::kMenuTagBase : -1;
}

constexpr float kNoticeMargin = 14;

// The format must take exactly one int. Text beyond 31 characters is cut off.
std::string num(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

// The nothrow new gives null when memory runs out, and the l && test keeps initWithDict from
// running on it.
AchieveLayer* AchieveLayer::create(const AchieveNodeDict& dict) {
    auto* l = new (std::nothrow) AchieveLayer();
    return eng::finishCreate(l, l && l->initWithDict(dict));
}

bool AchieveLayer::initWithDict(const AchieveNodeDict& dict) {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    AcDict_ = dict;
    DictKeys_ = dict.keys();
    // Claimable achievements first, each swapped to the next place at the front.
    size_t front = 0;
    // Swapping doesn't keep the order of the rest: with A B C D and only C claimable, the result
    // is C B A D. The slot at front is never past i, so no key is skipped.
    for (size_t i = 0; i < DictKeys_.size(); ++i) {
        AchieveNode* n = AcDict_.find(DictKeys_[i]);
        if (n && n->isANewAchieve()) std::swap(DictKeys_[i], DictKeys_[front++]);
    }

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "AchieveLayer_Bk.png", {win.width / 2, win.height / 2}, 0);
    // Made only to measure the row picture; it is not added to the dialog. Rows are 10% wider and
    // 8% taller than the picture, which leaves gaps between them.
    eng::Sprite* cellBk = eng::Sprite::createWithName("AchieveLayer_CellBk_new.png");
    if (!bg || !cellBk) return false;
    cellSize_ = {cellBk->getContentSize().width * 1.1f, cellBk->getContentSize().height * 1.08f};

    // The table asks this layer for cell sizes and counts, so cellSize_ and DictKeys_ must be set
    // before it is created. The view is four rows high.
    Table_ = DialogTableView::create(this, {cellSize_.width, 4 * cellSize_.height});
    if (!Table_) return false;
    Table_->setDirection(eng::ScrollView::Direction::Vertical);
    Table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    Table_->setPosition((bg->getContentSize().width - cellSize_.width) / 2, 13);
    bg->addChild(Table_, 1);
    // Comes after the direction and fill order are set, so that the cells are laid out by them.
    Table_->reloadData();

    DialogMenu* close = DialogChrome::addButton(bg, "UIPowerUp_Close.png", DialogChrome::at(bg, 0.95f, 0.903f), 2,
                                                [this] { closeLayer(); });
    return close != nullptr;
}

eng::Size AchieveLayer::cellSizeForTable(eng::TableView*) { return cellSize_; }

unsigned AchieveLayer::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned>(DictKeys_.size()); }

// Null for a row outside the list, including the -1 from rowOf, and for a key the dictionary
// doesn't hold. Callers must test the result.
AchieveNode* AchieveLayer::nodeAtRow(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= DictKeys_.size()) return nullptr;
    return AcDict_.find(DictKeys_[static_cast<size_t>(row)]);
}

eng::TableViewCell* AchieveLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A cell from the reuse pool still carries the children of the row it showed before, and
    // fillCell only adds, so they would pile up without this.
    cell->removeAllChildrenWithCleanup(true);
    fillCell(cell, static_cast<int>(idx));
    return cell;
}

// Ten pieces: the heading, then three groups of space, amount and word. Amounts that aren't
// positive are left out and later groups move up, so amounts stand only at 2, 5 and 8, the places
// fillCell colours. With no cash, 5 coins and 20 exp, "5" is at 2, "20" at 5, and 7 to 9 stay
// empty.
std::vector<std::string> AchieveLayer::rewardsPieces(const AchieveNode* node) {
    std::vector<std::string> pieces(10);
    pieces[0] = "Rewards:";
    if (!node) return pieces;
    const AchieveRewards r = node->getCurRewards();
    size_t at = 1;
    auto part = [&](int amount, const char* word) {
        if (amount <= 0) return;
        pieces[at] = " ";
        pieces[at + 1] = std::to_string(amount);
        pieces[at + 2] = word;
        at += 3;
    };
    part(r.cash, " Cashs");
    part(r.coins, " Coins");
    part(r.exp, " Exps");
    return pieces;
}

// Takes the single amounts, not the doubled ones, and shows the doubling as a sum: 50 cash gives "
// 50", "+50", " Cashes" for the 100 paid. The "+" parts fall at 2, 5 and 8, which onVideoWatched
// colours.
std::vector<std::string> AchieveLayer::doubledNoticePieces(int cash, int coins, int exp) {
    std::vector<std::string> pieces(10);
    pieces[0] = "You got ";
    size_t at = 1;
    auto part = [&](int amount, const char* word) {
        pieces[at] = num(" %d", amount);
        pieces[at + 1] = num("+%d", amount);
        pieces[at + 2] = word;
        at += 3;
    };
    if (cash >= 1) part(cash, " Cashes");
    if (coins >= 1) part(coins, " Coins");
    if (exp > 0) part(exp, " Exps");
    return pieces;
}

void AchieveLayer::fillCell(eng::TableViewCell* cell, int row) {
    AchieveNode* node = nodeAtRow(row);
    if (!node) return;
    const eng::Size C = cellSize_;
    const eng::Vec2 centre(C.width / 2, C.height / 2);
    DialogChrome::addPicture(cell, "AchieveLayer_CellBk_new.png", centre, 0);

    const bool claimable = node->isANewAchieve();
    const bool full = node->check4FullLevel();
    CustomLabel* name = DialogChrome::addLabel(cell, node->getName(), 12, CustomLabel::AardvarkBold,
                                               {0.28f * C.width, 0.75f * C.height}, 3);
    if (name) {
        name->setAnchorPoint({0, 0.5f});
        name->setTag(kNameTag);
    }
    // Measures the name as drawn, with its scale, because the label's content size alone doesn't
    // include it.
    auto nameWidth = [name] { return name ? name->getScale() * name->getContentSize().width : 0.0f; };
    // The top line holds name, state and progress side by side. A long name would run
    // under the state, so the state moves along after the name; in a claim row the buttons
    // take the state's place (the claim says it all) and the name shrinks to fit before them.
    if (claimable) {
        DialogMenu* menu = DialogMenu::create();
        ScaleSpriteMenuItem* claim =
            makeButton("DailyBonus_Claim.png", kClaimTag, [this](eng::Ref* item) { claimButton(item); });
        if (menu && claim) {
            // The row travels in the menu's tag, where rowOf reads it back. With the menu at the
            // cell's origin, the button positions below are in cell coordinates.
            menu->setTag(kMenuTagBase + row);
            menu->setPosition(0, 0);
            claim->setScale(0.7f);
            claim->setPosition(claimPosition(false));
            menu->addChild(claim);
            if (RewardVideoOffer::isReady()) {
                claim->setScale(0.6f);
                claim->setPosition(claimPosition(true));
                if (ScaleSpriteMenuItem* video =
                        makeButton("collect.png", kVideoTag, [this](eng::Ref* item) { onTouchWatchVideo(item); })) {
                    video->setScale(0.45f);
                    video->setPosition(C.width - 45, 0.74f * C.height);
                    menu->addChild(video);
                }
            }
            cell->addChild(menu, 5);
            if (name) {
                // Measured after the video button has had its say, because that moves and shrinks
                // the claim button. With the name at 112 and a claim 100 wide at 290, scaled 0.6,
                // the room is 290 - 30 - 4 - 112 = 144, so a name 180 wide is scaled by 0.8.
                const float room = claim->getPositionX() - claim->getScale() * claim->getContentSize().width / 2 - 4 -
                                   name->getPositionX();
                if (room > 0 && nameWidth() > room) name->setScale(name->getScale() * room / nameWidth());
            }
        }
    } else {
        const char* status = full ? "AchieveLayer_arhieved_new.png" : "AchieveLayer_NotAchieved.png";
        if (eng::Sprite* badge = DialogChrome::addPicture(cell, status, {0.6f * C.width, 0.75f * C.height}, 1)) {
            badge->setTag(kStatusTag);
            // The badge's centre if it stood 4 units after the name. In a row 400 wide the usual
            // place is 240; a name starting at 112 and 150 wide with a badge 60 wide gives 296, so
            // the badge moves there. Shorter names leave it in place.
            const float left = (name ? name->getPositionX() : 0) + nameWidth() + 4 + badge->getContentSize().width / 2;
            if (left > badge->getPositionX()) badge->setPositionX(left);
        }
        if (!full) {
            char progress[40];
            std::snprintf(progress, sizeof progress, "%d/%d", node->getCurValue(), node->getNeeded4NextLevel());
            if (CustomLabel* l = DialogChrome::addLabel(cell, progress, 12, CustomLabel::AardvarkBold,
                                                        {0.88f * C.width, 0.74f * C.height}, 3)) {
                l->setTag(kProgressTag);
            }
        }
    }

    char explain[200];
    std::snprintf(explain, sizeof explain, "%s %d %s", node->getExplain1().c_str(), node->getNeeded4NextLevel(),
                  node->getExplain2().c_str());
    if (CustomLabel* l = DialogChrome::addLabel(cell, explain, 10, CustomLabel::AardvarkBold,
                                                {0.26f * C.width, 0.46f * C.height}, 3)) {
        l->setAnchorPoint({0, 0.5f});
        l->setTag(kExplainTag);
    }

    const int level = node->getCurLevel();
    for (int i = 1; i <= 3; ++i) {
        eng::Sprite* star = DialogChrome::addPicture(cell, "AchieveLayer_newStar_" + std::to_string(i) + ".png", centre,
                                                     i == 2 ? 2 : 1);
        if (!star) continue;
        star->setTag(kStarTagBase + i);
        if (i > level) star->setColor(kUnlitStar);
        // The burst plays on the highest lit star of the row just claimed, at 14.8% of the width
        // for level 2. Clearing celebrateRow_ keeps it from playing again whenever the row is
        // refilled, as when it scrolls back into view.
        if (row == celebrateRow_ && i == level) {
            if (eng::ParticleSystem* p = eng::ParticleSystem::create("AchieveParticle.plist")) {
                p->setAutoRemoveOnFinish(true);
                p->setTag(kParticleTag);
                p->setPosition((5.0f * static_cast<float>(level) + 4.8f) / 100.0f * C.width, 0.62f * C.height);
                cell->addChild(p, 1000);
            }
            celebrateRow_ = -1;
        }
    }

    if (!full) {
        auto* rewards = StrokeLabelSequence<CustomLabel>::create(10, CustomLabel::AardvarkBold, 11, 1, {0, 0, 0});
        if (rewards) {
            const std::vector<std::string> pieces = rewardsPieces(node);
            // These pointers borrow from pieces, which must stay unchanged until setStrings
            // returns.
            std::vector<const char*> texts;
            for (const std::string& p : pieces) texts.push_back(p.c_str());
            rewards->setStrings(texts);
            for (size_t i : {2u, 5u, 8u}) rewards->getLabel(i)->setColor(kYellow);
            rewards->setAnchorPoint({0, 0.5f});
            rewards->setPosition(125, 12);
            rewards->setTag(kRewardsTag);
            cell->addChild(rewards, 3);
        }
    }
}

eng::Vec2 AchieveLayer::claimPosition(bool withVideo) const {
    const eng::Size C = cellSize_;
    return {C.width - (withVideo ? 110.0f : 80.0f), 0.74f * C.height};
}

// The level-up check runs only after a claim that paid. The video path calls payClaim directly
// instead, because its notice has to close first.
bool AchieveLayer::claimRewardsWithFactor(int row, float factor) {
    if (!payClaim(row, factor)) return false;
    openLevelUpIfDue();
    return true;
}

bool AchieveLayer::payClaim(int row, float factor) {
    AchieveNode* node = nodeAtRow(row);
    // The list stays touchable while it pops out: nothing is claimed then.
    if (!node || !node->isANewAchieve() || isClosing()) {
        // A refused claim still refreshes the list, so that a button which no longer applies goes
        // away.
        if (Table_) Table_->reloadData();
        return false;
    }
    // Read before AcLevelUp changes the node, so that the pay belongs to the level being claimed.
    // The raise, the pay and the save all stand between the creation of commit and its finish;
    // keep new early returns out of that stretch.
    const AchieveRewards r = node->getCurRewards();
    PlayerCommit commit;
    node->AcLevelUp();
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    // The cast drops any fraction. With the factors used here, 1 and 2, 25 exp pays 25 or 50.
    data->addExp(static_cast<int>(static_cast<float>(r.exp) * factor));
    manager->getMyInfo()->addCash(static_cast<int>(static_cast<float>(r.cash) * factor));
    manager->getMyInfo()->addCoin(static_cast<int>(static_cast<float>(r.coins) * factor));
    manager->saveDatas();
    commit.finish();

    // Set before the reload, since fillCell looks at it when it rebuilds the row.
    celebrateRow_ = row;
    Table_->reloadData();
    if (DialogLayerDelegate* delegate = getDelegate()) delegate->gameDataChanged(this);
    return true;
}

void AchieveLayer::openLevelUpIfDue() {
    if (!DataManager::sharedDataManager()->getMyData()->checkForLevelUp()) return;
    if (LevelUpLayer* up = LevelUpLayer::create()) {
        up->setDelegate(getDelegate());
        up->showTheDialog();
    }
}

void AchieveLayer::claimButton(eng::Ref* item) { claimRewardsWithFactor(rowOf(item), 1.0f); }

void AchieveLayer::onTouchWatchVideo(eng::Ref* item) {
    if (isClosing()) return;
    // Read at the tap, while the button is still in its menu: a reload during the video may take
    // it out, and the row couldn't be found then.
    const int row = rowOf(item);
    RewardsAttentionLayer* ask = RewardsAttentionLayer::create();
    if (ask) ask->setDescription("Do you want to watch a video for double rewards?");
    // The slot may call back after this list has gone; it keeps the list alive till then.
    eng::RefPtr<AchieveLayer> self(this);
    eng::RefPtr<eng::Ref> button(item);
    RewardVideoOffer::ask(ask, {.pay = [self, row, button] { self->onVideoWatched(row, button.get()); }});
}

void AchieveLayer::onVideoWatched(int row, eng::Ref* item) {
    if (auto* video = dynamic_cast<eng::Node*>(item)) {
        video->setVisible(false);
        if (eng::Node* claim = video->getParent() ? video->getParent()->getChildByTag(kClaimTag) : nullptr) {
            claim->setScale(0.7f);
            claim->setPosition(claimPosition(false));
        }
    }
    AchieveNode* node = nodeAtRow(row);
    // Taken before payClaim raises the node, as the notice must name the amounts just paid.
    const AchieveRewards single = node ? node->getCurRewards() : AchieveRewards{};
    if (!payClaim(row, 2.0f)) {
        eng::log("achievements: video for row %d finished with nothing left to claim", row);
        return;
    }
    // "You got ..." only for a claim that paid.
    auto* text = StrokeLabelSequence<CustomLabel>::create(10, CustomLabel::Butter35, -1, 1, {0, 0, 0});
    RewardsNotice* notice = RewardsNotice::create();
    if (!text || !notice) {
        openLevelUpIfDue();
        return;
    }
    const std::vector<std::string> pieces = doubledNoticePieces(single.cash, single.coins, single.exp);
    std::vector<const char*> texts;
    for (const std::string& p : pieces) texts.push_back(p.c_str());
    text->setStrings(texts);
    for (size_t i : {2u, 5u, 8u}) text->getLabel(i)->setColor(kYellow);
    notice->setCustomDescription(text);
    // Three doubled amounts are wider than the notice: the line shrinks to fit inside.
    const float room = notice->getBackgroundSize().width - 2 * kNoticeMargin;
    const float wide = text->getContentSize().width;
    if (wide > room && room > 0) text->setScale(room / wide);
    // The level-up waits for the notice in front of it to close.
    eng::RefPtr<AchieveLayer> self(this);
    // The notice is captured as a plain pointer because a RefPtr to it inside its own action would
    // keep it alive for good. The isClosing test stops a second tap from opening the level-up
    // twice.
    notice->rightAction = [self, notice] {
        if (notice->isClosing()) return;
        notice->closeLayer();
        self->openLevelUpIfDue();
    };
    notice->showTheDialog();
}

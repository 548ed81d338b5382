/*
 * Builds the dialog with one page per city and keeps its widgets in step with the page on show.
 * The scroll view holds the current city: as its indexDelegate the dialog hears indexChanged,
 * which runs updateByIndex for the counts, rewards and arrows and then sets the play button.
 * claimButton pays into the game data, saves, and then redraws the reward area, the page and the
 * HUD. The printed amounts and the paid ones share factor_, which onVideoWatched raises from 1 to
 * 2. Pages count from 0 in the scroll view and in CollectsArr_, while cities count from 1.
 */
#include "home/CollectsLayer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>

#include "data/DataManager.h"
#include "data/PlayerCommit.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "home/CollectsNode.h"
#include "home/CollectsScrollView.h"
#include "home/LevelUpLayer.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/RewardVideoOffer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/Utils.h"

namespace {

constexpr eng::Color3B kYellow{255, 255, 0};
constexpr eng::Color3B kWhite{255, 255, 255};

GameData* record() { return DataManager::sharedDataManager()->getMyData(); }

ScaleSpriteMenuItem* makeButton(const char* picture, std::function<void(eng::Ref*)> action) {
    return ScaleSpriteMenuItem::createWithPicture(picture, std::move(action));
}

// Takes the first child of a button's menu. A missing or empty menu, or a child of another type,
// gives null, which initWithHud treats as a failure for the three buttons it keeps.
ScaleSpriteMenuItem* itemOf(DialogMenu* menu) {
    return menu && !menu->getChildren().empty() ? dynamic_cast<ScaleSpriteMenuItem*>(menu->getChildren().front())
                                                : nullptr;
}

// Two pieces as two right-aligned lines: piece 0 (the base amount) below, piece 1 above.
void stackLines(StrokeLabelSequence<CustomLabel>* seq) {
    // Both labels must already hold their text, since the layout is measured from them. With a
    // base 40 wide, a bonus 50 wide and both 10 high, w is 50: the base goes to x 10, the bonus to
    // x 0 and y 8, and the sequence becomes 50 by 18. The content size matters because the
    // sequence is anchored at its right edge.
    CustomLabel* lower = seq->getLabel(0);
    CustomLabel* upper = seq->getLabel(1);
    // The lower label's scale is used for both pieces, so the two must be scaled alike.
    const float s = lower->getScale();
    const float wl = s * lower->getContentSize().width, wu = s * upper->getContentSize().width;
    const float hl = s * lower->getContentSize().height, hu = s * upper->getContentSize().height;
    const float w = std::max(wl, wu);
    lower->setPosition(w - wl, 0);
    upper->setPosition(w - wu, hl * 0.8f);
    seq->setContentSize({w, hl * 0.8f + hu});
}

}  // namespace

CollectsLayer* CollectsLayer::create(HudLayer* hud, int index) {
    auto* l = new (std::nothrow) CollectsLayer();
    return eng::finishCreate(l, l && l->initWithHud(hud, index));
}

std::string CollectsLayer::baseLine(int amount) { return Utils::getNumString(amount); }

std::string CollectsLayer::bonusLine(int amount, int factor, bool complete) {
    if (!complete || factor < 2) return "";
    // The part above the single amount, so that the two lines add up to what claimButton pays: 50
    // at factor 2 gives "+50" over a base of 50, and 100 is paid.
    return "+" + Utils::getNumString(factor * amount - amount);
}

bool CollectsLayer::initWithHud(HudLayer* hud, int index) {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    // The reference keeps the HUD alive as long as the dialog holds it.
    CurHud_ = hud;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background_ = DialogChrome::addPicture(this, "CollectsLayer_Bk.png", {win.width / 2, win.height / 2}, 0);
    if (!background_) return false;
    eng::Sprite* bg = background_;
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };

    DialogChrome::addButton(bg, "UIPowerUp_Close.png", at(0.95f, 0.92f), 4, [this] { closeLayer(); });
    PlayItem_ =
        itemOf(DialogChrome::addButton(bg, "CollectsLayer_Play.png", at(0.5f, 0.02f), 3, [this] { playTheme(); }));
    // The names run against the direction: the Pre item is the right arrow and leads to higher
    // city numbers, the Next item is the left arrow and leads to lower ones.
    PreItem_ =
        itemOf(DialogChrome::addButton(bg, "CollectsLayer_Right.png", at(0.952f, 0.5f), 3, [this] { preButton(); }));
    NextItem_ =
        itemOf(DialogChrome::addButton(bg, "CollectsLayer_Left.png", at(0.048f, 0.5f), 3, [this] { nextButton(); }));
    if (!PlayItem_ || !PreItem_ || !NextItem_) return false;
    PlayItem_->setVisible(false);

    // Stands at almost the same place as the claim button, so updateByIndex shows one or the
    // other.
    CurCollects_ = DialogChrome::addLabel(bg, "0/0", 18, CustomLabel::AardvarkBold, at(0.78f, 0.715f), 3);
    if (!CurCollects_) return false;

    auto* claimMenu = DialogMenu::create();
    claimItem_ = makeButton("DailyBonus_Claim.png", [this](eng::Ref*) { claimButton(); });
    videoItem_ = makeButton("collect.png", [this](eng::Ref* sender) { onTouchWatchVideo(sender); });
    if (!claimMenu || !claimItem_ || !videoItem_) return false;
    claimMenu->setPosition(0, 0);
    claimItem_->setPosition(at(0.787f, 0.715f));
    videoItem_->setScale(0.9f);
    videoItem_->setPosition(390, 7);
    claimMenu->addChild(claimItem_);
    claimMenu->addChild(videoItem_);
    // Hiding the menu hides the claim and video buttons together, so the video can be offered just
    // where there is something to claim.
    claimMenu->setVisible(false);
    bg->addChild(claimMenu, 3);
    ClaimMenu_ = claimMenu;

    GameData* data = record();
    std::vector<eng::Node*> pages;
    for (int i = 1; i <= GameData::kThemeCount; ++i) {
        CollectsNode* node = CollectsNode::createWithTheme(data->getThemeByIndex(i));
        if (!node) return false;
        // Filled in city order, so city i is element i - 1; claimButton relies on this to find the
        // page to redraw. The vector holds plain pointers and owns nothing.
        CollectsArr_.push_back(node);
        pages.push_back(node);
    }
    MyScrollView_ = CollectsScrollView::create(pages, index - 1);
    if (!MyScrollView_) return false;
    MyScrollView_->setPosition(at(0.092f, -0.03f));
    MyScrollView_->indexDelegate = this;
    bg->addChild(MyScrollView_, 1);

    // Each entry carries the address of the member that receives its label, so one loop builds all
    // three amounts.
    struct Icon {
        const char* picture;
        float fx, fy;
        int tag;
        StrokeLabelSequence<CustomLabel>** label;
    } icons[] = {
        {"UIPowerUp_Cash.png", 0.73f, 0.397f, kCashIconTag, &RcashNum_},
        {"UIPowerUp_Coin.png", 0.845f, 0.397f, kCoinIconTag, &RcoinNum_},
        {"UIPowerUp_Xp.png", 0.73f, 0.217f, kExpIconTag, &RexpNum_},
    };
    for (const Icon& icon : icons) {
        eng::Sprite* s = DialogChrome::addPicture(bg, icon.picture, at(icon.fx, icon.fy), 2);
        if (!s) return false;
        s->setScale(0.8f);
        s->setTag(icon.tag);
        auto* label = StrokeLabelSequence<CustomLabel>::create(2, CustomLabel::AardvarkBold, 10, 1, {0, 0, 0});
        if (!label) return false;
        // Anchored at the bottom right, so longer numbers grow to the left and the right edge
        // stays in place beside the icon.
        label->setAnchorPoint({1, 0});
        // The doubled amount stands above the base one; both sit low enough to leave the
        // icon clear.
        label->setPosition(s->getPosition() + eng::Vec2(25, -31));
        bg->addChild(label, 3);
        *icon.label = label;
    }
    BallSprite_ = DialogChrome::addPicture(bg, "ThemeBall_1.png", at(0.845f, 0.217f), 2);
    if (!BallSprite_) return false;
    BallSprite_->setTag(kBallTag);

    // Has to wait until the labels, the ball, the claim menu and the arrows exist, because
    // updateByIndex uses them without null checks.
    updateByIndex(getShownIndex());
    indexChanged(MyScrollView_);
    return true;
}

// Page 0 is city 1. Before the scroll view exists the answer is 1.
int CollectsLayer::getShownIndex() const { return MyScrollView_ ? MyScrollView_->getCurThemeIndex() + 1 : 1; }

void CollectsLayer::updateByIndex(int index) {
    GameTheme* city = record()->getThemeByIndex(index);
    // An unknown city leaves the previous contents standing.
    if (!city) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", city->getCollectsCount(), city->getNeededCollectsCount());
    CurCollects_->setString(text);

    const CollectRewards r = city->getCollectRewards();
    BallSprite_->setVisible(r.hasNextStar);
    // Shows the star that the claim would bring: a city with 2 stars shows ThemeBall_3.png.
    // Without a next star the ball is hidden and its frame is left alone.
    if (r.hasNextStar) BallSprite_->setSpriteFrame("ThemeBall_" + std::to_string(city->getStarCount() + 1) + ".png");

    // Decides both the bonus lines and the swap between counter and claim menu, so a doubled
    // amount never shows for an incomplete collection, even after the video.
    const bool complete = city->checkForNewLevel();
    const std::pair<StrokeLabelSequence<CustomLabel>*, int> lines[] = {
        {RcashNum_, r.cash}, {RcoinNum_, r.coins}, {RexpNum_, r.exp}};
    for (const auto& [label, amount] : lines) {
        const std::string base = baseLine(amount);
        const std::string bonus = bonusLine(amount, factor_, complete);
        label->setString(base.c_str(), bonus.c_str());
        label->getLabel(1)->setColor(bonus.empty() ? kWhite : kYellow);
        // Must follow setString, as the new texts change the widths it aligns.
        stackLines(label);
    }
    CurCollects_->setVisible(!complete);
    ClaimMenu_->setVisible(complete);

    const int last = static_cast<int>(CollectsArr_.size());
    // At city 1 the left arrow is off, at the last page the right one, so neither arrow can be
    // pressed past an end.
    NextItem_->setEnabled(index > 1);
    PreItem_->setEnabled(index < last);
}

// A null view falls back on the dialog's own scroll view. The play button is set here and not in
// updateByIndex, because a claim redraws the rewards without changing the city.
void CollectsLayer::indexChanged(GameScrollView* view) {
    const int index = view ? view->getCurThemeIndex() + 1 : getShownIndex();
    updateByIndex(index);
    GameTheme* city = record()->getThemeByIndex(index);
    PlayItem_->setEnabled(city && !city->getIsLocked());
}

void CollectsLayer::preButton() { MyScrollView_->go2NextOrPre(true); }

void CollectsLayer::nextButton() { MyScrollView_->go2NextOrPre(false); }

void CollectsLayer::playTheme() {
    // The button stays hidden (rounds start from the city's own dialog), but the way there
    // is the home scene's, as for every round.
    GameTheme* city = record()->getThemeByIndex(getShownIndex());
    // A locked city is refused here too, whatever state the button is in. Without a HUD, or a HUD
    // without a delegate, the call does nothing.
    if (isClosing() || !city || city->getIsLocked()) return;
    if (HudLayer* hud = CurHud_.get()) {
        if (HudLayerDelegate* home = hud->getDelegate()) home->enterGameWithIndex(getShownIndex());
    }
}

void CollectsLayer::claimButton() {
    // The dialog stays touchable while it pops out: nothing is claimed then.
    if (isClosing()) return;
    // Kept for the whole claim, so the payment and the redraw concern the same city.
    const int index = getShownIndex();
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    GameTheme* city = data->getThemeByIndex(index);
    if (!city || city->getIsLocked() || !city->checkForNewLevel()) return;

    // Copied before collectLevelUp changes the city, so the amounts paid are those of the level
    // being completed. The commit is opened before the first change and finished after the save,
    // so the whole payment lies between the two.
    const CollectRewards r = city->getCollectRewards();
    PlayerCommit commit;
    data->addExp(factor_ * r.exp);
    manager->getMyInfo()->addCash(factor_ * r.cash);
    manager->getMyInfo()->addCoin(factor_ * r.coins);
    city->collectLevelUp();
    data->haveANewStar();
    manager->saveDatas();
    commit.finish();

    // Checked after the save, so the claim is already stored when the level-up dialog opens. That
    // dialog reports to the HUD if there is one, otherwise to this dialog's delegate.
    if (data->checkForLevelUp()) {
        if (LevelUpLayer* up = LevelUpLayer::create()) {
            up->setDelegate(CurHud_ ? static_cast<DialogLayerDelegate*>(CurHud_.get()) : getDelegate());
            up->showTheDialog();
        }
    }
    updateByIndex(index);
    if (index >= 1 && static_cast<size_t>(index) <= CollectsArr_.size()) {
        // City 3 is element 2. The page reads the city's copies again, so the used-up pieces
        // disappear or show their lower numbers.
        CollectsArr_[static_cast<size_t>(index - 1)]->updateNode();
    }
    refreshHud();
}

void CollectsLayer::refreshHud() {
    if (HudLayer* hud = CurHud_.get()) {
        hud->updateHud();
        hud->updateByIndex(hud->getCurIndex());
        // The map redraws its locks and stars.
        if (HudLayerDelegate* home = hud->getDelegate()) home->updateScrollView();
    }
    // Whoever opened the collections (the profile) refreshes too; the HUD just did.
    DialogLayerDelegate* d = getDelegate();
    // The comparison prevents a second refresh when the HUD is itself the delegate.
    if (d && d != static_cast<DialogLayerDelegate*>(CurHud_.get())) d->gameDataChanged(this);
}

void CollectsLayer::onTouchWatchVideo(eng::Ref*) {
    // Once the factor is 2 the question is not asked again, so doubling cannot stack.
    if (isClosing() || factor_ != 1) return;
    // The slot may call back after this dialog has gone; it keeps the dialog alive till then.
    eng::RefPtr<CollectsLayer> self(this);
    RewardVideoOffer::ask("Do you want to watch a video for double rewards (coins, cashes and exps)?",
                          {.pay = [self] { self->onVideoWatched(); }});
}

// Pays nothing by itself: it raises the factor and redraws, and the player still has to press
// claim. Nothing sets the factor back, so the doubling carries over to the other cities' pages
// too.
void CollectsLayer::onVideoWatched() {
    videoItem_->setVisible(false);
    factor_ = 2;
    updateByIndex(getShownIndex());
}

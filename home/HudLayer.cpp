/*
 * Builds the home scene's top bar once in layOut and afterwards only rewrites what it shows from
 * the player's record, the balances and the stored bonus time. Most buttons open a dialog with the
 * HUD as its delegate; the dialog reports back through gameDataChanged or dialogLayerClosed, and
 * those lead to updateHud and the other refresh methods. The bonus clock works the same way,
 * calling clickUpdate and updateHourBonusState. Widgets whose pictures or labels could not be made
 * stay null, so the refresh methods test each one before use. The offer source is shared by all
 * HUDs and outlives them.
 */
#include "home/HudLayer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "data/AchieveSystem.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "data/PlayerCommit.h"
#include "data/UserInfo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "home/AchieveLayer.h"
#include "home/DailyBonusLayer.h"
#include "home/OfferHudInfo.h"
#include "home/ProfileLayer.h"
#include "home/SettingLayer.h"
#include "home/UIHomeLayer.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/OfferService.h"
#include "shop/ShopLayer.h"
#include "ui/AlertLayer.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/DoubleAlertLayer.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/HudRefresh.h"
#include "ui/RewardVideoOffer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabel.h"
#include "ui/TarnConfig.h"
#include "ui/UiServices.h"
#include "ui/Utils.h"

namespace {

// The bonus is due once this many seconds have passed since the last one.
constexpr long kBonusDueAfter = 86398;
// Two seconds longer than the wait above, so a countdown started while the bonus is not yet due
// has at least 2 seconds to run.
constexpr float kBonusPeriod = 86400;
// The room for the experience text on the level bar, in points.
constexpr float kExpTextWidth = 50;

// The source is created on first use, and the second static registers, once, a callback that
// empties it. That callback calls offerSource again, so it must not run inside join, while
// `joined` is still being initialised.
HudLayer::OfferSource& offerSource() {
    static HudLayer::OfferSource source;
    static const bool joined = [] {
        eng::ResetRegistry::join("HudLayer.offerSource", [] { offerSource() = {}; });
        return true;
    }();
    (void)joined;
    return source;
}

GameData* record() { return DataManager::sharedDataManager()->getMyData(); }
UserInfo* balances() { return DataManager::sharedDataManager()->getMyInfo(); }

// The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes are
// enough.
void setNumber(CustomLabel* label, int n) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    label->setString(text);
}

}  // namespace

// Replaces the whole source. A HUD already on screen shows the new offer at its next
// updateOfferInfo, not from this call.
void HudLayer::setOfferSource(OfferSource source) { offerSource() = std::move(source); }

HudLayer* HudLayer::create(HudLayerDelegate* delegate) {
    auto* h = new (std::nothrow) HudLayer();
    return eng::finishCreate(h, h && h->initWithDelegate(delegate));
}

// The order matters: layOut creates the widgets that the later calls fill in, and those calls
// quietly skip any that are null. Run earlier, they would do nothing and leave the placeholder
// texts standing.
bool HudLayer::initWithDelegate(HudLayerDelegate* delegate) {
    if (!Layer::init()) return false;
    delegate_ = delegate;
    CurCollects_ = CustomLabel::create("0/12", 12, CustomLabel::AardvarkBold);
    layOut();
    // The bonus clock is the one widget the HUD refuses to start without.
    if (!BonusClick_) return false;

    restartDaubReminder();
    // When the bonus is due, the delegate is asked to show it. Without a delegate,
    // updateHourBonusState opens the bonus screen itself, so only one of the two may run here.
    if (isDailyBonusDue() && delegate_) {
        delegate_->need2ShowBonus();
    } else {
        updateHourBonusState(BonusClick_);
    }
    updateHud();
    updateByIndex(CurIndex_);
    // Called by hand so that the bar does not keep layOut's placeholder of 50 percent until the
    // clock first reports.
    clickUpdate(BonusClick_);
    showNewAchieveMarker();

    // Has to be set before updateOfferInfo, which returns at once without a badge.
    OfferInfo_ = OfferHudInfo::create(this);
    updateOfferInfo();
    return true;
}

// Wraps one item in a menu of its own at the parent's origin, so `position` counts in the parent's
// coordinates. The same picture serves both states, as two separate sprites. The tag is what
// getButton searches for. Returns null, after a log line, when the picture is missing; the bar
// then simply lacks that button.
ScaleSpriteMenuItem* HudLayer::addButton(eng::Node* parent, const char* picture, eng::Vec2 position, int z,
                                         std::function<void(eng::Ref*)> action, int buttonTag) {
    eng::Sprite* normal = eng::Sprite::createWithName(picture);
    eng::Sprite* pressed = eng::Sprite::createWithName(picture);
    if (!normal || !pressed) {
        eng::log("HudLayer: no picture \"%s\"", picture);
        return nullptr;
    }
    ScaleSpriteMenuItem* item = ScaleSpriteMenuItem::create(normal, pressed, nullptr, nullptr, nullptr);
    item->setCallback(std::move(action));
    item->setPosition(position);
    item->setTag(buttonTag);
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return item;
}

// `label` is a reference to one of the HUD's own pointers, which this fills in; it becomes null if
// the label cannot be made, and setNumber then skips it. The box must stay a direct child of the
// HUD, because updateOfferInfo finds it by tag with getChildByTag.
eng::Node* HudLayer::addBox(int tag, eng::Vec2 position, const char* background, float labelX, float plusX,
                            std::function<void(eng::Ref*)> action, int buttonTag, CustomLabel*& label) {
    eng::Node* box = eng::Node::create();
    box->setPosition(position);
    addChild(box, 0, tag);
    if (eng::Sprite* back = eng::Sprite::createWithName(background)) box->addChild(back);
    label = CustomLabel::create("0", 12, CustomLabel::AardvarkBold);
    if (label) {
        label->setPosition(labelX, 0);
        box->addChild(label, 1);
    }
    addButton(box, "buttonAdd.png", {plusX, 0}, 1, std::move(action), buttonTag);
    return box;
}

void HudLayer::layOut() {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size win = director->getWinSize();
    const eng::Size visible = director->getVisibleSize();
    const float W = win.width, H = win.height;

    // The three boxes share one height. Their tags tie each to an offer type in updateOfferInfo,
    // which hangs the badge on them.
    const float boxY = 0.9328125f * H;
    addBox(
        kCoinsBoxTag, {0.35625f * W, boxY}, "backCoin.png", 11, 65,
        [this](eng::Ref* sender) { addCoinsClicked(sender); }, kAddCoinsButton, CoinsLabel_);
    addBox(
        kCashBoxTag, {0.6f * W, boxY}, "backCash.png", 19, 65, [this](eng::Ref* sender) { addCashClicked(sender); },
        kAddCashButton, CashLabel_);
    addBox(
        kPowerUpBoxTag, {0.85f * W, boxY}, "powerup_num.png", 9, 55,
        [this](eng::Ref* sender) { addPowerUpClicked(sender); }, kAddPowerUpButton, PUCountLabel_);

    // Level group: the bar between its back (a button to the profile) and its light, the
    // avatar frame (the same button) with the avatar over it, the level star and the
    // experience text over the bar.
    eng::Node* level = eng::Node::create();
    // The fractions scale with the window: at 480 by 320 this group sits at (25, 300). Positions
    // inside the group are fixed offsets in points from there.
    level->setPosition(0.0520833f * W, 0.9375f * H);
    addChild(level, 1);
    // Back, fill and light share this one position and are told apart by depth 0, 1 and 2, so
    // moving the bar means changing only this value. The experience text has its own position and
    // would have to follow.
    const eng::Vec2 bar(55.5f, -4);
    addButton(
        level, "levelPreBack.png", bar, 0, [this](eng::Ref* sender) { profileClicked(sender); }, kLevelBarButton);
    ExpProgress_ = HorizontalProgressBar::create(eng::Sprite::createWithName("levelPreUp.png"));
    if (ExpProgress_) {
        ExpProgress_->setPosition(bar);
        level->addChild(ExpProgress_, 1);
    }
    if (eng::Sprite* light = eng::Sprite::createWithName("levelPreLight.png")) {
        light->setPosition(bar);
        level->addChild(light, 2);
    }
    addButton(
        level, "backUserIcon.png", {0, 0}, 3, [this](eng::Ref* sender) { profileClicked(sender); }, kAvatarButton);
    // refreshAvatar builds the same file name later, so the two formats must stay alike. If this
    // sprite cannot be made, later avatar changes have nothing to draw on.
    char avatar[32];
    std::snprintf(avatar, sizeof avatar, "Avatar_%d.png", record()->getAvatarIndex());
    AvatarSprite_ = eng::Sprite::createWithName(avatar);
    if (AvatarSprite_) {
        AvatarSprite_->setScale(0.5f);
        level->addChild(AvatarSprite_, 4);
    }
    if (eng::Sprite* star = eng::Sprite::createWithName("levelStar.png")) {
        star->setPosition(95, -4.5f);
        level->addChild(star, 5);
    }
    LevelLabel_ = CustomLabel::create("1", 12, CustomLabel::AardvarkBold);
    if (LevelLabel_) {
        LevelLabel_->setPosition(95, -4.5f);
        level->addChild(LevelLabel_, 6);
    }
    ExpLabel_ = CustomLabel::create("0/ 0", 10, CustomLabel::AardvarkBold);
    if (ExpLabel_) {
        ExpLabel_->setPosition(53, -4);
        level->addChild(ExpLabel_, 7);
    }
    // The name, left-aligned in its box, beside the avatar and above the bar.
    if (eng::LabelTTF* name = eng::LabelTTF::create("", "AardvarkBold.ttf", 11, {100, 40}, eng::TextHAlignment::Left,
                                                    eng::TextVAlignment::Center)) {
        NameLabel_ = StrokeLabel::create(name, 1, {0, 0, 0});
        if (NameLabel_) {
            NameLabel_->setPosition(0.1916667f * W, 0.9765625f * H);
            addChild(NameLabel_, 1);
        }
    }

    // Bonus group: the 24-hour bar with its back and light, the cash plate and the clock.
    eng::Node* bonus = eng::Node::create();
    // At 480 by 320 this is (40, 255).
    bonus->setPosition(0.0833333f * W, 0.796875f * H);
    addChild(bonus, 1);
    const eng::Vec2 bonusBar(0, -12.5f);
    if (eng::Sprite* back = eng::Sprite::createWithName("bonusPreBack.png")) {
        back->setPosition(bonusBar);
        bonus->addChild(back);
    }
    BonusProgress_ = HorizontalProgressBar::create(eng::Sprite::createWithName("bonusPreUp.png"));
    if (BonusProgress_) {
        // A placeholder; clickUpdate sets the real share.
        BonusProgress_->setPercentage(50);
        BonusProgress_->setPosition(bonusBar);
        bonus->addChild(BonusProgress_);
    }
    if (eng::Sprite* light = eng::Sprite::createWithName("bonusPreLight.png")) {
        light->setPosition(bonusBar);
        bonus->addChild(light);
    }
    if (eng::Sprite* plate = eng::Sprite::createWithName("backBonusCash.png")) {
        plate->setPosition(0, -11.5f);
        bonus->addChild(plate);
    }
    if (eng::LabelBMFont* time = eng::LabelBMFont::create("00:00:00", "fonts/AardvarkBold.fnt")) {
        time->setScale(0.6f);
        time->setAnchorPoint({0.5f, 0.5f});
        BonusClick_ = Click::makeWithStyle(kClickStyleNormal, time, nullptr);
        if (BonusClick_) {
            // With the HUD as delegate the clock reports its progress here. The countdown is not
            // started yet: updateHourBonusState does that once the whole bar exists.
            BonusClick_->alwaysShowHours = true;
            BonusClick_->delegate = this;
            BonusClick_->setPosition(0, -29);
            bonus->addChild(BonusClick_);
        }
    }

    DoubleAlert_ = DoubleAlertLayer::create();
    if (DoubleAlert_) {
        DoubleAlert_->setDelegate(this);
        DoubleAlert_->setPosition(0.85f * W, 0.78125f * H);
        addChild(DoubleAlert_, 1);
    }

    addButton(
        this, "buttonSetting.png", {40, 30}, 1, [this](eng::Ref* sender) { settingClicked(sender); }, kSettingButton);
    // Measured from the right edge of the visible area, unlike the boxes above, which use
    // fractions of the window size.
    addButton(
        this, "WatchVideo.png", {visible.width - 54, 46}, 1, [this](eng::Ref* sender) { videoClicked(sender); },
        kVideoButton);

    eng::Node* achieve = eng::Node::create();
    achieve->setPosition(40, visible.height / 2 - 10);
    addChild(achieve, 1);
    if (eng::Sprite* glow = eng::Sprite::createWithName("Home_AchieveBack.png")) {
        glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(12, 360)));
        achieve->addChild(glow);
    }
    addButton(
        achieve, "Home_AchieveButton.png", {0, 0}, 1, [this](eng::Ref* sender) { achieveClicked(sender); },
        kAchieveButton);
    NewArchieveIcon_ = eng::Sprite::createWithName("NewAchieveIcon.png");
    if (NewArchieveIcon_) {
        NewArchieveIcon_->setPosition(0, -22);
        // Hidden until showNewAchieveMarker finds something new.
        NewArchieveIcon_->setVisible(false);
        achieve->addChild(NewArchieveIcon_, 2);
    }
}

// Walks the tree with its own stack instead of recursion and returns the first match, so a tag
// must be unique among the HUD's buttons. Nodes of other types with the same tag are passed over.
// Null means the button was never made, for instance for lack of its picture.
ScaleSpriteMenuItem* HudLayer::getButton(int tag) const {
    // Every button sits alone in its menu, somewhere below the HUD.
    std::vector<const eng::Node*> open{this};
    while (!open.empty()) {
        const eng::Node* n = open.back();
        open.pop_back();
        for (eng::Node* child : n->getChildren()) {
            if (auto* item = dynamic_cast<ScaleSpriteMenuItem*>(child); item && item->getTag() == tag) return item;
            open.push_back(child);
        }
    }
    return nullptr;
}

// The first due second is 86399. After the clock was set back the elapsed time is negative, and
// the bonus is not due.
bool HudLayer::isDailyBonusDue() { return secondsSinceBonus() > kBonusDueAfter; }

long HudLayer::secondsSinceBonus() {
    return static_cast<long>(Utils::getCurrentTime() - TarnConfig::sharedConfig()->getLastBonusTime());
}

// Starts the countdown with the seconds left: an expiry 600 seconds ahead gives 600, one that
// falls on this very second gives 0. An expiry already past starts nothing, and does not stop a
// countdown that is running either.
void HudLayer::restartDaubReminder() {
    if (!DoubleAlert_) return;
    const int64_t now = Utils::getCurrentTime();
    const int64_t expiry = record()->getdaubRemindExpire();
    if (expiry >= now) DoubleAlert_->startAlert(static_cast<float>(expiry - now));
}

// Reads everything afresh and keeps no copy, so it can be called after any change without saying
// what changed. The avatar, the achievement marker and the bonus bar are not part of it; they have
// their own refresh methods.
void HudLayer::updateHud() {
    GameData* data = record();
    UserInfo* info = balances();
    setNumber(CoinsLabel_, info->getTotalCoins());
    setNumber(CashLabel_, info->getTotalCashs());
    setNumber(PUCountLabel_, data->getTotalPUCount());

    const int level = data->getCurLevel();
    const int exp = data->getExperiences();
    setNumber(LevelLabel_, level);
    if (ExpLabel_) {
        char text[50];
        std::snprintf(text, sizeof text, "%d/ %d", exp, data->getNeededExpForLevel(level + 1));
        ExpLabel_->setString(text);
        // Between the avatar frame and the level star there is room for a short text only;
        // a longer one is drawn smaller rather than over the level number.
        const float size = CustomLabel::scaleFor(CustomLabel::AardvarkBold, 10);
        const float width = ExpLabel_->getContentSize().width * size;
        // The width is measured before scaling, so repeated calls do not shrink the text further
        // each time. A text 80 points wide at normal size is drawn at 50 / 80 = 0.625 of that
        // size.
        ExpLabel_->setScale(width > kExpTextWidth ? size * kExpTextWidth / width : size);
    }
    if (ExpProgress_) {
        // A level that needs no experience is already complete.
        const int needed = data->getNeededExpInLevel(level);
        // The text above shows total experience, while the bar shows only the share within the
        // level. If the level starts at 300 and needs 200, a total of 350 reads "350/ 500" and
        // fills the bar to (350 - 300) / 200 = 25 percent.
        const float percent =
            needed > 0 ? static_cast<float>(exp - data->getNeededExpForLevel(level)) / static_cast<float>(needed) * 100
                       : 100.0f;
        // A total below the level's start, or beyond its end, would otherwise give a share outside
        // the bar.
        ExpProgress_->setPercentage(std::clamp(percent, 0.0f, 100.0f));
    }
    if (NameLabel_) NameLabel_->setString(data->getUserName());
    // The expiry sits in the same record and may have changed along with the numbers.
    restartDaubReminder();
}

// An index without a city leaves the previous text in place.
void HudLayer::updateByIndex(int index) {
    GameTheme* theme = record()->getThemeByIndex(index);
    if (!theme || !CurCollects_) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", theme->getCollectsCount(), theme->getNeededCollectsCount());
    CurCollects_->setString(text);
}

// The caller shows it. The delegate is set here because the clock is restarted from
// dialogLayerClosed, which a bonus screen without this HUD as delegate would not reach. May return
// null.
DailyBonusLayer* HudLayer::makeBonusLayer() {
    DailyBonusLayer* bonus = DailyBonusLayer::create();
    if (bonus) bonus->setDelegate(this);
    return bonus;
}

// Decides afresh from the stored time on each call, whether it comes from init, from the clock or
// from a closed bonus screen. 3600 seconds after the last bonus, the countdown starts at 82800.
void HudLayer::updateHourBonusState(Click* click) {
    if (!click) return;
    const long elapsed = secondsSinceBonus();
    // The same limit as in isDailyBonusDue; if the two differed, the home scene and the clock
    // would disagree about when the bonus is due.
    if (elapsed <= kBonusDueAfter) {
        click->startCountDown(kBonusPeriod - static_cast<float>(elapsed));
        // The other branch hides the label while the bonus waits, so each new countdown has to
        // show it again.
        if (eng::Node* label = click->getNormalLabel()) label->setVisible(true);
        return;
    }
    click->endCountDown();
    if (eng::Node* label = click->getNormalLabel()) label->setVisible(false);
    if (DailyBonusLayer* bonus = makeBonusLayer()) bonus->showTheDialog();
}

// The bar fills as the time runs down: with 21600 seconds left it stands at 75 percent. A clock
// set back can leave more than a full day to wait, which would give a negative share and is held
// at 0. Reports from any other clock are ignored.
void HudLayer::clickUpdate(Click* click) {
    if (click != BonusClick_ || !BonusProgress_) return;
    const float remaining = static_cast<float>(click->getFinishTime());
    BonusProgress_->setPercentage(std::clamp((1 - remaining / kBonusPeriod) * 100, 0.0f, 100.0f));
}

// Also clears the marker again when no new achievement is left, or when the record has no
// achievement system.
void HudLayer::showNewAchieveMarker() {
    if (!NewArchieveIcon_) return;
    AchieveSystem* achieve = record()->getMyAchieve();
    NewArchieveIcon_->setVisible(achieve && achieve->checkAll4NewAchieve() > 0);
}

// Swaps the picture on the existing sprite, so its scale, place and depth stay as layOut set them.
// A name the frame cache does not know leaves the old avatar showing.
void HudLayer::refreshAvatar() {
    if (!AvatarSprite_) return;
    char name[32];
    std::snprintf(name, sizeof name, "Avatar_%d.png", record()->getAvatarIndex());
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        AvatarSprite_->setDisplayFrame(frame);
    }
}

// Only these two kinds of dialog need something done on closing; data changed by the others
// arrives through gameDataChanged.
void HudLayer::dialogLayerClosed(DialogLayer* dialog) {
    // The bonus screen stored the time of its payment itself, so the wait counts from the
    // moment the cash was paid, not from the end of the closing animation.
    if (dynamic_cast<DailyBonusLayer*>(dialog)) {
        updateHourBonusState(BonusClick_);
        updateHud();
    } else if (dynamic_cast<AchieveLayer*>(dialog)) {
        showNewAchieveMarker();
    }
}

// The dialog is not looked at, which lets payHomeVideo call this with null.
void HudLayer::gameDataChanged(DialogLayer*) {
    // Any screen may have changed the avatar, or unlocked cities and added stars; redrawing
    // both is cheap, so every report refreshes them.
    refreshAvatar();
    if (delegate_) delegate_->updateScrollView();
    updateHud();
}

void HudLayer::updateOfferInfo() {
    if (!OfferInfo_) return;
    OfferHudInfo* badge = OfferInfo_.get();
    badge->setPosition(0, -18);
    badge->setVisible(true);
    const OfferSource& source = offerSource();
    // Unset, the offer is the one the shop's screens show.
    OfferService& offers = OfferService::get();
    const int type = source.offerType ? source.offerType() : offers.getCurOfferType();
    // Type 2, for example, gives the cash box. Any value outside 1 to 3 gives 0, which stands for
    // no box and hides the badge.
    const int boxTag = type == 1 ? kCoinsBoxTag : type == 2 ? kCashBoxTag : type == 3 ? kPowerUpBoxTag : 0;
    eng::Node* box = boxTag ? getChildByTag(boxTag) : nullptr;
    if (box) {
        // The badge is moved only when the offer has changed boxes. It is detached without
        // cleanup, and between the two parents OfferInfo_ is the reference that keeps it alive.
        if (badge->getParent() != box) {
            badge->removeFromParentAndCleanup(false);
            box->addChild(badge, 2);
        }
    } else {
        badge->setVisible(false);
        // Hidden, it still keeps its clock running towards the next offer.
        if (!badge->getParent()) addChild(badge, 2);
    }
    // Without a controller there is no offer end to count towards.
    if (source.offerExpire) {
        badge->startOffer(source.offerExpire());
    } else if (type != 0) {
        badge->startOffer(offers.getOfferExpire());
    }
}

// Static and free of any HUD, because the bar that started the video may be gone when it ends. The
// payment goes through either way; the refresh goes to whichever HUD the current home layer has,
// if there is one.
void HudLayer::payHomeVideo() {
    UserInfo* info = balances();
    // Opened before the first change and finished after the last, so the cash, the coins and the
    // video count belong to one commit. The HUD is refreshed only after that.
    PlayerCommit commit;
    info->addCash(1);
    info->addCoin(500);
    TarnConfig::sharedConfig()->onHomeVideoCompleted();
    commit.finish();
    if (UIHomeLayer* home = UIHomeLayer::currentHomeLayerPointer) {
        if (HudLayer* hud = home->getHudLayer()) hud->gameDataChanged(nullptr);
    }
}

// The delegate is set before the dialog is shown, so that no report from it is missed.
// openPowerUpStore keeps the same order.
void HudLayer::openShop(int type) {
    if (ShopLayer* shop = ShopLayer::create(type)) {
        shop->setDelegate(this);
        shop->showTheDialog();
    }
}

void HudLayer::openPowerUpStore() {
    if (BuyPowerUpLayer* store = BuyPowerUpLayer::create()) {
        store->setDelegate(this);
        store->showTheDialog();
    }
}

void HudLayer::addCoinsClicked(eng::Ref*) { openShop(kShopCoins); }
void HudLayer::addCashClicked(eng::Ref*) { openShop(kShopCash); }
void HudLayer::addPowerUpClicked(eng::Ref*) { openPowerUpStore(); }
void HudLayer::onBuyPowerUpLayer() { openPowerUpStore(); }

void HudLayer::onEnter() {
    eng::Layer::onEnter();
    // Purchases delivered while no screen of the HUD's is open (a box completed after its
    // store closed, a pack completed late) refresh the numbers through this.
    HudRefresh::setHook([this] { updateHud(); });
}

void HudLayer::onExit() {
    // Must stay paired with onEnter: a hook left behind would call updateHud on a HUD that may
    // already be destroyed.
    HudRefresh::clearHook();
    eng::Layer::onExit();
}

void HudLayer::profileClicked(eng::Ref*) {
    UiServices::get().playGameEffcet("click.wav");
    AchieveSystem* achieve = record()->getMyAchieve();
    if (!achieve) return;
    // The profile also gets the current city's index, which setCurIndex keeps up to date.
    if (ProfileLayer* profile = ProfileLayer::create(achieve->getMyAchieveDict(), CurIndex_)) {
        profile->setDelegate(this);
        profile->showTheDialog();
    }
}

// The type is set before the dialog is shown. No delegate is given, so closing the settings
// refreshes nothing here.
void HudLayer::settingClicked(eng::Ref*) {
    if (SettingLayer* settings = SettingLayer::create()) {
        settings->setType(kSettingLayerInHome);
        settings->showTheDialog();
    }
}

void HudLayer::achieveClicked(eng::Ref*) {
    // Done before the list is created, so textures no longer in use are released before the list
    // brings in its own.
    eng::TextureCache::getInstance().removeUnusedTextures();
    AchieveSystem* achieve = record()->getMyAchieve();
    if (!achieve) return;
    if (AchieveLayer* list = AchieveLayer::create(achieve->getMyAchieveDict())) {
        list->setDelegate(this);
        list->showTheDialog();
    }
}

// The allowance is checked before the player is asked, so nobody agrees to a video that cannot be
// paid. The payment callback captures nothing, so it stays valid if this HUD goes away in the
// meantime.
void HudLayer::videoClicked(eng::Ref*) {
    if (!TarnConfig::sharedConfig()->homeVideoAllowCheck()) {
        if (AlertLayer* alert = AlertLayer::create(4)) alert->showTheDialog();
        return;
    }
    RewardVideoOffer::ask("Do you want to watch a video for 1 cash and 500 coins!", {.pay = [] { payHomeVideo(); }});
}

/*
 * Lays out one city's dialog on a frame sprite and refreshes the parts that a collection claim can
 * change. initWithHud builds the fixed pictures and buttons once, then calls loadStar, addRewards
 * and updateLabel, which read the theme each time they run. gameDataChanged calls the same three
 * again, so they remove or overwrite what they made before. Play goes out through the HUD's
 * delegate, and the closing of the collection is passed on to the HUD.
 */
#include "home/MapCityLayer.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "data/CollectRewards.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"
#include "home/CollectsLayer.h"
#include "home/HudLayer.h"
#include "home/MapStarNode.h"
#include "ui/CustomLabel.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/TextPlate.h"
#include "ui/Utils.h"

namespace {

// The star plate's layer in the frame. The progress marks go one above it, so they stay visible
// whichever is added first.
constexpr int kStarMarkZ = 1;

}  // namespace

MapCityLayer* MapCityLayer::create(HudLayer* hud, int cityIndex) {
    auto* d = new (std::nothrow) MapCityLayer();
    return eng::finishCreate(d, d && d->initWithHud(hud, cityIndex));
}

bool MapCityLayer::initWithHud(HudLayer* hud, int cityIndex) {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    CurHud_ = hud;
    CityIndex_ = cityIndex;
    Theme_ = DataManager::sharedDataManager()->getMyData()->getThemeByIndex(cityIndex);
    // The refresh methods use Theme_ unchecked, so an index without a theme must fail here.
    if (!Theme_) return false;

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    frame_ = eng::Sprite::createWithName("city_kuang.png");
    if (!frame_) return false;
    frame_->setAnchorPoint({0.5f, 0.5f});
    frame_->setPosition(win.width / 2, win.height / 2);
    addChild(frame_, 1);
    // Kept as a member because loadStar and addRewards place their nodes by it again after the
    // dialog is built.
    frameSize_ = frame_->getContentSize();
    const eng::Size F = frameSize_;
    // Turns fractions of the frame into its own coordinates: (0.5, 0.5) is the centre, whatever
    // the picture's size.
    auto at = [F](float fx, float fy) { return eng::Vec2(F.width * fx, F.height * fy); };
    // A picture that cannot be loaded is left out and the dialog is still built.
    auto picture = [this](const char* name, eng::Vec2 position, int z) {
        eng::Sprite* s = eng::Sprite::createWithName(name);
        if (s) {
            s->setPosition(position);
            frame_->addChild(s, z);
        }
        return s;
    };
    // May return null, which is why updateLabel checks both labels it fills.
    auto label = [this](const std::string& text, float size, eng::Vec2 position) {
        CustomLabel* l = CustomLabel::create(text, size, CustomLabel::AardvarkBold);
        if (l) {
            l->setPosition(position);
            TextPlate::under(l);
            frame_->addChild(l, 4);
        }
        return l;
    };
    // Each button gets a menu of its own, set at the frame's origin, so the item's position can be
    // given in frame coordinates.
    auto button = [this](const char* name, eng::Vec2 position,
                         std::function<void(eng::Ref*)> action) -> ScaleSpriteMenuItem* {
        eng::Sprite* normal = eng::Sprite::createWithName(name);
        eng::Sprite* pressed = eng::Sprite::createWithName(name);
        if (!normal || !pressed) return nullptr;
        ScaleSpriteMenuItem* item = ScaleSpriteMenuItem::create(normal, pressed, nullptr, nullptr, nullptr);
        item->setCallback(std::move(action));
        item->setPosition(position);
        DialogMenu* menu = DialogMenu::create();
        menu->addChild(item);
        menu->setPosition(0, 0);
        frame_->addChild(menu, 3);
        return item;
    };

    char name[32];
    std::snprintf(name, sizeof name, "citybg_%d.png", cityIndex);
    // The city's picture takes the lowest order used in the frame, below the panel at 0 and
    // everything else.
    picture(name, at(0.5f, 0.5f), -1);
    std::snprintf(name, sizeof name, "cityName_%d.png", cityIndex);
    picture(name, at(0.5f, 0.7f), 1);

    if (eng::Scale9Sprite* panel = eng::Scale9Sprite::create("city_rewards_di.png", eng::Rect(20, 20, 8, 8))) {
        panel->setPreferredSize({200, 80});
        // On whole pixels: the software renderer leaves a hairline between the slices of a
        // stretched picture that starts a fraction of a pixel off.
        const eng::Vec2 p = at(0.6f, 0.2f);
        // Doubling, rounding and halving moves each coordinate to the nearest half unit: 100.3
        // becomes 200.6, then 201, then 100.5.
        panel->setPosition(std::round(p.x * 2) / 2, std::round(p.y * 2) / 2);
        frame_->addChild(panel, 0);
    }
    button("city_jigsaw.png", at(0.2f, 0.22f), [this](eng::Ref* sender) { CollectButton(sender); });
    // The caption and the piece count stand under the button: on it they would cover its
    // puzzle icon.
    label("Collection", 9, at(0.2f, 0.105f));

    picture("citystar_di.png", at(0.5f, 0.95f), 1);
    loadStar();

    picture("city_cash.png", at(0.065f, 0.79f), 1);
    label("Min Card Cost", 10, at(0.12f, 0.89f));
    MinCashLabel_ = label("0", 12, at(0.15f, 0.79f));
    CollectLabel_ = label("0/12", 12, at(0.2f, 0.055f));
    label("Collection Completion Rewards", 10, at(0.6f, 0.28f));
    addRewards();
    // Replaces the "0" and "0/12" the two labels were made with, so it has to follow their
    // creation.
    updateLabel();

    if (ScaleSpriteMenuItem* close =
            button("UIPowerUp_Close.png", at(0.95f, 0.92f), [this](eng::Ref*) { closeLayer(); }))
        setCancelItem(close);
    PlayItem_ = button("city_play.png", at(0.5f, 0.45f), [this](eng::Ref* sender) { playTheme(sender); });
    setDefaultItem(PlayItem_);
    return true;
}

// The marks are whole pictures laid over each other on the plate's spot: progress 3 stacks
// citystar_1 to citystar_3. They share one tag, so the old ones are removed one by one until none
// is found. Without that, each refresh would pile new marks on the old.
void MapCityLayer::loadStar() {
    const eng::Vec2 spot(frameSize_.width * 0.5f, frameSize_.height * 0.95f);
    while (eng::Node* old = frame_->getChildByTag(kStarMarkTag)) old->removeFromParentAndCleanup(true);
    const int marks = MapStarNode::progressMarks(Theme_->getCollectsCount(), Theme_->getNeededCollectsCount());
    for (int i = 1; i <= marks; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "citystar_%d.png", i);
        if (eng::Sprite* s = eng::Sprite::createWithName(name)) {
            s->setPosition(spot);
            frame_->addChild(s, kStarMarkZ + 1, kStarMarkTag);
        }
    }
}

void MapCityLayer::addRewards() {
    // Every node this method can add is listed here, the amounts under their icon's tag plus 10,
    // such as 111 for cash. A node added below without a tag in this list would be left behind at
    // the next refresh.
    for (int tag : {kCashIconTag, kCoinIconTag, kXpIconTag, kBallTag, kCashIconTag + kAmountTagOffset,
                    kCoinIconTag + kAmountTagOffset, kXpIconTag + kAmountTagOffset}) {
        while (eng::Node* old = frame_->getChildByTag(tag)) old->removeFromParentAndCleanup(true);
    }
    // The ball shows the star that completing the collection earns: a city with 2 stars shows
    // ThemeBall_3. At 5 stars there is no further ball, and the three icons spread over the same
    // width, 0.45 to 0.75.
    const bool withBall = Theme_->getStarCount() < 5;
    const float y = frameSize_.height * 0.18f;
    const float xs4[] = {0.45f, 0.55f, 0.65f, 0.75f};
    const float xs3[] = {0.45f, 0.6f, 0.75f};
    const CollectRewards rewards = Theme_->getCollectRewards();
    struct Icon {
        const char* picture;
        int tag;
        int amount;
    } icons[] = {{"UIPowerUp_Cash.png", kCashIconTag, rewards.cash},
                 {"UIPowerUp_Coin.png", kCoinIconTag, rewards.coins},
                 {"UIPowerUp_Xp.png", kXpIconTag, rewards.exp}};
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* icon = eng::Sprite::createWithName(icons[i].picture);
        if (!icon) continue;
        const float x = frameSize_.width * (withBall ? xs4[i] : xs3[i]);
        icon->setScale(0.7f);
        icon->setPosition(x, y);
        frame_->addChild(icon, 2, icons[i].tag);
        if (CustomLabel* amount =
                CustomLabel::create(Utils::getNumString(icons[i].amount), 10, CustomLabel::AardvarkBold)) {
            // Anchored at its right edge, 20 units right of the icon's centre, so longer numbers
            // grow to the left and keep clear of the next icon.
            amount->setAnchorPoint({1, 0.5f});
            amount->setPosition(x + 20, y - 20);
            TextPlate::under(amount);
            frame_->addChild(amount, 3, icons[i].tag + kAmountTagOffset);
        }
    }
    if (withBall) {
        char name[32];
        std::snprintf(name, sizeof name, "ThemeBall_%d.png", Theme_->getStarCount() + 1);
        if (eng::Sprite* ball = eng::Sprite::createWithName(name)) {
            ball->setScale(0.85f);
            ball->setPosition(frameSize_.width * xs4[3], y);
            frame_->addChild(ball, 2, kBallTag);
        }
    }
}

void MapCityLayer::updateLabel() {
    char text[32];
    if (MinCashLabel_) {
        std::snprintf(text, sizeof text, "%d", Theme_->getBaseCash());
        MinCashLabel_->setString(text);
    }
    if (CollectLabel_) {
        std::snprintf(text, sizeof text, "%d/%d", Theme_->getCollectsCount(), Theme_->getNeededCollectsCount());
        CollectLabel_->setString(text);
    }
}

void MapCityLayer::CollectButton(eng::Ref*) {
    HudLayer* hud = getCurHud();
    if (CollectsLayer* collects = CollectsLayer::create(hud, CityIndex_)) {
        // This dialog, not the HUD, is the collection's delegate, so that a claim reaches
        // gameDataChanged here and the reward and progress are redrawn.
        collects->setDelegate(this);
        collects->showTheDialog();
    }
}

// Since the collection reports here, its closing has to be handed on or the HUD would not hear of
// it.
void MapCityLayer::dialogLayerClosed(DialogLayer* dialog) {
    if (HudLayer* hud = getCurHud()) hud->dialogLayerClosed(dialog);
}

void MapCityLayer::gameDataChanged(DialogLayer*) {
    // The collection refreshed the HUD and the map itself.
    updateLabel();
    loadStar();
    addRewards();
}

void MapCityLayer::playTheme(eng::Ref*) {
    if (playing_) return;
    // Never cleared again, so one dialog asks for a round at most once, even if the button is
    // pressed again while the scene changes.
    playing_ = true;
    HudLayer* hud = getCurHud();
    if (hud && hud->getDelegate()) hud->getDelegate()->enterGameWithIndex(CityIndex_);
}

/*
 * Builds the home scene and moves its map of cities. scene() creates the layer, whose
 * initWithIndex makes the HUD, the map pages, the scroll view around them and the input layer,
 * then centres a city. Level-up and bonus screens are not opened during that set-up:
 * pendingLevelUp_ and pendingBonus_ note them, and scene() adds them beside the finished layer.
 * From onEnter to onExit currentHomeLayerPointer names the layer, while the delegate methods start
 * rounds, refresh pages and keep the map within its ends.
 */
#include "home/UIHomeLayer.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "home/DailyBonusLayer.h"
#include "home/HomeInputLayer.h"
#include "home/HudLayer.h"
#include "home/LevelUpLayer.h"
#include "home/MapNode.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/SceneRouter.h"
#include "ui/UiServices.h"

UIHomeLayer* UIHomeLayer::currentHomeLayerPointer = nullptr;

namespace {
// The scene is not running yet, so the two are placed by hand: the bonus in front.
constexpr int kDailyBonusZ = DialogLayer::kFrontZ;
constexpr int kLevelUpZ = kDailyBonusZ - 1;

GameData* record() { return DataManager::sharedDataManager()->getMyData(); }
}  // namespace

eng::Scene* UIHomeLayer::scene(int index) {
    eng::Scene* scene = eng::Scene::create();
    UIHomeLayer* layer = createWithIndex(index);
    if (!scene || !layer) return scene;
    scene->addChild(layer);

    GameData* data = record();
    // The HUD was built in createWithIndex, before the name was set, so it has to be updated
    // afterwards.
    if (data->getUserName().empty()) {
        data->setUserName("BingoPlayer");
        DataManager::sharedDataManager()->saveDatas();
        layer->getHudLayer()->updateHud();
    }
    if (layer->pendingLevelUp_) {
        if (LevelUpLayer* levelUp = LevelUpLayer::create()) {
            levelUp->setDelegate(layer->getHudLayer());
            scene->addChild(levelUp, kLevelUpZ);
        }
    }
    if (layer->pendingBonus_) {
        if (DailyBonusLayer* bonus = layer->getHudLayer()->makeBonusLayer()) scene->addChild(bonus, kDailyBonusZ);
        layer->pendingBonus_ = false;
    }
    return scene;
}

UIHomeLayer* UIHomeLayer::createWithIndex(int index) {
    auto* l = new (std::nothrow) UIHomeLayer();
    return eng::finishCreate(l, l && l->initWithIndex(index));
}

UIHomeLayer::~UIHomeLayer() {
    if (currentHomeLayerPointer == this) currentHomeLayerPointer = nullptr;
    // A dialog of this scene may still hold the HUD for a moment.
    if (HudLayer_) HudLayer_->setDelegate(nullptr);
}

bool UIHomeLayer::initWithIndex(int index) {
    if (!Layer::init()) return false;
    UiServices::get().playBackgroundMusicHome();
    // Cleared before the HUD is made, so that a need2ShowBonus call arriving while it is built is
    // kept for scene().
    pendingBonus_ = false;
    MapNodeArr_.clear();

    HudLayer* hud = HudLayer::create(this);
    if (!hud) return false;
    setHudLayer(hud);
    addChild(hud, 2);

    eng::Director* director = eng::Director::getInstance();
    const eng::Size win = director->getWinSize();
    eng::Node* container = eng::Node::create();
    float width = 0;
    for (int page = 0; page < MapNode::kPageCount; ++page) {
        MapNode* node = MapNode::createWithIndex(hud, page);
        if (!node) return false;
        // Pages are laid edge to edge from the left: if they are 1000 wide they start at 0, 1000,
        // 2000 and 3000, and width ends as the map's full 4000.
        node->setAnchorPoint({0, 0.5f});
        node->setPosition(width, win.height / 2);
        container->addChild(node);
        MapNodeArr_.emplace_back(node);
        width += node->getContentSize().width;
    }
    mapView_ = eng::ScrollView::create(win, container);
    if (!mapView_) return false;
    mapView_->setDelegate(this);
    mapView_->setDirection(eng::ScrollView::Direction::Horizontal);
    // The city buttons sit in menus served after the map: they must still see the touch.
    mapView_->setSwallowsTouches(false);
    mapView_->setContentSize({width, win.height});
    addChild(mapView_, 1);
    homeInput_ = HomeInputLayer::create(this);
    if (!homeInput_) return false;
    addChild(homeInput_);

    // The city just played, so the player never has to look for it; a first start shows
    // the first city, which is always open.
    GameTheme* played = record()->getThemeByIndex(index + 1);
    // The index counts from zero, themes and cities from one: index 2 shows city 3.
    showCity(played && !played->getIsLocked() ? index + 1 : 1);

    pendingLevelUp_ = record()->checkForLevelUp();
    return true;
}

void UIHomeLayer::showCity(int cityIndex) {
    if (!mapView_) return;
    for (const auto& page : MapNodeArr_) {
        ScaleSpriteMenuItem* button = page->getCityButton(cityIndex);
        if (!button) continue;
        // Container coordinates make the result independent of the current scroll. With a view of
        // 1000 and a map of 4000, a button at 2600 gives 500 - 2600 = -2100; one at 200 gives 300,
        // clamped to 0; one at 3900 gives -3400, clamped to -3000.
        const eng::Vec2 at = mapView_->getContainer()->convertToNodeSpace(button->convertToWorldSpaceAR({0, 0}));
        const float view = mapView_->getViewSize().width;
        const float lowest = std::min(0.0f, view - mapView_->getContainerSize().width);
        mapView_->setContentOffset({std::clamp(view / 2 - at.x, lowest, 0.0f), 0}, false);
        return;
    }
}

void UIHomeLayer::setHudLayer(HudLayer* hud) { HudLayer_ = hud; }

void UIHomeLayer::onEnter() {
    Layer::onEnter();
    currentHomeLayerPointer = this;
}

void UIHomeLayer::onExit() {
    // Another home layer may have entered before this one leaves; clearing without the check would
    // wipe its pointer.
    if (currentHomeLayerPointer == this) currentHomeLayerPointer = nullptr;
    Layer::onExit();
}

void UIHomeLayer::need2ShowBonus() { pendingBonus_ = true; }

void UIHomeLayer::enterGameWithIndex(int index) {
    GameTheme* theme = record()->getThemeByIndex(index);
    // leaving_ stays set once a round is asked for, so a second press does not route twice. This
    // index already counts from one, unlike initWithIndex's.
    if (!theme || theme->getIsLocked() || leaving_) return;
    leaving_ = true;
    SceneRouter::get().goToRound(theme);
}

void UIHomeLayer::updateScrollView() {
    for (const auto& page : MapNodeArr_) page->reload();
}

void UIHomeLayer::scrollViewDidScroll(eng::ScrollView* view) {
    if (view != mapView_) return;
    const float x = view->getContentOffset().x;
    const float contentWidth = view->getContainerSize().width;
    const float viewWidth = view->getViewSize().width;
    // Both tests are strict, so an offset exactly at an end is left alone and a correction does
    // not call for another.
    if (x > 0) {
        view->setContentOffset({0, 0}, false);
    } else if (-x > contentWidth - viewWidth) {
        view->setContentOffset({viewWidth - contentWidth, 0}, false);
    }
}

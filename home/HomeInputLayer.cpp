/*
 * Turns key and controller actions into a focused city on the home map. An event becomes an
 * InputAction, perform changes city_ or presses the button, and placeRing then finds that city's
 * button among the map pages, puts the ring around it and has the scroll view slide if needed.
 * city_ alone holds the focus: the button is looked up again when it is needed, not stored.
 */
#include "home/HomeInputLayer.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Menu.h"
#include "engine/widgets/ScrollView.h"
#include "home/MapNode.h"
#include "home/UIHomeLayer.h"
#include "ui/FocusRing.h"
#include "ui/InputActionMap.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {
// Over the city's picture, under its star badge.
constexpr int kRingZ = 5;
constexpr float kMargin = 2;
// How close to the edge of the view a city may stand before the map slides.
constexpr float kEdge = 40;

GameData* record() { return DataManager::sharedDataManager()->getMyData(); }

// Gives the highest open index, not the length of an unbroken run: with 1, 2 and 5 open the result
// is 5. With none open it falls back to 1.
int newestOpenCity() {
    int newest = 1;
    for (int i = 1; i <= GameData::kThemeCount; ++i) {
        GameTheme* theme = record()->getThemeByIndex(i);
        if (theme && !theme->getIsLocked()) newest = i;
    }
    return newest;
}
}  // namespace

HomeInputLayer* HomeInputLayer::create(UIHomeLayer* home) {
    auto* l = new (std::nothrow) HomeInputLayer();
    return eng::finishCreate(l, l && l->initWithHome(home));
}

bool HomeInputLayer::initWithHome(UIHomeLayer* home) {
    if (!home || !initWithRing({1, 1})) return false;
    home_ = home;
    return true;
}

bool HomeInputLayer::onInputEvent(const eng::InputEvent& event) {
    if (event.isBroadcast()) return false;
    return perform(InputActionMap::actionFor(event));
}

bool HomeInputLayer::perform(InputAction action) {
    const bool back = action == InputAction::Left || action == InputAction::Up;
    const bool on = action == InputAction::Right || action == InputAction::Down;
    if (!back && !on && action != InputAction::Confirm) return false;
    if (!shown_) {
        // Set before the ring is shown, since placing the ring reads city_ to find the button.
        city_ = newestOpenCity();
        showRing();
        return true;
    }
    if (action == InputAction::Confirm) {
        eng::Menu::press(getFocusButton());
        return true;
    }
    // Stops at the first and last city instead of wrapping round. Locked cities are stops too.
    city_ = std::clamp(city_ + (on ? 1 : -1), 1, GameData::kThemeCount);
    placeRing();
    return true;
}

ScaleSpriteMenuItem* HomeInputLayer::getFocusButton() const {
    for (const auto& page : home_->getMapNodeArr())
        if (ScaleSpriteMenuItem* b = page->getCityButton(city_)) return b;
    return nullptr;
}

void HomeInputLayer::placeRing() {
    ScaleSpriteMenuItem* button = getFocusButton();
    eng::Node* menu = button ? button->getParent() : nullptr;
    eng::Node* host = menu ? menu->getParent() : nullptr;
    if (!shown_ || !host) return;
    const eng::Size s = button->getContentSize();
    // The margin counts on both sides: a button 100 wide at scale 0.8 gets a ring 84 wide.
    ring_->setRingSize({s.width * button->getScaleX() + 2 * kMargin, s.height * button->getScaleY() + 2 * kMargin});
    // The ring has to share the parent of the button's menu, or it would not move along with that
    // city.
    if (ring_->getParent() != host) {
        ring_->removeFromParentAndCleanup(false);
        host->addChild(ring_, kRingZ);
    }
    ring_->setPosition(host->convertToNodeSpace(button->convertToWorldSpaceAR({0, 0})));
    bringIntoView();
}

// Slides the map so the city with the ring stands whole in the view, in the middle when
// it had to move at all.
void HomeInputLayer::bringIntoView() {
    eng::ScrollView* map = home_->getMapView();
    if (!map || !ring_->getParent()) return;
    const eng::Vec2 at = map->convertToNodeSpace(ring_->convertToWorldSpaceAR({0, 0}));
    const float half = ring_->getContentSize().width / 2;
    const float view = map->getViewSize().width;
    if (at.x - half >= kEdge && at.x + half <= view - kEdge) return;
    const float lowest = std::min(0.0f, view - map->getContainerSize().width);
    // Shifts the offset by the ring's distance from the middle. In a view 480 wide, a ring at 450
    // with the offset at -100 gives -100 + 240 - 450 = -310, which brings it to 240. The clamp
    // keeps the map from sliding past either end, so a city near an end may stay off the middle.
    const float x = std::clamp(map->getContentOffset().x + view / 2 - at.x, lowest, 0.0f);
    map->setContentOffsetInDuration({x, map->getContentOffset().y}, kScrollSeconds);
}

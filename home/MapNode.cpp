/*
 * Builds one page of the city map and keeps its look in step with the player's progress. The table
 * of places drives everything: initWithIndex makes a button and a star badge for each city of its
 * page, and a button's tag, the base plus the city index, leads a touch back to its city. Locks
 * are read from the player record both when drawing and when touched. reload must be called after
 * progress changes to recolour the buttons and refresh the badges.
 */
#include "home/MapNode.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "home/HudLayer.h"
#include "home/MapCityLayer.h"
#include "home/MapStarNode.h"
#include "ui/MenuEx.h"
#include "ui/PromptLayer.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

// One row per city. The index ties the row to its theme and, through the tag, to its button, so it
// must be unique in the table.
struct CityPlace {
    int page;
    const char* image;
    int index;
    eng::Vec2 position;    // fraction of the unscaled page background
    eng::Vec2 starOffset;  // from the city button
};

// Each star badge sits under its city, whole on the page, clear of the city's picture and
// of the HUD buttons at the end of the map; Grand Canyon's stands to its right, since
// Dublin lies under it.
constexpr CityPlace kCities[] = {
    {1, "VEGAS.png", 1, {0.182f, 0.66f}, {0, -110}},    {1, "swiss.png", 2, {0.49f, 0.3f}, {0, -74}},
    {1, "montreal.png", 3, {0.81f, 0.57f}, {10, -100}}, {2, "maldives.png", 4, {0.27f, 0.35f}, {0, -74}},
    {2, "sydney.png", 5, {0.53f, 0.58f}, {20, -100}},   {2, "shanghai.png", 6, {0.81f, 0.35f}, {0, -74}},
    {3, "rome.png", 7, {0.2f, 0.43f}, {-10, -80}},      {3, "grand_canyon.png", 8, {0.48f, 0.71f}, {112, 0}},
    {3, "dublin.png", 9, {0.48f, 0.32f}, {10, -80}},    {3, "madagascar.png", 10, {0.82f, 0.35f}, {-50, -80}},
};

// Finds a city's row from its button tag, or null for a tag that matches no row. The result points
// into the constant table and stays valid.
const CityPlace* placeOf(int tag) {
    for (const CityPlace& c : kCities) {
        if (MapNode::kCityTagBase + c.index == tag) return &c;
    }
    return nullptr;
}

GameData* record() { return DataManager::sharedDataManager()->getMyData(); }

}  // namespace

MapNode* MapNode::createWithIndex(HudLayer* hud, int page) {
    auto* n = new (std::nothrow) MapNode();
    return eng::finishCreate(n, n && n->initWithIndex(hud, page));
}

void MapNode::setCurHud(HudLayer* hud) { CurHud_ = hud; }

bool MapNode::initWithIndex(HudLayer* hud, int page) {
    if (!Node::init()) return false;
    setCurHud(hud);
    page_ = page;
    char name[32];
    std::snprintf(name, sizeof name, "MapNodeBg_%d.png", page);
    background_ = eng::Sprite::createWithName(name);
    if (!background_) {
        eng::log("MapNode: no background \"%s\"", name);
        return false;
    }
    backgroundSize_ = background_->getContentSize();
    // Fits the page to the visible height: a picture 640 high in a view of 320 gets 0.5. A height
    // of zero would divide by zero, so it keeps scale 1.
    const float scale = backgroundSize_.height > 0
                            ? eng::Director::getInstance()->getVisibleSize().height / backgroundSize_.height
                            : 1.0f;
    background_->setScale(scale);
    background_->setAnchorPoint({0, 0});
    background_->setPosition(0, 0);
    addChild(background_);
    // The scaled size, so that whoever lays out the pages gets the width the page really covers.
    // backgroundSize_ stays unscaled for placing the cities.
    setContentSize(backgroundSize_ * scale);

    // Page 2, for example, gets cities 4, 5 and 6. A city whose button cannot be made is skipped
    // and the page still succeeds.
    for (const CityPlace& c : kCities) {
        if (c.page == page) createCityBtn(c.image, kCityTagBase + c.index);
    }
    return true;
}

void MapNode::createCityBtn(const std::string& image, int tag) {
    const CityPlace* place = placeOf(tag);
    // A missing theme does not stop the button: it is drawn in colour and gets no star badge.
    GameTheme* theme = place ? record()->getThemeByIndex(place->index) : nullptr;
    eng::Sprite* pictures[3] = {eng::Sprite::createWithName(image), eng::Sprite::createWithName(image),
                                eng::Sprite::createWithName(image)};
    if (!place || !pictures[0] || !pictures[1] || !pictures[2]) {
        eng::log("MapNode: cannot make the city button \"%s\"", image.c_str());
        return;
    }
    if (theme && theme->getIsLocked()) {
        // All three states are greyed, or a locked city would turn to colour while pressed.
        for (eng::Sprite* p : pictures) p->setGrey(true);
    }
    ScaleSpriteMenuItem* button = ScaleSpriteMenuItem::create(pictures[0], pictures[1], pictures[2], this,
                                                              menu_selector(MapNode::onTouchCity), nullptr, nullptr);
    button->setTag(tag);
    button->setPosition(0, 0);

    // A node at the city's spot holds both the menu and the badge, so the badge's offset counts
    // from the button's centre. As a child of the background it is scaled with it, which is why
    // unscaled sizes are used here.
    eng::Node* city = eng::Node::create();
    city->setPosition(backgroundSize_.width * place->position.x, backgroundSize_.height * place->position.y);
    background_->addChild(city);
    MenuEx* menu = MenuEx::create();
    menu->addChild(button);
    menu->setPosition(0, 0);
    city->addChild(menu);
    lastButton_ = button;

    if (theme && place->index <= GameData::kThemeCount) {
        if (MapStarNode* star = MapStarNode::createWithTheme(theme)) {
            star->setPosition(place->starOffset);
            city->addChild(star, 1);
            // Collected so that reload can refresh each badge without searching the page for it.
            StarNodeArr_.emplace_back(star);
        }
    }
}

std::string MapNode::lockedText(int cityIndex) {
    // Cities open by stars: one star in a city opens the next one.
    GameTheme* theme = record()->getThemeByIndex(cityIndex);
    // For city 3 this is theme 2, whose name goes into the message. Without a theme before it, the
    // general wording is used.
    GameTheme* previous = theme ? record()->getThemeByIndex(theme->getThemeIndex() - 1) : nullptr;
    if (!previous) return "This city is locked. You must get 1 star in previous city!";
    char text[128];
    // snprintf cuts the text to fit the buffer, so a very long city name shortens the message
    // instead of overrunning it.
    std::snprintf(text, sizeof text, "This city is locked. You must get 1 star in %s!",
                  previous->getThemeName().c_str());
    return text;
}

void MapNode::onTouchCity(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // Undoes the tag given in initWithIndex: base + 4 becomes city 4.
    const int index = button->getTag() - kCityTagBase;
    if (button->getTag() > kCityTagBase + GameData::kThemeCount) return;
    GameTheme* theme = record()->getThemeByIndex(index);
    if (!theme) return;
    // The lock is read at the moment of the touch, so a city opened since the page was drawn can
    // be entered even before reload runs.
    if (theme->getIsLocked()) {
        if (PromptLayer* prompt = PromptLayer::create(lockedText(index))) prompt->showTheDialog();
        return;
    }
    if (MapCityLayer* dialog = MapCityLayer::create(getCurHud(), index)) dialog->showTheDialog();
}

void MapNode::reload() {
    for (const auto& star : StarNodeArr_) star->reload();
    // The buttons turn from grey to colour when their city opens.
    for (const CityPlace& c : kCities) {
        // The table covers the whole map, while this page has buttons only for its own cities.
        if (c.page != page_) continue;
        ScaleSpriteMenuItem* button = getCityButton(c.index);
        GameTheme* theme = record()->getThemeByIndex(c.index);
        if (!button || !theme) continue;
        for (eng::Node* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
            // Sets the grey both ways from the current lock, so the call can be repeated without
            // harm.
            if (auto* sprite = dynamic_cast<eng::Sprite*>(image)) sprite->setGrey(theme->getIsLocked());
        }
    }
}

// Walks down the tree createCityBtn builds: background, city node, menu, then the button by its
// tag. The star badge is also a child of the city node and gets searched too; the cast turns a
// match of another type into null. A city of another page gives null, as city 5 does on page 1.
ScaleSpriteMenuItem* MapNode::getCityButton(int cityIndex) const {
    if (!background_) return nullptr;
    for (eng::Node* city : background_->getChildren()) {
        for (eng::Node* menu : city->getChildren()) {
            if (eng::Node* b = menu->getChildByTag(kCityTagBase + cityIndex))
                return dynamic_cast<ScaleSpriteMenuItem*>(b);
        }
    }
    return nullptr;
}

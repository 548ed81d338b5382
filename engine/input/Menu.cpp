/*
 * Turns one touch at a time into selecting and activating a child MenuItem. onTouchBegan claims
 * the touch and moves the state from Waiting to TrackingTouch, onTouchMoved shifts the selection
 * as the finger travels, and an end, a cancel or leaving the scene returns the state to Waiting.
 * press() makes the same item calls without a touch, and the align methods place the children
 * about the menu's origin.
 */
#include "engine/input/Menu.h"

#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"

namespace eng {

namespace {
constexpr float kDefaultPadding = 5;
}  // namespace

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new (std::nothrow) Menu();
    return finishCreate(m, m && m->initWithArray(items));
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setPosition(0, 0);
    setCascadeOpacityEnabled(true);
    enabled_ = true;
    state_ = State::Waiting;
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    return true;
}

bool Menu::isShownWithAncestors() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    // The walk from the back reaches the topmost child first only once the children are sorted. A
    // hidden or disabled item is passed over and does not shield one beneath it.
    sortAllChildren();
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::canPress(const MenuItem* item) {
    auto* menu = item ? dynamic_cast<const Menu*>(item->getParent()) : nullptr;
    return menu && menu->isRunning() && menu->enabled_ && menu->state_ == State::Waiting &&
           menu->isShownWithAncestors() && item->isVisible() && item->isEnabled();
}

bool Menu::press(MenuItem* item) {
    if (!canPress(item)) return false;
    // The item must outlive all three calls, even if one of them takes it out of the menu.
    RefPtr<MenuItem> keep(item);
    item->selected();
    item->unselected();
    item->activate();
    return true;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (state_ != State::Waiting || !enabled_ || !isShownWithAncestors()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    state_ = State::TrackingTouch;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // A null item is stored too: the touch stays tracked, so sliding back onto an item selects it.
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    // State and selection are cleared before the handler runs, so a handler that calls press() on
    // this menu finds it Waiting; the local reference keeps the item alive meanwhile.
    state_ = State::Waiting;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    bool under = itemForTouch(touch) == item.get();
    item->unselected();
    // A menu disabled during the touch still unselects the item but does not activate it.
    if (under && enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    state_ = State::Waiting;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (item) item->unselected();
}

void Menu::onExit() {
    // The touch in flight will never end here: let the item go back to normal.
    if (state_ == State::TrackingTouch) {
        state_ = State::Waiting;
        RefPtr<MenuItem> item = std::move(selectedItem_);
        if (item) item->unselected();
    }
    Layer::onExit();
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    sortAllChildren();
    // Starting at -padding cancels the gap added after the last item. Heights 20 and 30 with
    // padding 5 give 55, so y starts at 27.5 and the items are centred at 17.5 and -12.5.
    float height = -padding;
    for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    sortAllChildren();
    float width = -padding;
    for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    // Widths 40 and 60 with padding 10 give 110, so x starts at -55 and the centres fall at -35
    // and 25.
    float x = -width / 2;
    for (Node* c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace eng

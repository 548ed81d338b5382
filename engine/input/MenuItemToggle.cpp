/*
 * Cycles a button through sub items that items_ keeps alive, making one of them at a time its
 * child. The creators run initWithItems, which fills the list and shows the first item. Later
 * swaps go through setSelectedIndex, which activate calls before the base class, so a handler sees
 * the new index.
 */
#include "engine/input/MenuItemToggle.h"

#include "engine/core/Log.h"

namespace eng {

MenuItemToggle* MenuItemToggle::create(Ref* target, SEL_MenuHandler selector, std::initializer_list<MenuItem*> items) {
    auto* t = new (std::nothrow) MenuItemToggle();
    bool ok = t && t->initWithItems(std::vector<MenuItem*>(items), nullptr);
    if (ok) t->setTarget(target, selector);
    return finishCreate(t, ok);
}

MenuItemToggle* MenuItemToggle::createWithCallback(std::function<void(Ref*)> callback,
                                                   std::initializer_list<MenuItem*> items) {
    auto* t = new (std::nothrow) MenuItemToggle();
    return finishCreate(t, t && t->initWithItems(std::vector<MenuItem*>(items), std::move(callback)));
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    auto* t = new (std::nothrow) MenuItemToggle();
    return finishCreate(t, t && t->initWithItems({item}, nullptr));
}

bool MenuItemToggle::initWithItems(const std::vector<MenuItem*>& items, std::function<void(Ref*)> callback) {
    if (!initWithCallback(std::move(callback))) return false;
    for (MenuItem* i : items) addSubItem(i);
    if (items_.empty()) {
        log("MenuItemToggle: no sub items given");
        return false;
    }
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    items_.emplace_back(item);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return selectedIndex_ < items_.size() ? items_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    // The first call with 0 gets through, although the index is unchanged, because shown_ is still
    // null.
    if (index >= items_.size() || (index == selectedIndex_ && shown_)) return;
    selectedIndex_ = index;
    // The old item survives removal because items_ still holds it.
    if (shown_) removeChild(shown_, false);
    shown_ = items_[index].get();
    if (shown_->getParent()) shown_->removeFromParentAndCleanup(false);
    addChild(shown_);
    const Size& s = shown_->getContentSize();
    // The button takes the item's size, so an 80 by 40 item is placed at (40, 20).
    setContentSize(s);
    shown_->setPosition(s.width / 2, s.height / 2);
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // With two items, index 1 wraps to (1 + 1) % 2 = 0. The list must not be empty, and
    // initWithItems fails if it is.
    setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = selectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = selectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are switched as well, since a swap does not update them.
    for (auto& i : items_) i->setEnabled(enabled);
}

}  // namespace eng

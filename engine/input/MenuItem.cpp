/*
 * Keeps a button's handler, its enabled and selected flags, and its touch rectangle. Both handler
 * forms initialise through initWithCallback(), which resets the flags and replaces the callback.
 * activate() then runs a single handler, passing the item itself. The flags are independent:
 * disabling an item does not unselect it.
 */
#include "engine/input/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* item = new (std::nothrow) MenuItem();
    return finishCreate(item, item && item->initWithTarget(target, selector));
}

MenuItem* MenuItem::create(std::function<void(Ref*)> callback) {
    auto* item = new (std::nothrow) MenuItem();
    return finishCreate(item, item && item->initWithCallback(std::move(callback)));
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    if (!initWithCallback(nullptr)) return false;
    setTarget(target, selector);
    return true;
}

bool MenuItem::initWithCallback(std::function<void(Ref*)> callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    return true;
}

// Leaves callback_ in place, and activate() tries that first, so the target is called only while
// no callback is set.
void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    target_ = target;
    selector_ = selector;
}

void MenuItem::setCallback(std::function<void(Ref*)> callback) { callback_ = std::move(callback); }

void MenuItem::activate() {
    if (!enabled_) return;
    // The handler may remove this item (closing its dialog); keep it alive until it returns.
    RefPtr<MenuItem> keep(this);
    if (callback_) {
        // The handler may call setCallback() on this item; running a copy keeps the callable alive
        // until it returns.
        auto cb = callback_;
        cb(this);
    } else if (target_ && selector_) {
        (target_->*selector_)(this);
    }
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const {
    const Size& s = getContentSize();
    const Vec2& a = getAnchorPoint();
    // With size 100 by 40, anchor 0.5, position (200, 100) and a reach of 10 on each side, this
    // gives origin (140, 70) and size 120 by 60.
    return {getPositionX() - s.width * a.x - reachLeft_, getPositionY() - s.height * a.y - reachBottom_,
            s.width + reachLeft_ + reachRight_, s.height + reachBottom_ + reachTop_};
}

void MenuItem::setTouchReach(float left, float right, float bottom, float top) {
    reachLeft_ = left;
    reachRight_ = right;
    reachBottom_ = bottom;
    reachTop_ = top;
}

}  // namespace eng

/*
 * Adds a drag test to the base menu's touch handling. A claimed press stores its start point, a
 * move beyond the limit cancels it, and beTouched_ then keeps later moves, the end and a further
 * cancel from reaching the base menu.
 */
#include "ui/MenuEx.h"

#include <cstdlib>

#include "engine/input/Touch.h"

bool MenuEx::init() {
    if (!Menu::init()) return false;
    setTouchPriority(1);
    return true;
}

bool MenuEx::onTouchBegan(eng::Touch* touch) {
    bool claimed = Menu::onTouchBegan(touch);
    if (claimed) {
        beTouched_ = true;
        eng::Vec2 p = touch->getLocation();
        beganX_ = static_cast<int>(p.x);
        beganY_ = static_cast<int>(p.y);
    }
    return claimed;
}

void MenuEx::onTouchMoved(eng::Touch* touch) {
    if (!beTouched_) return;
    // Whole points on both ends, so where inside a point the finger landed does not matter.
    eng::Vec2 p = touch->getLocation();
    int dx = static_cast<int>(p.x) - beganX_;
    int dy = static_cast<int>(p.y) - beganY_;
    // The comparison is strict: for a press begun at x = 100, x = 110 still counts and 111
    // cancels.
    if (std::abs(dx) > kCancelDistance || std::abs(dy) > kCancelDistance) {
        Menu::onTouchCancelled(touch);
        beTouched_ = false;
    }
}

void MenuEx::onTouchEnded(eng::Touch* touch) {
    if (!beTouched_) return;
    beTouched_ = false;
    Menu::onTouchEnded(touch);
}

void MenuEx::onTouchCancelled(eng::Touch* touch) {
    if (!beTouched_) return;
    Menu::onTouchCancelled(touch);
    beTouched_ = false;
}

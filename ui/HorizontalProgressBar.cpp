/*
 * Sets up a bar that fills sideways and moves an optional pointer sprite with the fill, which
 * setPercentage places, shows or hides.
 */
#include "ui/HorizontalProgressBar.h"

HorizontalProgressBar* HorizontalProgressBar::create(eng::Sprite* bar, eng::Sprite* pointer) {
    auto* b = new (std::nothrow) HorizontalProgressBar();
    return eng::finishCreate(b, b && b->initWithSprites(bar, pointer));
}

bool HorizontalProgressBar::initWithSprites(eng::Sprite* bar, eng::Sprite* pointer) {
    if (!initWithSprite(bar)) return false;
    state_ = kProgressStateNoPointer;
    if (pointer) {
        state_ = kProgressStatePointer;
        setPointerSprite(pointer);
        pointer->setAnchorPoint({0.5f, 0.5f});
        pointer->setPosition(0, getContentSize().height / 2);
        addChild(pointer);
    }
    // Midpoint x = 0 with a change rate in x alone makes the bar grow from its left edge at full
    // height.
    setType(Type::Bar);
    setMidpoint({0, 0});
    setBarChangeRate({1, 0});
    setPercentage(0);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void HorizontalProgressBar::setPercentage(float percentage) {
    ProgressTimer::setPercentage(percentage);
    if (!pointerSprite_) return;
    // Read back so that the pointer follows the value the base class stored. At 25 percent of a
    // 200 wide bar it sits at x = 50.
    float p = getPercentage();
    pointerSprite_->setVisible(state_ == kProgressStatePointer && p != 0 && p != 100);
    const eng::Size& size = getContentSize();
    pointerSprite_->setPosition(size.width * p / 100, size.height / 2);
}

#pragma once
#include "engine/input/Menu.h"

// A menu for buttons on scrolling content. It takes touches at priority 1, after a scroll
// view or dialog at 0, and gives the touch up as soon as the finger strays more than 10
// points along either axis, so a drag scrolls instead of pressing a button.
class MenuEx : public eng::Menu {
public:
    ENG_CREATE_FUNC(MenuEx)
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    virtual bool getBeTouched() const { return beTouched_; }
    virtual void setBeTouched(bool v) { beTouched_ = v; }

    // How far (points, per axis) the finger may move before the press is cancelled.
    static constexpr int kCancelDistance = 10;

protected:
    MenuEx() = default;

private:
    bool beTouched_ = false;
    int beganX_ = 0;
    int beganY_ = 0;
};

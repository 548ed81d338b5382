/*
 * Exercises a menu that drops a press once the finger slides too far, and a button that shrinks
 * while held. The fixture puts one item at kButton in a menu on the running scene and counts its
 * activations in presses_. The slide tests send touches through that menu, while the button tests
 * build their own items and read back scale, colour and callbacks after stepping time.
 */
#include "ui/MenuEx.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/MenuItemSprite.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "unit/ui/UiTestSupport.h"

namespace {

class MenuExTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene_ = eng::Scene::create();
        runScene(scene_);
        presses_ = Presses::create();
        auto* item = eng::MenuItemSprite::create(picture("UIButton_Green.png"), nullptr, nullptr, presses_.get(),
                                                 menu_selector(Presses::press));
        item->setPosition(kButton);
        menu_ = MenuEx::create();
        menu_->addChild(item);
        item_ = item;
        scene_->addChild(menu_);
    }
    static constexpr eng::Vec2 kButton{284, 160};
    eng::Scene* scene_ = nullptr;
    MenuEx* menu_ = nullptr;
    eng::MenuItem* item_ = nullptr;
    // Not part of the scene tree, so the fixture holds its own reference for as long as the item
    // may call it.
    eng::RefPtr<Presses> presses_;
};

// The limit applies to each axis alone and 10 itself is allowed: (10, -10) still activates,
// although its straight-line length is about 14.1, while (11, 0) cancels.
TEST_F(MenuExTest, SlideOfMoreThanTenPointsOnEitherAxisCancelsThePress) {
    struct Case {
        eng::Vec2 slide;
        bool activates;
    } cases[] = {
        {{11, 0}, false}, {{-11, 0}, false}, {{0, 11}, false}, {{0, -11}, false},
        {{10, 0}, true},  {{-10, 0}, true},  {{0, 10}, true},  {{10, -10}, true},
    };
    for (const Case& c : cases) {
        presses_->count = 0;
        touchDown(0, kButton);
        EXPECT_TRUE(item_->isSelected());
        touchMove(0, kButton + c.slide);
        // The cancel shows during the move, before the finger lifts, as the loss of the selected
        // state.
        EXPECT_EQ(item_->isSelected(), c.activates) << c.slide.x << "," << c.slide.y;
        touchUp(0, kButton + c.slide);
        EXPECT_EQ(presses_->count, c.activates ? 1 : 0) << c.slide.x << "," << c.slide.y;
        // The touched flag has to be clear after a cancelled press as well as after a completed
        // one, or it would carry over into the next case.
        EXPECT_FALSE(menu_->getBeTouched());
    }
}

// A cancel lasts until the finger lifts: the 30 point slide ends the press, and returning to the
// exact starting point does not select the item again.
TEST_F(MenuExTest, SlidingBackAfterACancelDoesNotRevivePress) {
    touchDown(0, kButton);
    touchMove(0, kButton + eng::Vec2(30, 0));
    touchMove(0, kButton);
    touchUp(0, kButton);
    EXPECT_EQ(presses_->count, 0);
}

// Lower numbers are served earlier, so 1 places the menu behind a scroll view at 0.
TEST_F(MenuExTest, ScrollViewAtPriorityZeroSeesTheTouchFirst) { EXPECT_EQ(menu_->getTouchPriority(), 1); }

// The pressed scale must come from the resting 0.8, giving 0.95 * 0.8 = 0.76. Taking it from the
// scale in mid-animation, somewhere below 0.8, would end under 0.76 and then release to less than
// 0.8.
TEST_F(MenuExTest, ScaleButtonPressedTwiceQuicklyNeverShrinksCumulatively) {
    Presses* p = Presses::create();
    eng::RefPtr<Presses> keep(p);
    auto* button = ScaleSpriteMenuItem::create(picture("UIButton_Green.png"), picture("UIButton_Green.png"), nullptr, p,
                                               menu_selector(Presses::press), menu_selector(Presses::pressed),
                                               menu_selector(Presses::released));
    button->setScale(0.8f);
    button->setPosition(100, 100);
    auto* menu = MenuEx::create();
    menu->addChild(button);
    scene_->addChild(menu);

    touchDown(0, {100, 100});
    step(0.05);
    touchUp(0, {100, 100});
    step(0.03);  // the release animation is still running
    touchDown(0, {100, 100});
    step(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 0.95f * 0.8f);
    touchUp(0, {100, 100});
    step(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    EXPECT_EQ(p->count, 2);
    EXPECT_EQ(p->events, (std::vector<std::string>{"press", "release", "press", "release"}));
}

// The number of arguments picks the form: passing nullptr for the two extra callbacks still
// selects the long one, which leaves the picture white.
TEST_F(MenuExTest, ScaleButtonGreysItsPressedPictureOnlyInTheShortForm) {
    eng::Sprite* pressedA = picture("UIButton_Green.png");
    ScaleSpriteMenuItem::create(picture("UIButton_Green.png"), pressedA, nullptr, nullptr, nullptr);
    EXPECT_EQ(pressedA->getColor(), (eng::Color3B{180, 180, 180}));
    eng::Sprite* pressedB = picture("UIButton_Green.png");
    ScaleSpriteMenuItem::create(picture("UIButton_Green.png"), pressedB, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(pressedB->getColor(), eng::Color3B::white());
}

TEST_F(MenuExTest, DisabledScaleButtonNeitherShrinksNorCallsBack) {
    Presses* p = Presses::create();
    eng::RefPtr<Presses> keep(p);
    auto* button = ScaleSpriteMenuItem::create(picture("UIButton_Green.png"), nullptr, nullptr, p,
                                               menu_selector(Presses::press), menu_selector(Presses::pressed), nullptr);
    // This button is never added to a parent, so the reference keeps it alive through the step
    // below.
    eng::RefPtr<ScaleSpriteMenuItem> keepButton(button);
    button->setEnabled(false);
    // Called directly and not through a menu, so the item itself has to refuse when disabled.
    button->selected();
    step(0.2);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_TRUE(p->events.empty());
}

}  // namespace

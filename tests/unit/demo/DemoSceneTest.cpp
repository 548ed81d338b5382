/*
 * Runs the demo scene without a window, sending touches and stepping time by hand, to check its
 * button, the cross-fade between its two pages and its moving sprites. The scene reports through
 * two callbacks, which the fixture records. Touches only have a visible effect on the running
 * scene after a frame has been stepped, so each press is followed by one before anything is
 * checked.
 */
#include "demo/DemoScene.h"

#include <gtest/gtest.h>

#include "engine/core/CrossFadeTransition.h"
#include "engine/core/Director.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "support/HeadlessTest.h"

namespace {

class DemoSceneTest : public HeadlessTest {
protected:
    DemoScene::Content content() {
        DemoScene::Content c;
        c.sheet = "UIOthers.plist";
        c.sprites = {"ThemeBall_1.png", "ThemeBall_2.png", "ThemeBall_3.png", "ThemeBall_4.png", "ThemeBall_5.png"};
        c.button = "UIButton_Green.png";
        c.font = "fonts/AardvarkBold.fnt";
        c.title = "First";
        c.otherTitle = "Second";
        c.buttonText = "Next";
        // Both callbacks hold the fixture's address, so the scenes must not call them after the
        // test has ended.
        c.onShown = [this](int page) { shown.push_back(page); };
        c.onPress = [this] { ++presses; };
        return c;
    }
    // Finds the first direct child that is a menu with something in it and returns that menu's
    // first item. The result is null if there is no such menu or its first child is not a menu
    // item.
    eng::MenuItem* button(eng::Scene* scene) {
        for (eng::Node* child : scene->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child))
                if (!menu->getChildren().empty()) return dynamic_cast<eng::MenuItem*>(menu->getChildren()[0]);
        return nullptr;
    }

    std::vector<int> shown;
    int presses = 0;
};

TEST_F(DemoSceneTest, ButtonPressAndReleaseCrossFadesToTheOtherPage) {
    DemoScene* first = DemoScene::create(content(), 0);
    ASSERT_NE(first, nullptr);
    runScene(first);
    eng::MenuItem* item = button(first);
    ASSERT_NE(item, nullptr) << "the demo scene shows a button";
    eng::Vec2 at = worldCentreOf(item);

    touchDown(0, at);
    EXPECT_TRUE(item->isSelected());
    touchMove(0, at + eng::Vec2(400, 0));
    EXPECT_FALSE(item->isSelected()) << "moving off the button unselects it";
    touchUp(0, at + eng::Vec2(400, 0));
    // A scene change would show after this frame, so checking right after the release would prove
    // nothing.
    stepFrames(1);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), first) << "released off the button: nothing";
    EXPECT_EQ(presses, 0);

    tap(at);
    stepFrames(1);
    EXPECT_EQ(presses, 1);
    auto* fade = dynamic_cast<eng::CrossFadeTransition*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr) << "a release on the button starts the cross-fade";
    // A quarter of a second is enough for the fade to end. The running scene is then the second
    // page itself, no longer the transition.
    step(0.25);
    auto* second = dynamic_cast<DemoScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPage(), 1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1})) << "each page says so once it is fully shown";
}

TEST_F(DemoSceneTest, SpritesKeepHoppingOnTheirActions) {
    DemoScene* scene = DemoScene::create(content(), 0);
    ASSERT_NE(scene, nullptr);
    runScene(scene);
    int running = 0;
    // Counts nodes, not actions: a sprite with several actions adds 1. The five sprites from
    // content() are expected to move, while the title and the button stay still.
    for (eng::Node* child : scene->getChildren()) running += child->numberOfRunningActions() > 0 ? 1 : 0;
    EXPECT_EQ(running, 5);
}

}  // namespace

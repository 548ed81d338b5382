/*
 * Drives the demo scene through real touches and clock steps and checks what the player would see
 * and hear. Each test takes page 0 from the scene factory, runs it, and finds its button by
 * walking the scene's children. Presses go through the touch helpers, and what follows is read
 * from the director's running scene or the audio engine's stats. The page change is a timed
 * cross-fade, so time has to be stepped past it before the second page can be examined.
 */
#include "engine/demo/DemoScene.h"

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/SceneFactory.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CrossFadeTransition.h"
#include "engine/core/Director.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "unit/app/AppTestSupport.h"

namespace {

class DemoSceneTest : public AppTest {
protected:
    // Looks only at direct children of the scene and takes the first entry of the first menu that
    // has one. The result is null when there is no such menu or when that entry is not a menu
    // item, so callers check it before use.
    eng::MenuItem* button(eng::Scene* scene) {
        for (eng::Node* child : scene->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child))
                if (!menu->getChildren().empty()) return dynamic_cast<eng::MenuItem*>(menu->getChildren()[0]);
        return nullptr;
    }
};

TEST_F(DemoSceneTest, ButtonPressAndReleaseCrossFadesToTheOtherPage) {
    auto* first = dynamic_cast<eng::DemoScene*>(SceneFactory::homeScene(0));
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
    stepFrames(1);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), first) << "released off the button: nothing";

    tap(at);
    stepFrames(1);
    // While the fade runs, the transition itself is the running scene; the second page takes its
    // place only once the fade's time has been stepped through.
    auto* fade = dynamic_cast<eng::CrossFadeTransition*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr) << "a release on the button starts the cross-fade";
    step(0.25);
    auto* second = dynamic_cast<eng::DemoScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPage(), 1);
}

TEST_F(DemoSceneTest, PagesPlayTheirMusicAndTheButtonClicks) {
    auto& audio = eng::AudioEngine::getInstance();
    auto* first = dynamic_cast<eng::DemoScene*>(SceneFactory::homeScene(0));
    ASSERT_NE(first, nullptr);
    runScene(first);
    EXPECT_EQ(audio.getStats().currentMusic, "BgMusic_Home.mp3");
    tap(worldCentreOf(button(first)));
    EXPECT_EQ(audio.getStats().lastEffect, "click.wav");
    step(0.3);
    EXPECT_EQ(audio.getStats().currentMusic, "BgMusic_Game.mp3") << "the second page plays once the fade ends";
}

TEST_F(DemoSceneTest, SpritesKeepHoppingOnTheirActions) {
    auto* scene = dynamic_cast<eng::DemoScene*>(SceneFactory::homeScene(0));
    ASSERT_NE(scene, nullptr);
    runScene(scene);
    int running = 0;
    // Counts children that have at least one running action, not the actions themselves, so a
    // sprite with several still adds one.
    for (eng::Node* child : scene->getChildren()) running += child->numberOfRunningActions() > 0 ? 1 : 0;
    EXPECT_EQ(running, 5);
}

}  // namespace

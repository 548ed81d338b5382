/*
 * Runs the first demo page and reads the audio engine's stats to check its music, the click of its
 * button and the music that follows the tap.
 */
#include "app/SceneFactory.h"

#include <gtest/gtest.h>

#include "demo/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "unit/app/AppTestSupport.h"

namespace {

// Until the round exists, the demo's pages stand in for it, with the game's music and click.
class SceneFactoryTest : public AppTest {
protected:
    eng::MenuItem* button(eng::Scene* scene) {
        // Looks only at the scene's direct children and passes over empty menus; null if no menu
        // has an item.
        for (eng::Node* child : scene->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child))
                if (!menu->getChildren().empty()) return dynamic_cast<eng::MenuItem*>(menu->getChildren()[0]);
        return nullptr;
    }
};

TEST_F(SceneFactoryTest, PagesPlayTheirMusicAndTheButtonClicks) {
    auto& audio = eng::AudioEngine::getInstance();
    auto* first = dynamic_cast<DemoScene*>(SceneFactory::demoScene(0));
    ASSERT_NE(first, nullptr);
    runScene(first);
    EXPECT_EQ(audio.getStats().currentMusic, "BgMusic_Home.mp3");
    tap(worldCentreOf(button(first)));
    EXPECT_EQ(audio.getStats().lastEffect, "click.wav");
    // The music changes only when the fade that the tap started is over, so time must pass first.
    step(0.3);
    EXPECT_EQ(audio.getStats().currentMusic, "BgMusic_Game.mp3") << "the second page plays once the fade ends";
}

}  // namespace

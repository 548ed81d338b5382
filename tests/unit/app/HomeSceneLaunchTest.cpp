// The game's start path: launch into the home scene, leave for a round from a city dialog
// through the transition scene, and come back home the same way.
#include <gtest/gtest.h>

#include <functional>

#include "app/GameApp.h"
#include "app/TransitionScene.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CrossFadeTransition.h"
#include "engine/core/Director.h"
#include "engine/widgets/ScrollView.h"
#include "home/MapCityLayer.h"
#include "home/MapNode.h"
#include "home/UIHomeLayer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/SceneRouter.h"
#include "unit/app/AppTestSupport.h"

namespace {

// Drives a launch, a trip out to a round and the return home with stepped frames and simulated
// taps, checking which scene runs after each stage. The Director is the shared state: running()
// asks it afresh at every call, because a cross-fade is itself the running scene while it lasts.
// find() then picks a layer out of that scene's tree by type. The steps build on each other, so
// each wait has to outlast the stage before it.
class HomeSceneLaunchTest : public AppTest {
protected:
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    template <class T>
    static T* find(eng::Node* root) {
        // Tests the node itself, then its children depth first, so the first match in tree order
        // wins. The root must not be null, since its children are read when the cast fails.
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (eng::Node* c : root->getChildren()) {
            if (T* t = find<T>(c)) return t;
        }
        return nullptr;
    }
};

TEST_F(HomeSceneLaunchTest, GameStartsInTheHomeScene) {
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(1);
    UIHomeLayer* home = find<UIHomeLayer>(running());
    ASSERT_NE(home, nullptr) << "the first scene is the home scene, not the demo";
    EXPECT_EQ(UIHomeLayer::currentHomeLayerPointer, home);
    EXPECT_EQ(eng::AudioEngine::getInstance().getStats().currentMusic, "BgMusic_Home.mp3");
}

TEST_F(HomeSceneLaunchTest, PlayInACityDialogCrossFadesToTheTransitionSceneAndBackHome) {
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    stepFrames(1);
    UIHomeLayer* home = find<UIHomeLayer>(running());
    ASSERT_NE(home, nullptr);
    // Las Vegas is on the second page: scroll there and tap it, as a player would.
    home->getMapView()->setContentOffset({-568, 0});
    stepFrames(1);
    ASSERT_TRUE(tapNode(home->getMapNodeArr()[1]->getCityButton(1)));
    step(0.3);
    MapCityLayer* dialog = find<MapCityLayer>(running());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tapNode(dialog->getPlayItem()));
    stepFrames(1);

    // During the fade the loading scene is not the running one yet, so it is reached through the
    // transition's incoming scene.
    auto* fade = dynamic_cast<eng::CrossFadeTransition*>(running());
    ASSERT_NE(fade, nullptr) << "a 0.2 s cross-fade";
    auto* loading = dynamic_cast<TransitionScene*>(fade->getInScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getType(), kTransitionToGame);
    ASSERT_NE(loading->getCurTheme(), nullptr);
    EXPECT_EQ(loading->getCurTheme()->getThemeIndex(), 1);
    step(0.22);
    EXPECT_EQ(running(), loading);
    EXPECT_EQ(UIHomeLayer::currentHomeLayerPointer, nullptr) << "the home scene has gone";
    step(0.1);
    EXPECT_NE(running(), loading) << "the round's scene follows 0.05 s later";

    // The router is called directly, so no round has to be played to its end.
    SceneRouter::get().goHome(DataManager::sharedDataManager()->getMyData()->getThemeByIndex(1));
    step(0.25 + 0.1);
    UIHomeLayer* back = find<UIHomeLayer>(running());
    ASSERT_NE(back, nullptr) << "the way back from a round ends in a new home scene";
    EXPECT_EQ(UIHomeLayer::currentHomeLayerPointer, back);
}

}  // namespace

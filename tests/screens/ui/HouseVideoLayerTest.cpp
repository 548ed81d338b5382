#include "ui/HouseVideoLayer.h"

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/shell/Shell.h"
#include "platform/DesktopShell.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "support/HeadlessTest.h"
#include "ui/CustomLabel.h"
#include "ui/UiServices.h"

namespace {

// A game layer that counts the touches, keys and back keys it hears.
class GameLayerStandIn : public eng::Layer {
public:
    ENG_CREATE_FUNC(GameLayerStandIn)
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setInputEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(eng::Touch*) override {
        ++touches;
        // Claims the touch, so a touch that gets past the video is sure to be counted.
        return true;
    }
    bool onInputEvent(const eng::InputEvent& event) override {
        // Releases are left out, so one key press counts once.
        if (!event.isPress()) return false;
        // The back key must stay untaken so that it reaches keyBackClicked.
        if (event.type == eng::InputEvent::Type::KeyPressed && event.key == eng::KeyCode::Escape) return false;
        ++keys;
        return true;
    }
    void keyBackClicked() override { ++backs; }
    int touches = 0;
    int keys = 0;
    int backs = 0;
};

class HouseVideoLayerTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Loads the sprite frames before any video is presented.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ShopAndPowerUp.plist"));
        UiServices::SoundHooks sounds;
        // The hooks write names into a list instead of playing, so a test can compare the order of
        // the music changes.
        sounds.playMusicHome = [this] { music.push_back("home"); };
        sounds.playMusicGame = [this] { music.push_back("round"); };
        UiServices::get().setSoundHooks(std::move(sounds));
        eng::Scene* scene = eng::Scene::create();
        // Plain green behind the game, which the pixel test uses to tell whether the video covers
        // it.
        scene->addChild(eng::LayerColor::create({0, 160, 0, 255}));
        game = GameLayerStandIn::create();
        scene->addChild(game);
        runScene(scene);
    }
    // Builds a fresh pair of callbacks on each call, both adding to the fixture's counters, so
    // repeated reports show up as numbers above 1.
    HouseVideoShell::Presentation counting() {
        HouseVideoShell::Presentation p;
        p.watched = [this] { ++watched; };
        p.closed = [this] { ++closed; };
        return p;
    }
    static std::string countdown() {
        HouseVideoLayer* video = HouseVideoLayer::current();
        // Gives an empty string when there is no video or no label, so a comparison fails with a
        // readable message instead of a crash.
        return video && video->getCountdownLabel() ? video->getCountdownLabel()->getString() : "";
    }

    GameLayerStandIn* game = nullptr;
    std::vector<std::string> music;
    int watched = 0;
    int closed = 0;
};

TEST_F(HouseVideoLayerTest, WatchedToTheEndItCountsDownWhileTheGameIsFrozenAndEarnsOnce) {
    eng::Director::getInstance()->setDrawingEnabled(false);  // the clock is what counts here
    // The Director is paused before the video starts, so the countdown has to run although the
    // game's own time stands still.
    eng::Director::getInstance()->pause();
    ASSERT_TRUE(HouseVideoLayer::present(counting()));
    // One at a time.
    EXPECT_FALSE(HouseVideoLayer::present(counting()));
    EXPECT_EQ(countdown(), "Reward in 5");
    step(1.0);
    EXPECT_EQ(countdown(), "Reward in 4");
    // Brings the time to 4.9 seconds, just short of the reward at 5; the 0.2 below passes it.
    step(3.9);
    EXPECT_EQ(watched, 0);
    EXPECT_NE(HouseVideoLayer::current()->getCityOnShow(), 1);  // the cities pass
    step(0.2);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(countdown(), "Reward earned!");
    // Staying on after the reward neither earns again nor closes the video; that takes the button.
    step(5);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(tapNode(HouseVideoLayer::current()->getCloseButton()));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(HouseVideoLayer::current(), nullptr);
    EXPECT_EQ(game->touches, 0);
}

TEST_F(HouseVideoLayerTest, ClosedEarlyItEarnsNothing) {
    eng::Director::getInstance()->setDrawingEnabled(false);  // the clock is what counts here
    ASSERT_TRUE(HouseVideoLayer::present(counting()));
    step(2);
    ASSERT_TRUE(tapNode(HouseVideoLayer::current()->getCloseButton()));
    // Runs well past the 5 seconds, so a countdown that outlived its layer would show up as a
    // reward.
    step(10);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(closed, 1);
}

// Escape is the close button: it closes the video early (earning nothing) and is not the
// back key of the game behind, which would ask whether to quit; no other key gets through.
TEST_F(HouseVideoLayerTest, EscapeClosesItEarlyAndNoKeyReachesTheGame) {
    eng::Director::getInstance()->setDrawingEnabled(false);
    ASSERT_TRUE(HouseVideoLayer::present(counting()));
    step(1);
    pressKey(eng::KeyCode::Space);
    pressKey(eng::KeyCode::P);
    EXPECT_EQ(game->keys, 0);
    EXPECT_NE(HouseVideoLayer::current(), nullptr);
    pressKey(eng::KeyCode::Escape);
    EXPECT_EQ(HouseVideoLayer::current(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(game->backs, 0);
    step(10);
    EXPECT_EQ(watched, 0);
    // Gone, the keys are the game's again.
    pressKey(eng::KeyCode::Space);
    pressKey(eng::KeyCode::Escape);
    EXPECT_EQ(game->keys, 1);
    EXPECT_EQ(game->backs, 1);
}

TEST_F(HouseVideoLayerTest, ItCoversTheGameAndKeepsItsTouchesAwayFromIt) {
    // The middle of the 568 x 320 design area, which shows the green backdrop before the video.
    const eng::Vec2 middle{284, 160};
    EXPECT_TRUE(colorNear(pixelAtPoint(middle), {0, 160, 0, 255}));
    ASSERT_TRUE(HouseVideoLayer::present(counting()));
    step(0.5);
    // The wide tolerance of 40 asks for a clear change of colour, not a slight tint over the
    // green.
    EXPECT_FALSE(colorNear(pixelAtPoint(middle), {0, 160, 0, 255}, 40));
    tap(middle);
    tap({20, 20});
    EXPECT_EQ(game->touches, 0);
    EXPECT_EQ(closed, 0);
    // Pressed on the button but let go elsewhere: not a close.
    const eng::Vec2 button = worldCentreOf(HouseVideoLayer::current()->getCloseButton());
    touchDown(0, button);
    touchUp(0, middle);
    EXPECT_EQ(closed, 0);
    // With the layer gone, the same tap that it swallowed before must reach the game.
    HouseVideoLayer::current()->closeVideo();
    tap(middle);
    EXPECT_EQ(game->touches, 1);
}

TEST_F(HouseVideoLayerTest, ItPlaysTheRoundsMusicAndGivesTheHomeMusicBack) {
    eng::AudioEngine::getInstance().playBackgroundMusic("BgMusic_Home.mp3");
    // Drops whatever was noted while starting the home music, so the list holds just the changes
    // the video makes.
    music.clear();
    ASSERT_TRUE(HouseVideoLayer::present(counting()));
    EXPECT_EQ(music, (std::vector<std::string>{"round"}));
    HouseVideoLayer::current()->closeVideo();
    EXPECT_EQ(music, (std::vector<std::string>{"round", "home"}));
}

// The whole desktop chain: a screen's slot, the shell, this presentation, the payment.
TEST_F(HouseVideoLayerTest, AWatchedVideoIsPaidBeforeThePlayerClosesItAndTheGameRunsAgain) {
    eng::Director::getInstance()->setDrawingEnabled(false);  // the clock is what counts here
    DesktopShell shell;
    eng::setShellBridge(&shell);
    shell.getVideos().setPresented(true);
    HouseVideoShell::setPresenter(
        [](HouseVideoShell::Presentation p) { return HouseVideoLayer::present(std::move(p)); });
    // The first request finds no ad yet; one frame later the slot is there.
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), nullptr);
    stepFrames(1);
    GoogleAdsCpp* slot = GoogleAdsUtils::getRewardedAd();
    ASSERT_NE(slot, nullptr);
    int paid = 0;
    slot->rewardCallback = [&paid] { ++paid; };
    slot->show();
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    ASSERT_NE(HouseVideoLayer::current(), nullptr);
    // A little longer than the video's own length, so the end is surely passed whatever the frame
    // steps add up to.
    step(HouseVideoLayer::kSeconds + 0.2);
    EXPECT_EQ(paid, 1);
    // The game runs again as soon as the reward is paid, while the video is still on screen.
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    ASSERT_TRUE(tapNode(HouseVideoLayer::current()->getCloseButton()));
    stepFrames(3);
    // Closing afterwards must not pay a second time.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(HouseVideoLayer::current(), nullptr);
    // The shell is a local object, so the engine has to let go of its address before the test
    // returns.
    eng::setShellBridge(nullptr);
}

}  // namespace

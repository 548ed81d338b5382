/*
 * Checks the app object from outside: the design size it picks for a frame, its handler priority
 * counter, the copying of old files out of the cache folder, launch, the back key, going to and
 * from the background, and the sound switches. Launch tests drive the shared app and then read the
 * results off other singletons: the director, the file search paths, the sprite cache, the
 * purchase inventory and the audio statistics. What the app asks of the platform shell is read
 * from the shell's recorded command list, where launch itself puts the first entry, so later
 * commands are counted after it.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/IosUtility.h"
#include "platform/PurchaseConfirmer.h"
#include "platform/StoreInventory.h"
#include "ui/TarnConfig.h"
#include "ui/TestPurchaseLayer.h"
#include "unit/app/AppTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct FrameCase {
    float w, h;
    float designW, designH;
};

class DesignSizeTest : public ::testing::TestWithParam<FrameCase> {};

// One side of the design size is held and the other follows the frame's shape. 1920x1080 keeps the
// height at 320 and gets 320 * 1920 / 1080 = 568.89 wide; 2048x1536 keeps the width at 568 and
// gets 568 * 1536 / 2048 = 426 high.
TEST_P(DesignSizeTest, FillsTheFrameAt568WideOr320High) {
    const FrameCase& c = GetParam();
    eng::Size s = GameApp::designSizeForFrame(c.w, c.h);
    EXPECT_NEAR(s.width, c.designW, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(s.height, c.designH, 0.01) << c.w << "x" << c.h;
}

// The third case sits on the boundary: holding the height gives 320 * 1.7 = 544 wide, while
// holding the width would give 568 by about 334. The last case cannot tell the branches apart,
// since 1136x640 halves to 568x320 either way.
INSTANTIATE_TEST_SUITE_P(Frames, DesignSizeTest,
                         ::testing::Values(FrameCase{1920, 1080, 568.89f, 320},  // aspect 1.78
                                           FrameCase{2048, 1536, 568, 426},      // aspect 1.33
                                           FrameCase{1700, 1000, 544, 320},      // exactly 1.7: the 640-high branch
                                           FrameCase{1136, 640, 568, 320}));

// The counter lives in the shared app, so the app is purged first to start from 1 and purged again
// so no raised value reaches another test. The add after the refused reduce must give 2, which
// shows that the refused reduce left no hidden debt.
TEST(GameAppPriorityTest, ReduceNeverGoesBelowOne) {
    GameApp::purgeForTests();
    GameApp* app = GameApp::sharedGameApp();
    EXPECT_EQ(app->getHanlderPriority(), 1);
    app->reduceHanlderPriority();
    EXPECT_EQ(app->getHanlderPriority(), 1);
    app->addHanlderPriority();
    EXPECT_EQ(app->getHanlderPriority(), 2);
    app->reduceHanlderPriority();
    EXPECT_EQ(app->getHanlderPriority(), 1);
    GameApp::purgeForTests();
}

class MigrationTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        cacheDir_ = dataDir() + "cache/";
        fs::create_directories(cacheDir_);
        eng::FileUtils::getInstance().setCachePath(cacheDir_);
    }
    // The stream is a temporary, so the file is flushed and closed before the next statement reads
    // it. Empty text still creates the file, which the empty-source test relies on.
    static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // A missing file reads as an empty string, so tests check existence separately where the
    // difference matters.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string cacheDir_;
};

// True here means nothing needed doing, not that a file was copied.
TEST_F(MigrationTest, AbsentSourceIsFine) {
    EXPECT_TRUE(GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded("gameWorld.dat"));
    EXPECT_FALSE(fs::exists(dataDir() + "gameWorld.dat"));
}

TEST_F(MigrationTest, SourceOnlyIsCopiedAndKept) {
    write(cacheDir_ + "gameWorld.dat", "{\"old\":1}");
    EXPECT_TRUE(GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded("gameWorld.dat"));
    EXPECT_EQ(read(dataDir() + "gameWorld.dat"), "{\"old\":1}");
    EXPECT_TRUE(fs::exists(cacheDir_ + "gameWorld.dat"));
}

// The two texts differ so that an overwrite in either direction would show: a file already in the
// data folder wins over the cached one.
TEST_F(MigrationTest, BothPresentLeavesBothAlone) {
    write(cacheDir_ + "UserDefault.xml", "cache");
    write(dataDir() + "UserDefault.xml", "data");
    EXPECT_TRUE(GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded("UserDefault.xml"));
    EXPECT_EQ(read(dataDir() + "UserDefault.xml"), "data");
    EXPECT_EQ(read(cacheDir_ + "UserDefault.xml"), "cache");
}

// An empty target must not be left behind: it would count as present on the next attempt, and the
// copy would then be skipped.
TEST_F(MigrationTest, SourceThatYieldsNothingFailsAndLeavesTheTargetAbsent) {
    write(cacheDir_ + "gameWorld.dat", "");
    EXPECT_FALSE(GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded("gameWorld.dat"));
    EXPECT_FALSE(fs::exists(dataDir() + "gameWorld.dat"));
}

class LaunchTest : public AppTest {};

TEST_F(LaunchTest, LaunchConfiguresTheViewAndRunsTheFirstScene) {
    auto* d = eng::Director::getInstance();
    // The frame must be set before launch, because launch derives the design size from it.
    d->setFrameSize(1920, 1080);
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    EXPECT_NEAR(d->getWinSize().width, 568.89f, 0.01);
    EXPECT_FLOAT_EQ(d->getWinSize().height, 320);
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 2);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(config, TarnConfig::sharedConfig());
    EXPECT_NE(d->getRunningScene(), nullptr);
    const auto& paths = eng::FileUtils::getInstance().getSearchPaths();
    // Stops the test before the unsigned size() - 3 below could wrap around on a shorter list.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_EQ(paths[paths.size() - 3], "iPhoneTaller");
    EXPECT_EQ(paths[paths.size() - 2], "iPhoneHD");
    EXPECT_EQ(paths.back(), "powerupIcons");
    for (const char* sheet :
         {"AllCollects.plist", "HomeLayer.plist", "UIOthers.plist", "ShopAndPowerUp.plist", "LeveUpAndSettings.plist",
          "UIInHome.plist", "Avatars.plist", "MapLayer.plist", "CityLayer.plist"})
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance().isSpriteFramesFileLoaded(sheet)) << sheet;
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().isSpriteFramesFileLoaded("GameLayer.plist"));
    ASSERT_EQ(shell_.getCommands().size(), 1u);
    EXPECT_EQ(shell_.getCommands()[0], "checkservercmd");
}

TEST_F(LaunchTest, APurchaseLeftPendingIsDeliveredAtLaunchAndThePlayerIsAskedFromThen) {
    // Completed while the game was closing: recorded, never delivered.
    StoreInventory::getInstance().recordPurchase("com.brightrun.pelora.powerup5", "", 0);
    // Dropping the record here and again after counting makes launch build its own, so the
    // delivery is measured on a freshly made record. The inventory is not reset, so the purchase
    // stays pending.
    DataManager::purgeForTests();
    const int before = DataManager::sharedDataManager()->getMyData()->getTotalPUCount();
    DataManager::purgeForTests();
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    EXPECT_EQ(DataManager::sharedDataManager()->getMyData()->getTotalPUCount(), before + 20);
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
    EXPECT_NE(PurchaseConfirmer::get(), nullptr);
    IosUtility::buyCoin(0, nullptr);
    // Runs one frame with no time passing before the scene's children are searched for the
    // question.
    eng::Director::getInstance()->step(0);
    bool asked = false;
    for (eng::Node* n : eng::Director::getInstance()->getRunningScene()->getChildren()) {
        asked = asked || dynamic_cast<TestPurchaseLayer*>(n) != nullptr;
    }
    EXPECT_TRUE(asked);
}

TEST_F(LaunchTest, BackKeySendsItToTheShell) {
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    eng::Director::getInstance()->getKeypadDispatcher()->dispatchBack();
    ASSERT_EQ(shell_.getCommands().size(), 2u);
    EXPECT_EQ(shell_.getCommands()[1], "keybackclicked");
}

TEST_F(LaunchTest, ExitQuestionQuitsOnlyOnYes) {
    int asked = 0, quits = 0;
    std::function<void(bool)> pending;
    shell_.setQuestion([&](const std::string& message, std::function<void(bool)> answer) {
        ++asked;
        EXPECT_EQ(message, "Do you want to quit the game?");
        // Keeping the answer callback instead of calling it holds the question open, so the second
        // back press arrives while the first is unanswered. Either answer ends that state; after
        // "no" the next press asks again.
        pending = std::move(answer);
    });
    shell_.setQuitHandler([&] { ++quits; });
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    auto* keys = eng::Director::getInstance()->getKeypadDispatcher();
    keys->dispatchBack();
    keys->dispatchBack();
    EXPECT_EQ(asked, 1) << "one question at a time";
    pending(false);
    EXPECT_EQ(quits, 0);
    keys->dispatchBack();
    EXPECT_EQ(asked, 2);
    pending(true);
    EXPECT_EQ(quits, 1);
}

TEST_F(LaunchTest, BackgroundSavesAndPausesForegroundResumes) {
    GameApp* app = GameApp::sharedGameApp();
    app->applicationDidFinishLaunching();
    // With the file gone, its presence later can only come from the save made on entering the
    // background.
    fs::remove(dataDir() + "gameWorld.dat");
    app->applicationDidEnterBackground();
    auto* d = eng::Director::getInstance();
    EXPECT_TRUE(d->isPaused());
    EXPECT_FALSE(d->isAnimating());
    EXPECT_TRUE(fs::exists(dataDir() + "gameWorld.dat")) << "the record is saved on the way to the background";
    app->applicationWillEnterForeground();
    EXPECT_FALSE(d->isPaused());
    EXPECT_TRUE(d->isAnimating());
    EXPECT_EQ(shell_.getCommands().back(), "checkservercmd");
}

TEST_F(LaunchTest, RenderDeviceResetPostsComingToForegroundOnce) {
    GameApp* app = GameApp::sharedGameApp();
    app->applicationDidFinishLaunching();
    int posted = 0;
    eng::NotificationCenter::getInstance().addObserver(
        this, [&](eng::Ref*) { ++posted; }, "event_come_to_foreground", nullptr);
    app->onRenderDeviceReset();
    EXPECT_EQ(posted, 1);
    // The reset must keep the same app object, not replace it.
    EXPECT_EQ(GameApp::sharedGameApp(), app);
}

struct SoundCase {
    bool musicOff, effectOff;
};

class SoundSwitchTest : public AppTest, public ::testing::WithParamInterface<SoundCase> {};

// The two switches are independent, hence all four combinations. The counters record requests
// reaching the audio engine, so a switched-off sound must never be requested at all, and the
// current music name stays empty. With music on, the second track replaces the first.
TEST_P(SoundSwitchTest, SwitchesSilenceMusicAndEffects) {
    TarnConfig::sharedConfig()->setMusicOff(GetParam().musicOff);
    TarnConfig::sharedConfig()->setEffectOff(GetParam().effectOff);
    GameApp* app = GameApp::sharedGameApp();
    auto& audio = eng::AudioEngine::getInstance();
    app->playGameEffcet("daub.mp3");
    app->playBackgroundMusicHome();
    EXPECT_EQ(audio.getStats().effectPlaysRequested, GetParam().effectOff ? 0 : 1);
    EXPECT_EQ(audio.getStats().musicPlaysRequested, GetParam().musicOff ? 0 : 1);
    EXPECT_EQ(audio.getStats().currentMusic, GetParam().musicOff ? "" : "BgMusic_Home.mp3");
    app->playBackgroundMusicGame();
    EXPECT_EQ(audio.getStats().currentMusic, GetParam().musicOff ? "" : "BgMusic_Game.mp3");
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest,
                         ::testing::Values(SoundCase{false, false}, SoundCase{true, false}, SoundCase{false, true},
                                           SoundCase{true, true}));

}  // namespace

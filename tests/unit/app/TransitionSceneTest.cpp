/*
 * Moves the game between home and a round on simulated time, and checks which sprite sheets are
 * registered, which textures stay cached and which scene is running. The scene-change tests launch
 * the app, start a 0.2 s cross-fade to a TransitionScene and then step the clock, because
 * unloading, loading and the final scene change happen at different moments. State is read between
 * steps, so the step lengths are part of each check. The puzzle tests at the end need no launch:
 * they ask ResManager for frames and look them up in the shared frame cache.
 */
#include "app/TransitionScene.h"

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/ResManager.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/io/DeferredFiles.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "unit/app/AppTestSupport.h"

namespace {

// Expected to be loaded at every check, whichever scene is up.
const char* const kLaunchOnly[] = {"AllCollects.plist", "HomeLayer.plist", "UIOthers.plist", "ShopAndPowerUp.plist",
                                   "LeveUpAndSettings.plist"};
// Gone from the end of the fade towards a round until home is back.
const char* const kHomeOnly[] = {"UIInHome.plist", "Avatars.plist", "MapLayer.plist", "CityLayer.plist"};

class TransitionSceneTest : public AppTest {
protected:
    static bool loaded(const char* sheet) {
        return eng::SpriteFrameCache::getInstance().isSpriteFramesFileLoaded(sheet);
    }
    // Both flags are false in the short gap where the old scene's sheets have gone and the next
    // scene's are not yet in.
    void expectSheets(bool home, bool round) {
        for (const char* s : kLaunchOnly) EXPECT_TRUE(loaded(s)) << s;
        for (const char* s : kHomeOnly) EXPECT_EQ(loaded(s), home) << s;
        EXPECT_EQ(loaded("GameLayer.plist"), round);
    }
    GameTheme* theme(int index) { return DataManager::sharedDataManager()->getMyData()->getThemeByIndex(index); }
};

TEST_F(TransitionSceneTest, HomeToRoundToHomeSwapsTheScenesSheets) {
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    expectSheets(true, false);
    auto* d = eng::Director::getInstance();

    d->replaceSceneWithCrossFade(TransitionScene::create(theme(3), kTransitionToGame), 0.2f);
    step(0.1);
    expectSheets(true, false);  // nothing unloads until the fade has finished
    // 0.1 + 0.15 = 0.25 s in all, just past the 0.2 s fade: the loading scene now runs alone, with
    // neither side's sheets.
    step(0.15);
    expectSheets(false, false);
    auto* loading = dynamic_cast<TransitionScene*>(d->getRunningScene());
    ASSERT_NE(loading, nullptr);
    step(0.05);
    expectSheets(false, true);
    // The loading scene may be destroyed by now, so its address is only compared and never
    // dereferenced.
    EXPECT_NE(d->getRunningScene(), loading) << "the round replaces the loading scene 0.05 s later";

    d->replaceSceneWithCrossFade(TransitionScene::create(theme(3), kTransitionToHome), 0.2f);
    step(0.25);
    expectSheets(false, false);
    step(0.05);
    expectSheets(true, false);
}

// The scene being left still holds its pictures while the cross-fade ends; its sheet's
// texture must go anyway once the next scene runs.
TEST_F(TransitionSceneTest, TexturesOfTheSceneLeftAreFreedInBothDirections) {
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    auto* d = eng::Director::getInstance();
    auto& textures = eng::TextureCache::getInstance();
    struct Leg {
        const char* frame;
        const char* texture;
        TransitionSceneType type;
    };
    // The order matters: the first leg ends in a round, which loads GameLayer.plist, and the
    // second leg needs a frame from that sheet.
    for (const Leg& leg : {Leg{"ProfileLayer_Bk.png", "UIInHome.png", kTransitionToGame},
                           Leg{"CardLayer_BingoBk.png", "GameLayer.png", kTransitionToHome}}) {
        // A bare scene with one sprite takes the place of the real one, so it is known exactly
        // which picture is still held during the fade.
        auto* leaving = eng::Scene::create();
        auto* picture = eng::Sprite::createWithSpriteFrameName(leg.frame);
        ASSERT_NE(picture, nullptr) << leg.frame;
        leaving->addChild(picture);
        runScene(leaving);
        // Without this check the null test at the end would also pass for a texture that had never
        // been loaded.
        ASSERT_NE(textures.getTextureForKey(leg.texture), nullptr) << leg.texture;
        d->replaceSceneWithCrossFade(TransitionScene::create(theme(2), leg.type), 0.2f);
        // The fade and its margin, the loading scene's delay, and 0.02 s to spare.
        step(0.25 + 0.05 + 0.02);
        EXPECT_EQ(dynamic_cast<TransitionScene*>(d->getRunningScene()), nullptr) << leg.texture;
        EXPECT_EQ(textures.getTextureForKey(leg.texture), nullptr) << leg.texture << " outlived the scene left";
    }
}

// A page still fetching the round's files keeps the loading scene up, saying so, and goes
// on once they are in; the way home needs none of them and never waits.
TEST_F(TransitionSceneTest, WaitsForFilesFetchedAfterTheFirstFrameBeforeTheRoundOnly) {
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    auto* d = eng::Director::getInstance();
    bool ready = false;
    // The probe captures ready by reference, so setting the flag later changes the answer without
    // installing a new probe.
    eng::DeferredFiles::setProbeForTest([&] { return ready; });
    // Removes the probe even when an ASSERT leaves the test early; otherwise later tests would
    // call a lambda that refers to a dead local. Being declared after ready, it is destroyed
    // first.
    struct Reset {
        ~Reset() { eng::DeferredFiles::setProbeForTest(nullptr); }
    } reset;

    d->replaceSceneWithCrossFade(TransitionScene::create(theme(3), kTransitionToGame), 0.2f);
    step(0.25);
    auto* loading = dynamic_cast<TransitionScene*>(d->getRunningScene());
    ASSERT_NE(loading, nullptr);
    // Three seconds, far beyond the 0.05 s the loading scene otherwise lasts.
    for (int i = 0; i < 30; ++i) step(0.1);
    EXPECT_EQ(d->getRunningScene(), loading) << "the round opened before its files were in";
    // The background is one child; the second is the waiting message.
    EXPECT_EQ(loading->getChildrenCount(), 2u) << "no word that the round is coming";
    EXPECT_FALSE(loaded("GameLayer.plist"));
    ready = true;
    step(0.1);
    step(0.05);
    EXPECT_NE(d->getRunningScene(), loading);
    EXPECT_TRUE(loaded("GameLayer.plist"));

    // The probe says no again, so a homeward scene that asked it would be held up and fail below.
    ready = false;
    d->replaceSceneWithCrossFade(TransitionScene::create(theme(3), kTransitionToHome), 0.2f);
    step(0.25);
    step(0.05);
    EXPECT_EQ(dynamic_cast<TransitionScene*>(d->getRunningScene()), nullptr) << "the way home waited";
}

TEST_F(TransitionSceneTest, ShowsTheCityBackgroundAndKeepsItsTheme) {
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    GameTheme* t = theme(5);
    // Taken before create because the theme already has other owners; the scene must add exactly
    // one reference.
    unsigned before = t->getReferenceCount();
    auto* scene = TransitionScene::create(t, kTransitionToGame);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getCurTheme(), t);
    EXPECT_EQ(t->getReferenceCount(), before + 1);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    eng::Node* background = scene->getChildren()[0];
    EXPECT_FLOAT_EQ(background->getPositionX(), eng::Director::getInstance()->getWinSize().width / 2);
    EXPECT_FLOAT_EQ(background->getPositionY(), eng::Director::getInstance()->getWinSize().height / 2);
}

TEST_F(TransitionSceneTest, PuzzleFrameIsRegisteredOnceWithoutItsOffset) {
    ResManager* res = ResManager::sharedResManager();
    auto& cache = eng::SpriteFrameCache::getInstance();
    std::string first = res->loadPuzzleResources("sydney", 12);
    EXPECT_EQ(first, "sydney_12.png");
    eng::SpriteFrame* piece = cache.getSpriteFrameByName(first);
    ASSERT_NE(piece, nullptr);
    eng::SpriteFrame* original = cache.getSpriteFrameByName("sydney/12.png");
    ASSERT_NE(original, nullptr);
    // Only the offset is cleared. Rect, original size and rotation must match the sheet's frame,
    // or the piece would show other pixels.
    EXPECT_EQ(piece->getOffsetInPixels(), eng::Vec2(0, 0));
    EXPECT_EQ(piece->getRectInPixels(), original->getRectInPixels());
    EXPECT_EQ(piece->getOriginalSizeInPixels(), original->getOriginalSizeInPixels());
    EXPECT_EQ(piece->isRotated(), original->isRotated());
    EXPECT_EQ(res->loadPuzzleResources("sydney", 12), first);
    EXPECT_EQ(cache.getSpriteFrameByName(first), piece) << "asking again registers nothing new";
}

// An unknown folder gives an empty key, and the log names the frame that was sought, in the
// sheet's folder/number form.
TEST_F(TransitionSceneTest, MissingPuzzlePieceIsLoggedNotInvented) {
    EXPECT_EQ(ResManager::sharedResManager()->loadPuzzleResources("atlantis", 3), "");
    EXPECT_TRUE(logContains("atlantis/3.png"));
}

}  // namespace

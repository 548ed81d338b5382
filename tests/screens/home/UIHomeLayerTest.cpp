/*
 * Checks the home screen: its first-start setup, the dialogs it opens on entry, the scrolling map
 * of cities and the start of a round. Tests set up the record first and then call enterHome(),
 * because the name, the starting money and the due dialogs are settled on entry. The map consists
 * of four pages of 568 by 320 in one scroll view, so its offset runs from 0 down to 568 - 2272 =
 * -1704. Changes to the record show on the map and HUD through the layer's redraw calls and
 * through the HUD acting as the dialogs' delegate.
 */
#include "home/UIHomeLayer.h"

#include <gtest/gtest.h>

#include "engine/input/MenuItem.h"
#include "engine/widgets/ScrollView.h"
#include "home/DailyBonusLayer.h"
#include "home/LevelUpLayer.h"
#include "home/MapNode.h"
#include "home/MapStarNode.h"
#include "screens/home/HomeTestSupport.h"
#include "ui/CustomLabel.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabel.h"

namespace {

class UIHomeLayerTest : public HomeTest {
protected:
    // Drags the map with the mouse: down at `from`, a few moves by `dx`, up, then lets any
    // glide end. The offset is checked after every move.
    void dragMap(eng::ScrollView* map, float from, float dx) {
        const eng::Vec2 start(from, 160);
        touchDown(0, start);
        // Splits the drag into five equal moves: a dx of 200 puts the finger at 40, 80, 120, 160
        // and 200 from the start.
        for (int i = 1; i <= 5; ++i) {
            touchMove(0, start + eng::Vec2(dx * static_cast<float>(i) / 5, 0));
            stepFrames(1);
            expectInside(map);
        }
        touchUp(0, start + eng::Vec2(dx, 0));
        // The release may leave the map gliding, so the limits are checked on these frames as
        // well; an overshoot that later corrected itself would still fail.
        for (int i = 0; i < 120; ++i) {
            stepFrames(1);
            expectInside(map);
        }
    }
    static void expectInside(eng::ScrollView* map) {
        const float x = map->getContentOffset().x;
        EXPECT_LE(x, 0.0f);
        // The lower limit is the view width minus the container width, the offset at which the
        // last page fills the view.
        EXPECT_GE(x, map->getViewSize().width - map->getContainerSize().width);
        EXPECT_EQ(map->getContentOffset().y, 0.0f);
    }
};

TEST_F(UIHomeLayerTest, FirstStartNamesThePlayerAndGrantsTheStartingMoneyOnce) {
    int homeMusic = 0;
    UiServices::SoundHooks hooks;
    // Counts the requests for the home music; entering must make exactly one.
    hooks.playMusicHome = [&homeMusic] { ++homeMusic; };
    UiServices::get().setSoundHooks(hooks);
    UIHomeLayer* home = enterHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(record()->getUserName(), "BingoPlayer");
    HudLayer* hud = home->getHudLayer();
    EXPECT_EQ(hud->getNameLabel()->getString(), "BingoPlayer");
    EXPECT_EQ(hud->getCoinsLabel()->getString(), "2500");
    EXPECT_EQ(hud->getCashLabel()->getString(), "25");
    // Reads the file itself, because the record in memory would show the name even if it had never
    // been saved.
    EXPECT_NE(datatest::readAll(dataDir() + "gameWorld.dat").find("\"BingoPlayer\""), std::string::npos)
        << "the name is kept in the record on disk";
    EXPECT_EQ(homeMusic, 1);

    // The next start, and a return from a round: no second grant, the name stays.
    restartGame();
    home = enterHome();
    ASSERT_NE(home, nullptr);
    // A second grant would show here as 5000 coins and 50 cash.
    EXPECT_EQ(balances()->getTotalCoins(), 2500);
    EXPECT_EQ(balances()->getTotalCashs(), 25);
    EXPECT_EQ(home->getHudLayer()->getCoinsLabel()->getString(), "2500");
    EXPECT_EQ(home->getHudLayer()->getNameLabel()->getString(), "BingoPlayer");
}

TEST_F(UIHomeLayerTest, NameTheRecordAlreadyHasIsKept) {
    // Set before entry, so the default name has no gap to fill.
    record()->setUserName("Marguerite");
    UIHomeLayer* home = enterHome();
    EXPECT_EQ(record()->getUserName(), "Marguerite");
    EXPECT_EQ(home->getHudLayer()->getNameLabel()->getString(), "Marguerite");
}

TEST_F(UIHomeLayerTest, DueDailyBonusAndLevelUpBothOpenOnEntryBonusOnTop) {
    struct Case {
        bool bonusDue, levelDue;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonusDue << ", level " << c.levelDue);
        // 86399 seconds is one second short of 24 hours and the bonus is still due, so a full
        // day's wait is not required; one hour earlier is too recent.
        TarnConfig::sharedConfig()->setLastBonusTime(datatest::kNoon - (c.bonusDue ? 86399 : 3600));
        record()->setCurLevel(5);
        // The level stays at 5 while the experience reaches the threshold of level 6, which makes
        // a level-up due. At level 5's own threshold nothing is due.
        record()->setExperiences(record()->getNeededExpForLevel(c.levelDue ? 6 : 5));
        UIHomeLayer* home = enterHome();
        step(0.3);
        auto* bonus = first<DailyBonusLayer>(running());
        auto* levelUp = first<LevelUpLayer>(running());
        EXPECT_EQ(bonus != nullptr, c.bonusDue);
        EXPECT_EQ(levelUp != nullptr, c.levelDue);
        if (bonus) {
            // Both dialogs hang on the running scene beside the home layer, not inside it, and the
            // z-orders 1001 and 1000 settle which is on top.
            EXPECT_EQ(bonus->getParent(), running());
            EXPECT_EQ(bonus->getZOrder(), 1001);
            EXPECT_EQ(bonus->getDelegate(), home->getHudLayer());
        }
        if (levelUp) {
            EXPECT_EQ(levelUp->getParent(), running());
            EXPECT_EQ(levelUp->getZOrder(), 1000);
            EXPECT_EQ(levelUp->getDelegate(), home->getHudLayer());
        }
        if (bonus && levelUp) {
            // The bonus, above, takes the touch: its claim button pays, the level-up waits.
            const int cash = balances()->getTotalCashs();
            ASSERT_TRUE(tapNode(bonus->getClaimItem()));
            EXPECT_EQ(balances()->getTotalCashs(), cash + bonus->getTotalBonus());
            // The level is raised only when the level-up dialog is confirmed, so it is still 5
            // while that dialog waits underneath.
            EXPECT_EQ(record()->getCurLevel(), 5);
        }
    }
}

TEST_F(UIHomeLayerTest, PayingALevelRedrawsTheMapAndTheHud) {
    record()->setExperiences(record()->getNeededExpForLevel(2));
    UIHomeLayer* home = enterHome();
    step(0.3);
    auto* levelUp = first<LevelUpLayer>(running());
    ASSERT_NE(levelUp, nullptr);
    city(2)->unLockTheme();  // as if the level had opened it
    // Confirms by a direct call; the level label and the map's locks must both follow without
    // entering the screen again.
    levelUp->okButton();
    EXPECT_EQ(home->getHudLayer()->getLevelLabel()->getString(), "2");
    for (const auto& page : home->getMapNodeArr()) {
        for (const auto& star : page->getStarNodeArr()) {
            if (star->getTheme()->getThemeIndex() == 2) {
                // The lock is a tagged child of the star, so an opened city shows by that child
                // being gone.
                EXPECT_EQ(star->getChildByTag(MapStarNode::kLockTag), nullptr);
            }
        }
    }
}

TEST_F(UIHomeLayerTest, MapIsFourPagesSideBySideAtTheVisibleHeight) {
    UIHomeLayer* home = enterHome();
    ASSERT_EQ(home->getMapNodeArr().size(), 4u);
    // Adds up the page widths, so each page must begin exactly where the one before it ends.
    float x = 0;
    for (const auto& page : home->getMapNodeArr()) {
        EXPECT_FLOAT_EQ(page->getPositionX(), x);
        EXPECT_FLOAT_EQ(page->getContentSize().height, 320);
        x += page->getContentSize().width;
    }
    EXPECT_FLOAT_EQ(x, 4 * 568);
    eng::ScrollView* map = home->getMapView();
    EXPECT_EQ(map->getContainerSize(), eng::Size(x, 320));
    EXPECT_EQ(map->getViewSize(), eng::Size(568, 320));
}

TEST_F(UIHomeLayerTest, MapSnapsBackAtBothEndsWithoutBouncing) {
    eng::ScrollView* map = enterHome()->getMapView();
    // The offset that shows the last page: 568 - 2272 = -1704.
    const float end = 568 - 4 * 568;
    // In the last case the map starts at -1604 and the finger moves 300 to the left, which would
    // reach -1904; it has to stop at -1704.
    struct Case {
        const char* what;
        float startOffset;
        float fingerDx;
        float expected;
    } cases[] = {
        {"pulled right at the start", 0, 200, 0},
        {"pulled left at the end", end, -200, end},
        {"a fling past the end", end + 100, -300, end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map->setContentOffset({c.startOffset, 0});
        dragMap(map, 300, c.fingerDx);
        EXPECT_FLOAT_EQ(map->getContentOffset().x, c.expected);
    }
    // In the middle a drag simply moves the map.
    map->setContentOffset({-600, 0});
    touchDown(0, {300, 160});
    touchMove(0, {280, 160});
    touchMove(0, {200, 160});
    // The finger went from 300 to 200, so the map follows by the full 100, from -600 to -700.
    EXPECT_FLOAT_EQ(map->getContentOffset().x, -700);
    // Ends the touch after the check, so no finger is left down.
    touchCancel(0, {200, 160});
}

TEST_F(UIHomeLayerTest, TheMapOpensOnTheCityJustPlayed) {
    // City 1 is open from the start; the others used below are opened here.
    for (int i = 2; i <= 7; ++i) record()->getThemeByIndex(i)->unLockTheme();
    struct Case {
        int carouselIndex;
        // A carousel index is one less than its city, and index 7, past the last of these cities,
        // leads to city 1.
        int city;
    } cases[] = {{0, 1}, {1, 2}, {4, 5}, {6, 7}, {7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carouselIndex);
        runScene(UIHomeLayer::scene(c.carouselIndex));
        stepFrames(2);
        UIHomeLayer* home = UIHomeLayer::currentHomeLayerPointer;
        ASSERT_NE(home, nullptr);
        ScaleSpriteMenuItem* button = nullptr;
        // A page without the city returns null, so the search goes on until one page has the
        // button.
        for (const auto& page : home->getMapNodeArr())
            if (!button) button = page->getCityButton(c.city);
        ASSERT_NE(button, nullptr);
        // Half the width as drawn, so the checks below cover the whole button and not just its
        // centre.
        const float half = button->getContentSize().width * button->getScaleX() / 2;
        const float x = worldCentreOf(button).x;
        EXPECT_GE(x - half, 0) << "city " << c.city;
        EXPECT_LE(x + half, 568) << "city " << c.city;
        expectInside(home->getMapView());
    }
}

TEST_F(UIHomeLayerTest, WheelScrollsTheMapAndStopsAtItsEnds) {
    eng::ScrollView* map = enterHome()->getMapView();
    map->setContentOffset({0, 0});
    wheel({300, 160}, {0, -1});
    EXPECT_FLOAT_EQ(map->getContentOffset().x, -eng::ScrollView::kWheelStep) << "down goes on to the right";
    // Three steps back from one step in would pass the start, so the offset is held at 0.
    wheel({300, 160}, {0, 3});
    EXPECT_FLOAT_EQ(map->getContentOffset().x, 0);
    // Far more than the map's length, to reach the other limit of -1704.
    wheel({300, 160}, {0, -1000});
    EXPECT_FLOAT_EQ(map->getContentOffset().x, 568 - 4 * 568);
}

TEST_F(UIHomeLayerTest, CurrentPointerNamesTheHomeLayerOnlyWhileItsSceneRuns) {
    UIHomeLayer* home = enterHome();
    EXPECT_EQ(UIHomeLayer::currentHomeLayerPointer, home);
    // Replacing the scene takes the home layer off the stage, and the static pointer must be
    // cleared with it, or later callers would reach a layer that is gone.
    runScene(eng::Scene::create());
    EXPECT_EQ(UIHomeLayer::currentHomeLayerPointer, nullptr);
    // A reward paid meanwhile (a video finished during a round) still pays, and touches no HUD.
    HudLayer::payHomeVideo();
    // The first start granted 2500 coins, and the video adds 500.
    EXPECT_EQ(balances()->getTotalCoins(), 3000);
}

TEST_F(UIHomeLayerTest, OnlyAnUnlockedCityStartsARoundAndOnlyOnce) {
    RouteRecorder routes;
    // The recorder takes the place of the real scene change, so requested rounds are only listed
    // by city index.
    routes.install();
    UIHomeLayer* home = enterHome();
    home->enterGameWithIndex(2);  // locked on a first start
    home->enterGameWithIndex(11);
    EXPECT_TRUE(routes.rounds.empty());
    home->enterGameWithIndex(1);
    home->enterGameWithIndex(1);  // the scene is already on its way out
    EXPECT_EQ(routes.rounds, std::vector<int>{1});
}

TEST_F(UIHomeLayerTest, UpdateScrollViewRedrawsLocksOnEveryPage) {
    UIHomeLayer* home = enterHome();
    // Opens the cities in the record; the stars on the map are then redrawn by updateScrollView().
    city(2)->unLockTheme();
    city(7)->unLockTheme();
    home->updateScrollView();
    for (int index : {2, 7}) {
        SCOPED_TRACE(index);
        // Without this flag the test would also pass if no page had a star for the city.
        bool found = false;
        for (const auto& page : home->getMapNodeArr()) {
            for (const auto& star : page->getStarNodeArr()) {
                if (star->getTheme()->getThemeIndex() != index) continue;
                found = true;
                EXPECT_EQ(star->getChildByTag(MapStarNode::kLockTag), nullptr);
            }
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace

/*
 * Checks the city map: which cities stand on which page, how a city's badge and button show its
 * state, and what a touch on a city does. The tests enter the home scene and reach a city through
 * its page, or build one badge directly from a theme. Changes to themes and stars show on the map
 * after updateScrollView has been called. Touch tests first scroll the city's page into view, then
 * look in the running scene for the prompt of a locked city or the dialog of an open one.
 */
#include "home/MapNode.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "home/MapCityLayer.h"
#include "home/MapStarNode.h"
#include "screens/home/HomeTestSupport.h"
#include "ui/PromptLayer.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

class MapNodeTest : public HomeTest {
protected:
    // The home scene with the map scrolled so that the page is in view.
    UIHomeLayer* homeAtPage(int page) {
        UIHomeLayer* home = enterHome();
        // Pages are 568 wide and scroll to the left, so page 2 needs an offset of -1136. A city
        // has to be in view before it can be tapped.
        home->getMapView()->setContentOffset({-568.0f * static_cast<float>(page), 0});
        stepFrames(1);
        return home;
    }
    static MapNode* pageOf(UIHomeLayer* home, int page) {
        return home->getMapNodeArr()[static_cast<size_t>(page)].get();
    }
    // Searches all pages, so the caller need not know where the city stands. Returns null when no
    // badge has that index.
    static MapStarNode* starOf(UIHomeLayer* home, int cityIndex) {
        for (const auto& page : home->getMapNodeArr()) {
            for (const auto& star : page->getStarNodeArr()) {
                if (star->getTheme()->getThemeIndex() == cityIndex) return star.get();
            }
        }
        return nullptr;
    }
    // Counts direct children on one layer. The badge draws its marks and stars as separate
    // children on fixed z values, so this gives the number of each.
    static int childrenAtZ(eng::Node* node, int z) {
        int n = 0;
        for (eng::Node* c : node->getChildren()) n += c->getZOrder() == z ? 1 : 0;
        return n;
    }
    static bool isGrey(ScaleSpriteMenuItem* button) {
        auto* image = dynamic_cast<eng::Sprite*>(button->getNormalImage());
        // A button whose normal image is not a sprite counts as not grey.
        return image && image->isGrey();
    }
    static void holdPieces(GameTheme* theme, int pieces) {
        // There are 12 pieces to a city. The first ones are held once each, and pieces must not
        // exceed 12, or the loop would write past the end.
        std::vector<int> counts(12, 0);
        for (int i = 0; i < pieces; ++i) counts[static_cast<size_t>(i)] = 1;
        theme->setCollectsArr(counts);
    }
};

TEST_F(MapNodeTest, CitiesStandOnTheirPagesWithTheirTags) {
    UIHomeLayer* home = enterHome();
    // Indexed by page; the first page holds no city.
    const std::vector<std::vector<int>> cities = {{}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9, 10}};
    for (int page = 0; page < MapNode::kPageCount; ++page) {
        SCOPED_TRACE(page);
        MapNode* node = pageOf(home, page);
        EXPECT_EQ(node->getStarNodeArr().size(), cities[static_cast<size_t>(page)].size());
        for (int index : cities[static_cast<size_t>(page)]) {
            ScaleSpriteMenuItem* button = node->getCityButton(index);
            ASSERT_NE(button, nullptr) << index;
            EXPECT_EQ(button->getTag(), 100 + index);
            EXPECT_EQ(isGrey(button), index != 1) << "only the first city is open on a first start";
        }
    }
    // Positions are fractions of the page background: Las Vegas at (0.182, 0.66).
    eng::Vec2 vegas = worldCentreOf(pageOf(home, 1)->getCityButton(1));
    // Measured on the map, wherever it was slid to.
    EXPECT_NEAR(vegas.x - home->getMapView()->getContentOffset().x, 568 + 0.182f * 568, 0.5f);
    EXPECT_NEAR(vegas.y, 0.66f * 320, 0.5f);
}

TEST_F(MapNodeTest, StarBadgeShowsLockMarksAndStars) {
    struct Case {
        int pieces;
        int stars;
        bool locked;
        // One mark for each full group of four pieces: 3 pieces give none, 4 give one, 11 give two
        // and 12 give three. Stars do not affect the marks.
        int marks;
    } cases[] = {
        {0, 0, true, 0}, {3, 0, false, 0}, {4, 1, false, 1}, {11, 2, false, 2}, {12, 4, false, 3}, {12, 5, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces, " << c.stars << " stars");
        GameTheme* theme = city(3);
        holdPieces(theme, c.pieces);
        theme->setStarCount(c.stars);
        // Nothing in the loop locks the city again, so the locked case has to stay first in the
        // table.
        if (!c.locked) theme->unLockTheme();
        MapStarNode* star = MapStarNode::createWithTheme(theme);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getChildByTag(MapStarNode::kLockTag) != nullptr, c.locked);
        EXPECT_EQ(childrenAtZ(star, MapStarNode::kMarkZ), c.marks);
        EXPECT_EQ(childrenAtZ(star, MapStarNode::kStarZ), c.stars);
        // Reloading draws the same picture, never a second copy.
        star->reload();
        star->reload();
        EXPECT_EQ(childrenAtZ(star, MapStarNode::kMarkZ), c.marks);
        EXPECT_EQ(childrenAtZ(star, MapStarNode::kStarZ), c.stars);
    }
}

TEST_F(MapNodeTest, ReloadOpensACityThatGainedItsKey) {
    UIHomeLayer* home = enterHome();
    city(1)->setStarCount(1);
    // The new star is counted first and the map redrawn after it. City 3 stays grey below, because
    // city 2 has no star of its own yet.
    record()->haveANewStar();  // one star in Las Vegas opens Switzerland
    home->updateScrollView();
    EXPECT_EQ(starOf(home, 2)->getChildByTag(MapStarNode::kLockTag), nullptr);
    EXPECT_FALSE(isGrey(pageOf(home, 1)->getCityButton(2)));
    EXPECT_TRUE(isGrey(pageOf(home, 1)->getCityButton(3)));
    EXPECT_EQ(childrenAtZ(starOf(home, 1), MapStarNode::kStarZ), 1);
}

// The prompt used to ask for three stars, while one star in the city before opens a city.
TEST_F(MapNodeTest, LockedCityPromptNamesThePreviousCityAndTheOneStarRule) {
    UIHomeLayer* home = homeAtPage(1);
    ASSERT_TRUE(tapNode(pageOf(home, 1)->getCityButton(2)));
    stepFrames(1);
    PromptLayer* prompt = first<PromptLayer>(running());
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(shows(prompt, "This city is locked. You must get 1 star in LAS VEGAS!"));
    EXPECT_EQ(first<MapCityLayer>(running()), nullptr) << "a locked city never opens its dialog";

    struct Case {
        // City 7 is the first on its page, so its name comes from the last city of the page
        // before. City 1 has no city before it and gets the general wording.
        int city;
        const char* text;
    } cases[] = {
        {7, "This city is locked. You must get 1 star in SHANGHAI!"},
        {10, "This city is locked. You must get 1 star in DUBLIN!"},
        {1, "This city is locked. You must get 1 star in previous city!"},
    };
    for (const Case& c : cases) EXPECT_EQ(MapNode::lockedText(c.city), c.text);
}

TEST_F(MapNodeTest, TouchingAnOpenCityOpensItsDialogAndADragDoesNot) {
    UIHomeLayer* home = homeAtPage(1);
    ScaleSpriteMenuItem* vegas = pageOf(home, 1)->getCityButton(1);
    const eng::Vec2 at = worldCentreOf(vegas);
    // A finger that slides over the city scrolls the map instead.
    touchDown(0, at);
    touchMove(0, at + eng::Vec2(30, 0));
    touchUp(0, at + eng::Vec2(30, 0));
    stepFrames(1);
    EXPECT_EQ(first<MapCityLayer>(running()), nullptr);

    // The drag may have moved the map, so it is put back for the tap to meet the city on screen.
    home->getMapView()->setContentOffset({-568, 0});
    stepFrames(1);
    ASSERT_TRUE(tapNode(vegas));
    stepFrames(1);
    MapCityLayer* dialog = first<MapCityLayer>(running());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCityIndex(), 1);
    // The dialog is given the scene's own HUD, not a new one.
    EXPECT_EQ(dialog->getCurHud(), home->getHudLayer());
}

TEST_F(MapNodeTest, WheelOverAnOpenDialogDoesNotMoveTheMap) {
    UIHomeLayer* home = homeAtPage(1);
    ASSERT_TRUE(tapNode(pageOf(home, 1)->getCityButton(1)));
    // Lets the dialog finish opening, so the wheel is turned over a dialog that is fully in place.
    step(0.3);
    ASSERT_NE(first<MapCityLayer>(running()), nullptr);
    wheel({300, 160}, {0, -3});
    // The map must stand exactly where homeAtPage(1) left it.
    EXPECT_FLOAT_EQ(home->getMapView()->getContentOffset().x, -568);
}

}  // namespace

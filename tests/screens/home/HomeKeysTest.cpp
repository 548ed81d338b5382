// The map by keys and by a controller: a ring goes from city to city with the map sliding
// along, and Enter presses the city as a touch would, so a round can be started without
// the mouse.
#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/widgets/ScrollView.h"
#include "home/HomeInputLayer.h"
#include "home/MapCityLayer.h"
#include "screens/home/HomeTestSupport.h"
#include "ui/FocusRing.h"
#include "ui/PromptLayer.h"
#include "ui/ScaleSpriteMenuItem.h"

using eng::KeyCode;
using eng::PadButton;

namespace {

class HomeKeysTest : public HomeTest {
protected:
    HomeInputLayer* keys() const { return UIHomeLayer::currentHomeLayerPointer->getHomeInput(); }
    // Where the city with the ring stands in the map's view, once the map came to rest.
    eng::Vec2 ringInView() {
        step(0.5);
        eng::ScrollView* map = UIHomeLayer::currentHomeLayerPointer->getMapView();
        return map->convertToNodeSpace(keys()->getRing()->convertToWorldSpaceAR({0, 0}));
    }
    bool inView(eng::Vec2 at) {
        const float half = keys()->getRing()->getContentSize().width / 2;
        return at.x - half >= 0 &&
               at.x + half <= UIHomeLayer::currentHomeLayerPointer->getMapView()->getViewSize().width;
    }
};

// The first press shows the ring on the newest open city and does nothing more; the ring
// walks the tour, both ends included, the map sliding so that each city shows whole.
TEST_F(HomeKeysTest, TheRingStartsOnTheNewestOpenCityAndTheMapFollowsIt) {
    city(2)->unLockTheme();
    city(3)->unLockTheme();
    enterHome();
    EXPECT_FALSE(keys()->isRingShown());
    EXPECT_TRUE(pressPad(PadButton::A));
    EXPECT_TRUE(keys()->isRingShown());
    EXPECT_EQ(keys()->getFocusCity(), 3);
    EXPECT_EQ(first<MapCityLayer>(running()), nullptr) << "the first press only shows the ring";
    EXPECT_EQ(keys()->getRing()->getPosition(), keys()->getRing()->getParent()->convertToNodeSpace(
                                                    keys()->getFocusButton()->convertToWorldSpaceAR({0, 0})));
    EXPECT_TRUE(inView(ringInView()));

    struct Move {
        KeyCode key;
        int city;
    } moves[] = {{KeyCode::Right, 4}, {KeyCode::Down, 5},  {KeyCode::Right, 6},  {KeyCode::Right, 7},
                 {KeyCode::Right, 8}, {KeyCode::Right, 9}, {KeyCode::Right, 10}, {KeyCode::Right, 10},
                 {KeyCode::Left, 9},  {KeyCode::Up, 8}};
    for (const Move& m : moves) {
        EXPECT_TRUE(pressKey(m.key));
        EXPECT_EQ(keys()->getFocusCity(), m.city);
        EXPECT_TRUE(inView(ringInView())) << "city " << m.city;
    }
    for (int i = 0; i < 12; ++i) pressKey(KeyCode::Left);
    EXPECT_EQ(keys()->getFocusCity(), 1);
    EXPECT_TRUE(inView(ringInView()));
    EXPECT_FALSE(pressKey(KeyCode::B)) << "no use on the map";
}

// Enter presses the city: a locked one explains, an open one opens its dialog, whose
// Enter plays; a touch hides the ring and the next key only shows it again.
TEST_F(HomeKeysTest, EnterOpensTheCityAsATouchWouldAndItsDialogPlays) {
    RouteRecorder routes;
    routes.install();
    enterHome();
    pressKey(KeyCode::Enter);
    ASSERT_EQ(keys()->getFocusCity(), 1);
    pressKey(KeyCode::Right);
    pressKey(KeyCode::Enter);
    step(0.3);
    EXPECT_NE(first<PromptLayer>(running()), nullptr) << "city 2 is locked";
    EXPECT_EQ(first<MapCityLayer>(running()), nullptr);
    pressKey(KeyCode::Escape);
    step(0.3);
    EXPECT_EQ(first<PromptLayer>(running()), nullptr);

    tap({5, 5});
    EXPECT_FALSE(keys()->isRingShown());
    EXPECT_EQ(keys()->getRing()->getParent(), nullptr);
    pressKey(KeyCode::Enter);
    EXPECT_EQ(first<MapCityLayer>(running()), nullptr) << "after a touch the next key only shows the ring";
    EXPECT_EQ(keys()->getFocusCity(), 1);
    pressKey(KeyCode::Enter);
    step(0.3);
    ASSERT_NE(first<MapCityLayer>(running()), nullptr);
    EXPECT_TRUE(routes.rounds.empty());
    pressKey(KeyCode::Right);
    EXPECT_EQ(keys()->getFocusCity(), 1) << "the dialog hears the keys, not the map";
    pressKey(KeyCode::Enter);
    EXPECT_EQ(routes.rounds, std::vector<int>{1});
}

}  // namespace

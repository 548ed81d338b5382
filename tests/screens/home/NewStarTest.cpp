/*
 * Checks the screen that rewards a completed set of pieces with a star. HaveANewStarRewardsLayer
 * reads the city's state as it is before the claim, so its heading and ball describe the star
 * about to be won. Tapping continue pays the rewards, takes one copy of each piece, raises the
 * star count and saves, and the delegate hears "closed" once. The city must therefore be filled
 * with pieces and stars before the layer is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "home/HaveANewStarRewardsLayer.h"
#include "screens/home/CollectionsTestSupport.h"

namespace {

class NewStarTest : public CollectionsTest {
protected:
    HaveANewStarRewardsLayer* openStar(GameTheme* t) {
        HaveANewStarRewardsLayer* l = HaveANewStarRewardsLayer::create(t);
        l->setDelegate(&hud);
        return open(l);
    }
};

TEST_F(NewStarTest, TheFirstStarOfACityAnnouncesTheNextCity) {
    struct Case {
        int city;
        int stars;
        // A heading needs both no stars so far and a city that follows: city 1 with 0 stars
        // announces city 2, with 1 star it announces nothing, and city 10 has no successor.
        const char* heading;  // nullptr: none
    } cases[] = {
        {1, 0, "SWITZERLAND IS OPENED"},
        {7, 0, "GRAND CANYON IS OPENED"},
        {1, 1, nullptr},
        {1, 4, nullptr},
        {10, 0, nullptr},  // no city after the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.city) + " with " + std::to_string(c.stars));
        HaveANewStarRewardsLayer* l = openStar(cityWith(c.city, std::vector<int>(12, 1), c.stars));
        if (c.heading) {
            ASSERT_NE(l->getHeading(), nullptr);
            EXPECT_EQ(l->getHeading()->getString(), c.heading);
            // The content size ignores the node's scale, so the two are multiplied to get the
            // width the heading takes up when drawn.
            const float wide = l->getHeading()->getScale() * l->getHeading()->getContentSize().width;
            EXPECT_LE(wide, l->getBackground()->getContentSize().width) << "fits its plate";
        } else {
            EXPECT_EQ(l->getHeading(), nullptr);
        }
        l->closeLayer();
        step(0.5);
    }
}

TEST_F(NewStarTest, TheBallShowsTheStarToComeAndLeavesWithTheFifth) {
    auto* cache = &eng::SpriteFrameCache::getInstance();
    // Four stars are held, so the ball shows the fifth. With five stars there is no star left to
    // win: the ball is gone and the coins move from 0.4 to the middle of the background.
    HaveANewStarRewardsLayer* four = openStar(cityWith(3, std::vector<int>(12, 1), 4));
    auto* ball = dynamic_cast<eng::Sprite*>(four->getBackground()->getChildByTag(HaveANewStarRewardsLayer::kBallTag));
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->isFrameDisplayed(cache->getSpriteFrameByName("ThemeBall_5.png")));
    const float w = four->getBackground()->getContentSize().width;
    EXPECT_FLOAT_EQ(four->getBackground()->getChildByTag(HaveANewStarRewardsLayer::kCoinTag)->getPositionX(), 0.4f * w);
    four->closeLayer();

    HaveANewStarRewardsLayer* five = openStar(cityWith(4, std::vector<int>(12, 1), 5));
    EXPECT_EQ(five->getBackground()->getChildByTag(HaveANewStarRewardsLayer::kBallTag), nullptr);
    EXPECT_FLOAT_EQ(five->getBackground()->getChildByTag(HaveANewStarRewardsLayer::kCoinTag)->getPositionX(), 0.5f * w);
    const CollectRewards r = city(4)->getCollectRewards();
    EXPECT_EQ(five->getAmountLabel(HaveANewStarRewardsLayer::kCoinTag)->getString(), Utils::getNumString(r.coins));
    EXPECT_GE(r.coins, 1000) << "city 4's top level pays thousands";
    // The label uses the shortened number format, in which amounts in the thousands carry a k.
    EXPECT_NE(five->getAmountLabel(HaveANewStarRewardsLayer::kCoinTag)->getString().find('k'), std::string::npos);
}

TEST_F(NewStarTest, ContinuePaysOnceAndTheClaimIsSavedBeforeTheFlowHearsTheClose) {
    struct Case {
        int starsBefore;
        int starsAfter;
        int levelAfter;
    } cases[] = {{0, 1, 1}, {3, 4, 4}, {4, 5, 4}, {5, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.starsBefore));
        hud.events.clear();
        GameTheme* t = cityWith(2, std::vector<int>(12, 1), c.starsBefore);
        // Sets the level that goes with the star count, capped at 4, so that the rewards match the
        // case.
        t->setCurCollectLevel(c.starsBefore >= 4 ? 4 : c.starsBefore);
        // Has to be read before the claim, which can raise the level and with it the price.
        const CollectRewards price = t->getCollectRewards();
        const int cash0 = cash(), coins0 = coins(), exp0 = data()->getExperiences();
        HaveANewStarRewardsLayer* l = openStar(t);
        ASSERT_TRUE(tapNode(l->getContinueItem()));
        ASSERT_TRUE(tapNode(l->getContinueItem()));
        step(0.1);
        ASSERT_TRUE(onScreen(l));
        // Taps once more while the layer is still on screen and closing. The balances checked
        // below must show a single payment after three taps.
        ASSERT_TRUE(tapNode(l->getContinueItem()));
        step(0.5);
        EXPECT_FALSE(onScreen(l));
        EXPECT_EQ(hud.events, std::vector<std::string>{"closed"});
        EXPECT_EQ(cash() - cash0, price.cash);
        EXPECT_EQ(coins() - coins0, price.coins);
        EXPECT_EQ(data()->getExperiences() - exp0, price.exp);
        EXPECT_EQ(t->getStarCount(), c.starsAfter);
        EXPECT_EQ(t->getCurCollectLevel(), c.levelAfter);
        EXPECT_EQ(t->getCollectsArr(), std::vector<int>(12, 0)) << "one copy of each piece, once";
        // Reloads the data without an explicit save in the test, so the stars can only come from
        // what the claim stored. The city is fetched anew, since t belongs to the data from before
        // the restart.
        restartData();
        EXPECT_EQ(city(2)->getStarCount(), c.starsAfter);
        EXPECT_FALSE(city(3)->getIsLocked());
    }
}

}  // namespace

/*
 * Checks the dialog a city opens over the home scene: the progress and rewards it shows, the round
 * its play button asks for, and the collection screen it leads to. Tests that depend on a city's
 * stars and pieces call prepare() before openCity(), which enters the home scene and lays the
 * dialog over it. Icons and amounts are found by tag among the children of the dialog's frame. The
 * last test keeps the dialog open beneath the collection screen to see a claim change its
 * contents.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "home/CollectsLayer.h"
#include "home/HudLayer.h"
#include "home/MapCityLayer.h"
#include "home/MapNode.h"
#include "home/MapStarNode.h"
#include "screens/home/HomeTestSupport.h"
#include "ui/CustomLabel.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/Utils.h"

namespace {

class CityDialogTest : public HomeTest {
protected:
    // The home scene with the dialog of a city open over it, popped in.
    MapCityLayer* openCity(int index) {
        UIHomeLayer* home = enterHome();
        MapCityLayer* dialog = MapCityLayer::create(home->getHudLayer(), index);
        // The null is handed back so that a test can fail with an assertion instead of crashing in
        // the call below.
        if (!dialog) return nullptr;
        dialog->showTheDialog();
        // Lets the pop-in finish before a test measures positions or taps a button.
        step(0.3);
        return dialog;
    }
    static void prepare(int index, int stars, int collectLevel, int pieces) {
        GameTheme* theme = city(index);
        theme->unLockTheme();
        theme->setStarCount(stars);
        theme->setCurCollectLevel(collectLevel);
        // There are twelve kinds of piece, and the first ones get a single copy each, so 8 gives
        // "8/12". The pieces argument must stay between 0 and 12, since a larger one would write
        // past the end of the list.
        std::vector<int> counts(12, 0);
        for (int i = 0; i < pieces; ++i) counts[static_cast<size_t>(i)] = 1;
        theme->setCollectsArr(counts);
    }
    static std::string amountOf(MapCityLayer* dialog, int iconTag) {
        auto* label =
            dynamic_cast<CustomLabel*>(dialog->getFrame()->getChildByTag(iconTag + MapCityLayer::kAmountTagOffset));
        return label ? label->getString() : "(none)";
    }
    // Gives the position as a share of the frame's width, so the expected values do not depend on
    // the frame's size. A missing child gives -1, which matches none of them.
    static float fractionX(MapCityLayer* dialog, int tag) {
        eng::Node* n = dialog->getFrame()->getChildByTag(tag);
        return n ? n->getPositionX() / dialog->getFrame()->getContentSize().width : -1;
    }
};

TEST_F(CityDialogTest, ShowsCostProgressAndTheNextCompletionsRewards) {
    // The expected amounts come from the content tables: collection level 3 pays 8 x base
    // cash (halved), 65 x base coins and 50 x base experience.
    struct Case {
        int city, stars, level, pieces;
        const char *minCash, *progress, *cash, *coins, *exp;
        bool ball;
    } cases[] = {
        {2, 3, 3, 8, "1", "8/12", "x4", "x780", "x300", true},
        {1, 0, 0, 0, "1", "0/12", "x1", "x300", "x100", true},
        // Level 4 (80 x 22 coins) shows the thousands; five stars bring no new ball.
        {7, 5, 4, 12, "4", "12/12", "x20", "x1.8k", "x660", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        prepare(c.city, c.stars, c.level, c.pieces);
        MapCityLayer* dialog = openCity(c.city);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getMinCashLabel()->getString(), c.minCash);
        EXPECT_EQ(dialog->getCollectLabel()->getString(), c.progress);
        EXPECT_EQ(amountOf(dialog, MapCityLayer::kCashIconTag), c.cash);
        EXPECT_EQ(amountOf(dialog, MapCityLayer::kCoinIconTag), c.coins);
        EXPECT_EQ(amountOf(dialog, MapCityLayer::kXpIconTag), c.exp);
        EXPECT_TRUE(shows(dialog, "Min Card Cost"));
        EXPECT_TRUE(shows(dialog, "Collection Completion Rewards"));
        eng::Node* ball = dialog->getFrame()->getChildByTag(MapCityLayer::kBallTag);
        EXPECT_EQ(ball != nullptr, c.ball);
        // The ball changes the layout of the whole row. With it the positions fit steps of 0.1 of
        // the width; without it coins and experience stand 0.15 apart.
        if (c.ball) {
            EXPECT_NEAR(fractionX(dialog, MapCityLayer::kCashIconTag), 0.45f, 1e-4);
            EXPECT_NEAR(fractionX(dialog, MapCityLayer::kXpIconTag), 0.65f, 1e-4);
            EXPECT_NEAR(fractionX(dialog, MapCityLayer::kBallTag), 0.75f, 1e-4);
        } else {
            EXPECT_NEAR(fractionX(dialog, MapCityLayer::kCoinIconTag), 0.6f, 1e-4);
            EXPECT_NEAR(fractionX(dialog, MapCityLayer::kXpIconTag), 0.75f, 1e-4);
        }
        dialog->closeLayer();
        step(0.3);
    }
}

TEST_F(CityDialogTest, BallShowsTheStarTheCompletionBrings) {
    // The ball's picture is numbered by the star to come, so four stars must show ThemeBall_5.
    prepare(4, 4, 4, 0);
    MapCityLayer* dialog = openCity(4);
    auto* ball = dynamic_cast<eng::Sprite*>(dialog->getFrame()->getChildByTag(MapCityLayer::kBallTag));
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("ThemeBall_5.png")));
    EXPECT_FLOAT_EQ(ball->getScale(), 0.85f);
}

TEST_F(CityDialogTest, PlayAsksForTheRoundOnceAndCloseOnlyCloses) {
    RouteRecorder routes;
    routes.install();
    prepare(2, 1, 1, 2);
    MapCityLayer* dialog = openCity(2);
    ASSERT_NE(dialog->getPlayItem(), nullptr);
    tapNode(dialog->getPlayItem());
    // The second tap must not ask again, so the recorder holds a single 2.
    tapNode(dialog->getPlayItem());
    EXPECT_EQ(routes.rounds, std::vector<int>{2});

    // The recorder keeps adding to its list, so it is emptied before checking that a locked city
    // asks for nothing.
    routes.rounds.clear();
    dialog = openCity(3);  // a new home scene; city 3 is still locked, so no round
    // Calling the handler directly shows that the lock holds even when no button is tapped.
    dialog->playTheme(nullptr);
    EXPECT_TRUE(routes.rounds.empty());

    prepare(1, 0, 0, 0);
    dialog = openCity(1);
    // The close button is tapped by its place in the frame, 0.95 of the width and 0.92 of the
    // height. That point is in the frame's own coordinates and must be converted to world space
    // before tap() can use it.
    eng::Vec2 close = dialog->getFrame()->convertToWorldSpace(
        {dialog->getFrame()->getContentSize().width * 0.95f, dialog->getFrame()->getContentSize().height * 0.92f});
    tap(close);
    step(0.3);
    // Searched for in the running scene, because the dialog pointer may no longer be valid once
    // the layer has closed.
    EXPECT_EQ(first<MapCityLayer>(running()), nullptr);
    EXPECT_TRUE(routes.rounds.empty());
}

TEST_F(CityDialogTest, CollectionButtonOpensTheCitysCollectionAndAClaimRefreshesTheHome) {
    // All twelve pieces are held, which makes the set complete and the claim possible.
    prepare(2, 0, 0, 12);
    record()->setCurLevel(GameData::kMaxLevel);
    MapCityLayer* dialog = openCity(2);
    dialog->CollectButton(nullptr);
    CollectsLayer* collects = first<CollectsLayer>(running());
    ASSERT_NE(collects, nullptr);
    // The claim's effects checked below reach the home through the shared hud and reach this
    // dialog through its role as delegate.
    EXPECT_EQ(collects->getCurHud(), dialog->getCurHud());
    EXPECT_EQ(collects->getDelegate(), dialog);
    step(0.3);
    EXPECT_EQ(collects->getShownIndex(), 2);
    EXPECT_EQ(dialog->getCollectLabel()->getString(), "12/12");
    // Taken before the claim, because the dialog replaces this text when it refreshes.
    const std::string rewardCash = amountOf(dialog, MapCityLayer::kCashIconTag);
    ASSERT_TRUE(tapNode(collects->getClaimItem()));
    EXPECT_EQ(city(2)->getStarCount(), 1);
    EXPECT_EQ(dialog->getCurHud()->getCoinsLabel()->getString(), std::to_string(balances()->getTotalCoins()));
    EXPECT_FALSE(city(3)->getIsLocked()) << "the next city opens on the map";
    EXPECT_NE(first<MapCityLayer>(running()), nullptr);
    // The city dialog beneath follows the claim: the pieces went, the next completion pays
    // the next level's reward, and its ball is the next star's.
    EXPECT_EQ(dialog->getCollectLabel()->getString(), "0/12");
    EXPECT_NE(amountOf(dialog, MapCityLayer::kCashIconTag), rewardCash);
    EXPECT_EQ(amountOf(dialog, MapCityLayer::kCashIconTag), Utils::getNumString(city(2)->getCollectRewards().cash));
    // Children are counted instead of fetched by tag, since a lookup would still succeed if the
    // refresh left an old ball or old marks behind the new ones.
    int balls = 0, marks = 0;
    for (eng::Node* n : dialog->getFrame()->getChildren()) {
        balls += n->getTag() == MapCityLayer::kBallTag;
        marks += n->getTag() == MapCityLayer::kStarMarkTag;
    }
    EXPECT_EQ(balls, 1);
    // The claim used up the pieces, so the marks must be those for a count of zero.
    EXPECT_EQ(marks, MapStarNode::progressMarks(0, city(2)->getNeededCollectsCount()));
}

}  // namespace

/*
 * Drives the panel of bingoed players against a fake round and reads its rows back. Each test
 * builds the panel on the test's scene and hands it the round, whose city and factor are matched
 * by the amounts shown. Players are then fed in by place: places one to three fill fixed rows,
 * later ones pass through a two-row queue that moves as the clock is stepped. Growing, sliding and
 * the switch between names and rewards need time, so a check straight after a call sees the start
 * of a movement and one after a step sees its end.
 */
#include "play/ShowBingoedLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "round/Player.h"
#include "screens/play/RoundDisplaysTestSupport.h"
#include "ui/CustomLabel.h"
#include "ui/StrokeLabel.h"

namespace {

using roundscreens::DisplayTest;
using roundscreens::FakeRound;
using Row = ShowBingoedLayer::RankItem;

class ShowBingoedLayerTest : public DisplayTest {
protected:
    // The round is passed as a bare pointer and stays the caller's, so it must be declared before
    // the panel is built and stay alive while the panel is in use.
    ShowBingoedLayer* build(FakeRound& round) {
        ShowBingoedLayer* panel = ShowBingoedLayer::create({62, 78});
        panel->setPosition(200, 100);
        scene_->addChild(panel);
        panel->setGameLayer(&round);
        return panel;
    }
    // Hands out a bare pointer while the fixture's list holds the reference, so the player lives
    // until the test ends, whatever the panel keeps.
    Player* named(const std::string& name) {
        players.emplace_back(Player::create(std::vector<eng::Ref*>{}, name));
        return players.back().get();
    }
    // Compares addresses only and never looks into the node, so it can be asked about a row that
    // has already left the panel.
    static bool isChild(const eng::Node* parent, const eng::Node* n) {
        for (eng::Node* c : parent->getChildren())
            if (c == n) return true;
        return false;
    }
    std::vector<eng::RefPtr<Player>> players;
};

TEST_F(ShowBingoedLayerTest, FixedRowsShowWhatTheirPlacesPayAtTheBaseFactor) {
    // The amounts scale with the round's factor: city 1 pays 150, 105 and 45 coins at factor 1,
    // and three times that, 450, 315 and 135, at factor 3, while its cash goes from 1 to 3.
    struct Case {
        int theme, factor;
        int coins[3], cash[3];
    } cases[] = {
        {1, 1, {150, 105, 45}, {1, 1, 1}},
        {2, 1, {200, 125, 75}, {2, 1, 1}},
        {1, 3, {450, 315, 135}, {3, 3, 3}},
        {10, 2, {1680, 1050, 630}, {20, 10, 10}},
    };
    for (const Case& c : cases) {
        FakeRound round(c.theme, c.factor);
        ShowBingoedLayer* panel = build(round);
        const auto& rows = panel->getFixedRows();
        ASSERT_EQ(rows.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            Row* row = rows[static_cast<size_t>(i)];
            EXPECT_EQ(textOf(row->getPlaceLabel()), std::to_string(i + 1));
            EXPECT_EQ(textOf(row->getCoinLabel()), std::to_string(c.coins[i]))
                << "city " << c.theme << " place " << i + 1;
            EXPECT_EQ(textOf(row->getCashLabel()), std::to_string(c.cash[i]))
                << "city " << c.theme << " place " << i + 1;
            EXPECT_EQ(row->getPosition(), panel->rowCentre(i + 1));
            EXPECT_EQ(row->getNameLabel()->getString(), Row::kNoName) << "nobody has taken it yet";
        }
        // The round is local to this pass of the loop, so the panel leaves the scene before its
        // round is destroyed.
        panel->removeFromParent();
    }
}

TEST_F(ShowBingoedLayerTest, RewardsLineUpLeftToRightWithoutOverlapping) {
    FakeRound round(10, 5);
    Row* row = build(round)->getFixedRows()[0];
    eng::Node* rewards = row->getRewardsNode();
    // Cash picture, amount, coin picture, amount: each starts after the one before.
    std::vector<eng::Node*> pieces = rewards->getChildren();
    // The children's order need not be their order on screen, so they are sorted by x before
    // neighbours are compared.
    std::sort(pieces.begin(), pieces.end(),
              [](eng::Node* a, eng::Node* b) { return a->getPositionX() < b->getPositionX(); });
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FLOAT_EQ(pieces[0]->getPositionX(), 10);
    // Compares the left edge of a piece with the right edge of the one before; touching is
    // allowed, overlapping is not.
    for (size_t i = 1; i < pieces.size(); ++i)
        EXPECT_GE(pieces[i]->boundingBox().getMinX(), pieces[i - 1]->boundingBox().getMaxX()) << i;
    // City 10 shows 20 cash and 1680 coins at factor 2, which is 10 and 840 for each unit of
    // factor; at factor 5 that gives 50 and 4200.
    EXPECT_EQ(textOf(pieces[1]), "50");
    EXPECT_EQ(textOf(pieces[3]), "4200");
}

TEST_F(ShowBingoedLayerTest, FirstThreeBingosFillTheFixedRows) {
    FakeRound round(1);
    ShowBingoedLayer* panel = build(round);
    panel->getANewPlayer(named("Ann"), 1);
    // Place 2 is skipped on purpose: the row is chosen by the place given, not by the order of
    // arrival, so Bob lands in the third row and the second stays unnamed.
    panel->getANewPlayer(named("Bob"), 3);
    EXPECT_EQ(panel->getFixedRows()[0]->getNameLabel()->getString(), "Ann");
    EXPECT_EQ(panel->getFixedRows()[1]->getNameLabel()->getString(), Row::kNoName);
    EXPECT_EQ(panel->getFixedRows()[2]->getNameLabel()->getString(), "Bob");
    EXPECT_TRUE(panel->getQueuedRows().empty());
}

TEST_F(ShowBingoedLayerTest, LaterBingosFillRowsFourAndFiveThenSlideUp) {
    FakeRound round(1);
    ShowBingoedLayer* panel = build(round);
    for (int place = 1; place <= 3; ++place) panel->getANewPlayer(named("P" + std::to_string(place)), place);

    panel->getANewPlayer(named("P4"), 4);
    panel->getANewPlayer(named("P5"), 5);
    // Long enough for both new rows to finish growing, so position and scale can be compared
    // exactly.
    step(0.25);
    std::vector<Row*> rows = panel->getQueuedRows();
    ASSERT_EQ(rows.size(), 2u);
    Row* fourth = rows[0];
    Row* fifth = rows[1];
    EXPECT_EQ(fourth->getPosition(), panel->rowCentre(4));
    EXPECT_EQ(fifth->getPosition(), panel->rowCentre(5));
    EXPECT_FLOAT_EQ(fourth->getScale(), 1);
    EXPECT_EQ(fourth->getNameLabel()->getString(), "P4");
    // Later places pay the plain base amounts of the city.
    EXPECT_EQ(textOf(fourth->getCoinLabel()), "30");
    EXPECT_EQ(textOf(fourth->getCashLabel()), "1");

    // With both queue rows taken, a sixth bingo sets off three movements: P4 shrinks away, P5
    // slides from row five to row four, and P6 grows in at row five.
    panel->getANewPlayer(named("P6"), 6);
    // Read before the clock moves. P6 already stands at index 1, so P4 has left the queue at once,
    // although its row is still shrinking on the panel.
    EXPECT_FLOAT_EQ(panel->getQueuedRows()[1]->getScale(), 0) << "a new row grows in";
    step(0.25);
    rows = panel->getQueuedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], fifth);
    EXPECT_NEAR(fifth->getPositionY(), panel->rowCentre(4).y, 1e-4);
    EXPECT_EQ(rows[1]->getPosition(), panel->rowCentre(5));
    EXPECT_EQ(rows[1]->getNameLabel()->getString(), "P6");
    EXPECT_FALSE(isChild(panel, fourth)) << "the oldest shrinks away and leaves";

    panel->getANewPlayer(named("P7"), 7);
    step(0.25);
    EXPECT_EQ(textOf(panel->getQueuedRows()[1]->getPlaceLabel()), "7");
    EXPECT_EQ(panel->getQueuedRows()[0]->getNameLabel()->getString(), "P6");
    // Three fixed rows and two queued ones: rows that have shrunk away do not pile up as children.
    EXPECT_EQ(panel->getChildrenCount(), 5u);
    // The row that left comes back for a later bingo, looking as a new one would.
    Row* seventh = panel->getQueuedRows()[1];
    // The same object that showed P4 now shows P7, so name, place, position, scale and amounts
    // must all have been set anew; the checks below look for leftovers of its earlier use.
    EXPECT_EQ(seventh, fourth);
    EXPECT_EQ(seventh->getNameLabel()->getString(), "P7");
    EXPECT_EQ(seventh->getPosition(), panel->rowCentre(5));
    EXPECT_FLOAT_EQ(seventh->getScale(), 1);
    EXPECT_EQ(textOf(seventh->getCoinLabel()), "30");
    EXPECT_EQ(textOf(seventh->getCashLabel()), "1");
}

TEST_F(ShowBingoedLayerTest, EveryThreeSecondsAllRowsSwitchBetweenNamesAndRewards) {
    FakeRound round(1);
    ShowBingoedLayer* panel = build(round);
    // One queued row is added so that the switch is checked on both kinds of row.
    panel->getANewPlayer(named("P4"), 4);
    // True only if all rows agree, with the name shown and the rewards hidden or the other way
    // round. A mixed panel fails for either argument, so looks(false) is stricter than the
    // opposite of looks(true).
    auto looks = [&](bool names) {
        std::vector<Row*> all = panel->getFixedRows();
        for (Row* r : panel->getQueuedRows()) all.push_back(r);
        for (Row* r : all) {
            if (r->getNameLabel()->isVisible() != names || r->getRewardsNode()->isVisible() == names) return false;
        }
        return true;
    };
    EXPECT_TRUE(looks(false));
    // The steps bracket the switches: 2.9 s is just before the first at 3 s, 3.1 s just after it,
    // and 6.1 s just after the second.
    step(2.9);
    EXPECT_TRUE(looks(false));
    step(0.2);
    EXPECT_TRUE(looks(true));
    // A row arriving now shows names at once.
    panel->getANewPlayer(named("P5"), 5);
    EXPECT_TRUE(looks(true));
    step(3);
    EXPECT_TRUE(looks(false));
}

}  // namespace

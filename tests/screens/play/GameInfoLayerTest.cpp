/*
 * Checks what the round's info panel shows while a real room counts bingos: the size of the room,
 * the bingos left, the ranking and the small pattern grid. A test builds a room with a chosen
 * bingo total, then either claims through the room, which announces after half a second, or sets
 * the room's count and calls the panel's update itself. The panel passes the new count on to the
 * fake round, which records it. What can be seen depends on the time stepped, as a count change
 * takes 0.4 s to play.
 */
#include "play/GameInfoLayer.h"

#include <gtest/gtest.h>

#include "play/ShowBingoedLayer.h"
#include "play/WinPatternNode.h"
#include "round/Card.h"
#include "round/Player.h"
#include "round/Room.h"
#include "screens/play/RoundDisplaysTestSupport.h"
#include "ui/CustomLabel.h"
#include "ui/StrokeLabel.h"

namespace {

using roundscreens::DisplayTest;
using roundscreens::FakeRound;

// A round of one card in a room of 100 cards that allows `bingos` bingos, with the info
// panel as the room's listener, as the round loop sets them up.
class GameInfoLayerTest : public DisplayTest {
protected:
    // The order matters: the panel is made from the room, so the room and its total come first,
    // and only then can the panel become the room's listener.
    void build(int bingos) {
        player = Player::create(std::vector<Card*>{Card::create()}, "Me");
        room = Room::createWithCardCount(player, 100);
        room->setTotalBingoNum(bingos);
        scene_->addChild(room);
        info = GameInfoLayer::create(room);
        ASSERT_TRUE(info);
        info->setGameLayer(&round);
        room->setUpdateDelegate(info);
        scene_->addChild(info);
    }
    // The player's bingo, announced by the room half a second later.
    void playerBingo() { room->haveACardBingoed(player, false); }
    std::string left() const { return textOf(info->getLeftBingosLabel()); }
    bool orange() const { return shows(info->getLeftBingosBadge(), GameInfoLayer::kOrangeBadge); }
    // Places count from 1 and rows from 0, so place 1 reads row 0.
    std::string rowName(int k) const {
        return info->getShowBingoed()->getFixedRows()[static_cast<size_t>(k - 1)]->getNameLabel()->getString();
    }

    FakeRound round{1};
    eng::RefPtr<Player> player;
    eng::RefPtr<Room> room;
    GameInfoLayer* info = nullptr;
};

TEST_F(GameInfoLayerTest, ShowsTheRoomAndTheBingosLeft) {
    build(25);
    EXPECT_EQ(textOf(info->getPlayerNumLabel()), std::to_string(room->getTotalPlayersNum()));
    EXPECT_EQ(textOf(info->getCardsNumLabel()), "100");
    step(0.5);
    EXPECT_EQ(left(), "25");
    // The count rests at 0.6 of its size once it has changed.
    const float base = CustomLabel::scaleFor(CustomLabel::AardvarkBold, 12);
    EXPECT_NEAR(info->getLeftBingosLabel()->getScale(), 0.6f * base, 1e-4);
    EXPECT_EQ(info->getLeftBingosLabel()->getOpacity(), 255);

    playerBingo();
    step(0.4);
    EXPECT_EQ(left(), "25") << "the room announces the player's bingo half a second later";
    // The announcement comes at 0.5 s and the change takes 0.4 s, so at 0.9 s the new count is in
    // place.
    step(0.5);
    EXPECT_EQ(left(), "24");
    EXPECT_EQ(round.lefts, std::vector<int>{24});
    EXPECT_EQ(rowName(1), "Me");
}

TEST_F(GameInfoLayerTest, FewBingosLeftIsAtMostTheLargerOfThreeAndAFifth) {
    // The pairs sit on both sides of the limit. For 20 the fifth is 4, so 4 is low and 5 is not;
    // for 5 the fifth is only 1, so 3 decides. For 52 the fifth is 10.4 and 11 is still low, so it
    // is rounded up.
    struct Case {
        int left, total;
        bool low;
    } cases[] = {{5, 20, false}, {4, 20, true}, {3, 20, true}, {9, 40, false}, {8, 40, true},
                 {4, 5, false},  {3, 5, true},  {0, 5, true},  {11, 52, true}, {12, 52, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GameInfoLayer::isLowCount(c.left, c.total), c.low) << c.left << "/" << c.total;
}

TEST_F(GameInfoLayerTest, BadgePulsesFromFourLeftOfTwentyAndTurnsOrangeFromThree) {
    build(20);
    step(0.5);
    // 14 of 20 taken leaves 6, so the first bingo in the loop brings the count to 5.
    room->setCurBingoNum(14);
    struct Step {
        int left;
        bool pulses;
        bool orange;
    } steps[] = {{5, false, false}, {4, true, false}, {3, true, true}, {2, true, true}};
    for (const Step& s : steps) {
        playerBingo();
        step(0.55);
        // Each change takes 0.4 s, the badge's pulse as long; sample them half-way.
        step(0.1);
        EXPECT_EQ(info->getLeftBingosBadge()->isActionRunningWithTag(GameInfoLayer::kBadgeActionTag), s.pulses)
            << s.left;
        step(0.4);
        EXPECT_EQ(left(), std::to_string(s.left));
        EXPECT_EQ(orange(), s.orange) << s.left;
        EXPECT_FLOAT_EQ(info->getLeftBingosBadge()->getScale(), 1.0f);
    }
}

TEST_F(GameInfoLayerTest, TwoBingosWithinAFifthOfASecondChangeTheCountOneAfterTheOther) {
    build(20);
    step(1);
    // Setting the count and calling the update skips the room's half second. The first change runs
    // from 0 to 0.4 s and the second, asked for at 0.1 s, from 0.4 to 0.8 s. The checks at 0.35
    // and 0.55 s therefore still read 19, and the one at 0.85 s reads 18.
    room->setCurBingoNum(1);
    info->checkForUpdate(player);
    step(0.1);
    room->setCurBingoNum(2);
    info->checkForUpdate(player);
    EXPECT_EQ(info->getPendingLabelChanges(), 1u) << "the second waits for the first";
    step(0.25);
    EXPECT_EQ(left(), "19");
    step(0.2);
    EXPECT_EQ(left(), "19");
    step(0.3);
    EXPECT_EQ(left(), "18");
    EXPECT_EQ(info->getPendingLabelChanges(), 0u);
    EXPECT_EQ(round.lefts, (std::vector<int>{19, 18}));
}

TEST_F(GameInfoLayerTest, PlayerBingosHalfASecondApartTakeTheirOwnPlacesInTheRanking) {
    build(20);
    step(0.5);
    // The announcements fall at 0.5 and 0.8 s, so the second bingo is counted before the first is
    // announced.
    playerBingo();
    step(0.3);
    playerBingo();
    step(1);
    // The room counted both before announcing the first; each still gets its own row.
    EXPECT_EQ(room->getCurBingoNum(), 2);
    EXPECT_EQ(rowName(1), "Me");
    EXPECT_EQ(rowName(2), "Me");
    EXPECT_EQ(rowName(3), ShowBingoedLayer::RankItem::kNoName);
    EXPECT_EQ(left(), "18");
}

TEST_F(GameInfoLayerTest, PanelsPatternGridCyclesThroughAllThirteen) {
    build(20);
    WinPatternNode* grid = info->getPatternNode();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->getNodeType(), PatterNodeSmall);
    EXPECT_EQ(grid->getKindIndex(), 1);
    step(0.5);
    // The first half second puts the samples in the middle of each pattern's second. Pattern 1 is
    // passed before the first sample, so eleven fives come before the two fours, and the last two
    // samples are columns 1 and 2 again.
    std::vector<int> seen;
    for (int i = 0; i < 15; ++i) {
        step(1);
        seen.push_back(static_cast<int>(grid->getDots().size()));
    }
    // Columns 2..5, rows, diagonals: five dots each; the corners four, for two seconds.
    std::vector<int> expected = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 5, 5};
    EXPECT_EQ(seen, expected);
}

}  // namespace

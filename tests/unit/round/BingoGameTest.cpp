/*
 * Runs the payment and reporting rules of a bingo round against a player record. The fixture notes
 * coins, cash and experience after set-up, so tests compare gains and not totals. A test picks a
 * theme with useTheme, triggers an event such as haveABingo or haveADoub, and then reads the gains
 * and the shared list of reports. Each report is an amount with a statistic key, and the order of
 * the reports is part of what is checked.
 */
#include "round/BingoGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoundDataSupport.h"
#include "data/AchieveNode.h"
#include "data/GameTheme.h"

namespace {

using roundtest::Report;

// The number hook gets an empty body, so a new number triggers nothing while the payment rules are
// tested.
class RulesUnderTest : public BingoGame {
public:
    void gameHadANewNum(int) override {}
    GameRewards& record() { return rewards_; }
};

class BingoGameTest : public roundtest::RoundDataTest {
protected:
    void SetUp() override {
        RoundDataTest::SetUp();
        // Touch the record first so that the first-start grant is not counted as a payment.
        coins0_ = info()->getTotalCoins();
        cash0_ = info()->getTotalCashs();
        exp0_ = data()->getExperiences();
        // Tests compare the whole list, so anything reported during set-up has to go.
        reports.clear();
    }
    // ASSERT_NE leaves only this helper, not the calling test: without a theme the test is marked
    // failed but runs on with the theme unchanged.
    void useTheme(int index) {
        GameTheme* t = data()->getThemeByIndex(index);
        ASSERT_NE(t, nullptr);
        t->unLockTheme();
        game_.setMyTheme(t);
    }
    // The casts let these const getters call info() and data(). Each result is the gain since
    // SetUp, over all events so far.
    int coinsPaid() const { return const_cast<BingoGameTest*>(this)->info()->getTotalCoins() - coins0_; }
    int cashPaid() const { return const_cast<BingoGameTest*>(this)->info()->getTotalCashs() - cash0_; }
    int expPaid() const { return const_cast<BingoGameTest*>(this)->data()->getExperiences() - exp0_; }

    RulesUnderTest game_;
    int coins0_ = 0, cash0_ = 0, exp0_ = 0;
};

TEST_F(BingoGameTest, StartsWithAnEmptyRecordAtRateOne) {
    GameRewards r = game_.getRewards();
    EXPECT_EQ(r.coins + r.cash + r.exp + r.bingoCount + r.daubCount + r.bestOrder, 0);
    EXPECT_EQ(r.rewardRate, 1.0);
}

TEST_F(BingoGameTest, BuyingCardsReportsTheRoundAndTheCardCount) {
    // Three cards bought together are one round: the round count rises by 1 and the card count by
    // 3.
    game_.boughtBingoCards(3);
    EXPECT_EQ(reports, (std::vector<Report>{{1, "PlayGameTimes"}, {3, "PlayCardCounts"}}));
}

// Positions 1, 2, 3 and 4 (standing for every later one) at factor 1, themes 1 to 10.
struct PayRow {
    int theme;
    int coins[4];
    int cash[4];
};

// The rows follow a pattern. The last coin value is 20 * theme + 10, and the others are 5, 3.5 and
// 1.5 times that for odd themes, or 4, 2.5 and 1.5 times for even ones: theme 3 has 70, so 350,
// 245 and 105. Cash is (theme + 1) / 2 throughout for odd themes; even themes pay the theme number
// for first place and half of it after that.
const PayRow kPayTable[] = {
    {1, {150, 105, 45, 30}, {1, 1, 1, 1}},   {2, {200, 125, 75, 50}, {2, 1, 1, 1}},
    {3, {350, 245, 105, 70}, {2, 2, 2, 2}},  {4, {360, 225, 135, 90}, {4, 2, 2, 2}},
    {5, {550, 385, 165, 110}, {3, 3, 3, 3}}, {6, {520, 325, 195, 130}, {6, 3, 3, 3}},
    {7, {750, 525, 225, 150}, {4, 4, 4, 4}}, {8, {680, 425, 255, 170}, {8, 4, 4, 4}},
    {9, {950, 665, 285, 190}, {5, 5, 5, 5}}, {10, {840, 525, 315, 210}, {10, 5, 5, 5}},
};

TEST_F(BingoGameTest, BingoPaysByThemePositionAndFactor) {
    for (const PayRow& row : kPayTable) {
        useTheme(row.theme);
        for (int order : {1, 2, 3, 4, 7}) {
            for (int factor : {1, 2, 5}) {
                // Positions 1 to 3 use columns 0 to 2; 4 and 7 share the last column, which shows
                // that the pay stops falling after the fourth place.
                const int i = order >= 4 ? 3 : order - 1;
                // Payments pile up on one record through all the loops, so each bingo is measured
                // as a difference around its own call.
                const int coinsBefore = coinsPaid(), cashBefore = cashPaid();
                reports.clear();
                game_.haveABingo(order, 1, 30, factor);
                EXPECT_EQ(coinsPaid() - coinsBefore, row.coins[i] * factor)
                    << "theme " << row.theme << " order " << order << " factor " << factor;
                EXPECT_EQ(cashPaid() - cashBefore, row.cash[i] * factor)
                    << "theme " << row.theme << " order " << order << " factor " << factor;
                // The static calculators must agree with what was really paid, factor included.
                EXPECT_EQ(BingoGame::bingoCoins(row.theme, order, factor), row.coins[i] * factor);
                EXPECT_EQ(BingoGame::bingoCash(row.theme, order, factor), row.cash[i] * factor);
                // Calling back() on an empty vector is undefined, so the test stops here if
                // nothing was reported.
                ASSERT_FALSE(reports.empty());
                // The cash report comes last and carries the amount after the factor.
                EXPECT_EQ(reports.back(), (Report{row.cash[i] * factor, "TotalBonusCashs"}));
            }
        }
    }
    EXPECT_EQ(expPaid(), 0) << "a bingo pays no experience";
}

TEST_F(BingoGameTest, SecondPlaceInThemeThreeAtFactorTwo) {
    useTheme(3);
    // Theme 3 pays 245 coins and 2 cash for second place; factor 2 makes that 490 and 4.
    game_.haveABingo(2, 1, 40, 2);
    EXPECT_EQ(coinsPaid(), 490);
    EXPECT_EQ(cashPaid(), 4);
}

// The number is a bit mask of completed patterns, and the keys are the reports expected for its
// bits, in the order they must appear.
struct PatternReports {
    int patterns;
    std::vector<std::string> keys;
};

class BingoGamePatternTest : public BingoGameTest, public ::testing::WithParamInterface<PatternReports> {};

TEST_P(BingoGamePatternTest, ReportsEachPatternOnce) {
    useTheme(1);
    // The arguments are position 3, the pattern mask, 27 for BingoUsedNum and factor 1. Theme 1
    // pays 1 cash in third place, which is the amount in the closing report.
    game_.haveABingo(3, GetParam().patterns, 27, 1);
    std::vector<Report> expected = {{27, "BingoUsedNum"}, {3, "BestBingoRank"}, {1, "TotalBingoTimes"}};
    for (const auto& k : GetParam().keys) expected.emplace_back(1, k);
    expected.emplace_back(1, "TotalBonusCashs");
    EXPECT_EQ(reports, expected);
}

// Bits 1, 2, 4 and 8 each have a key of their own. 9 is 1 + 8 and reports two, 15 reports all
// four, 16 has no key and adds nothing, and 18 is 16 + 2 and reports only the second.
INSTANTIATE_TEST_SUITE_P(
    Patterns, BingoGamePatternTest,
    ::testing::Values(PatternReports{1, {"BingoTimesInH"}}, PatternReports{2, {"BingoTimesInV"}},
                      PatternReports{4, {"BingoTimesInSlant"}}, PatternReports{8, {"BingoTimesInConer"}},
                      PatternReports{9, {"BingoTimesInH", "BingoTimesInConer"}},
                      PatternReports{15, {"BingoTimesInH", "BingoTimesInV", "BingoTimesInSlant", "BingoTimesInConer"}},
                      PatternReports{16, {}}, PatternReports{18, {"BingoTimesInV"}}));

// The bonus and exp fields go into the call; coins, cash and expGained are the gains expected from
// it.
struct DaubCase {
    const char* name;
    GameCellProperties kind;
    int bonus, exp;
    int coins, cash, expGained;
    std::vector<Report> extra;  // after TotalDaubs and the daub's TotalBonusExp
};

class BingoGameDaubTest : public BingoGameTest, public ::testing::WithParamInterface<DaubCase> {};

TEST_P(BingoGameDaubTest, PaysTheDaubAndItsCellAtOnce) {
    const DaubCase& c = GetParam();
    useTheme(2);
    game_.haveADoub(game_.getMyTheme(), c.bonus, c.exp, c.kind);
    EXPECT_EQ(coinsPaid(), c.coins);
    EXPECT_EQ(cashPaid(), c.cash);
    EXPECT_EQ(expPaid(), c.expGained);
    // Every daub starts with these two reports, whatever its cell; the cell's own report follows
    // them.
    std::vector<Report> expected = {{1, "TotalDaubs"}, {c.exp, "TotalBonusExp"}};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(reports, expected);
}

// An Xp cell pays on top of the daub, 6 + 12 = 18, and reports the two parts separately. A coin
// cell with bonus 0 adds no report. A collect cell is counted but pays nothing, and the free daub
// and instant win cells ignore their bonus of 3.
INSTANTIATE_TEST_SUITE_P(Kinds, BingoGameDaubTest,
                         ::testing::Values(DaubCase{"Normal", CellNormal, 0, 6, 0, 0, 6, {}},
                                           DaubCase{"CoinWithoutBonus", CellCoin, 0, 6, 0, 0, 6, {}},
                                           DaubCase{"Coin", CellCoin, 20, 6, 20, 0, 6, {{20, "TotalBonusCoins"}}},
                                           DaubCase{"Xp", CellXp, 12, 6, 0, 0, 18, {{12, "TotalBonusExp"}}},
                                           DaubCase{"Cash", CellCash, 2, 6, 0, 2, 6, {{2, "TotalBonusCashs"}}},
                                           DaubCase{
                                               "CollectIncomplete", CellCollect, 1, 6, 0, 0, 6, {{1, "TotalCollects"}}},
                                           DaubCase{"FreeDaubPaysNoBonus", CellFreeDaub, 3, 6, 0, 0, 6, {}},
                                           DaubCase{"InstantWinPaysNoBonus", CellInstantWin, 3, 6, 0, 0, 6, {}}),
                         [](const auto& p) { return p.param.name; });

TEST_F(BingoGameTest, CollectDaubThatCompletesTheCollectionIsNotCounted) {
    useTheme(1);
    GameTheme* t = game_.getMyTheme();
    // With pieces 0 to 11 in place the collection is complete, which the next line confirms before
    // the daub. The same kind of daub on an incomplete collection would also report TotalCollects.
    for (int id = 0; id < 12; ++id) t->addACollect(id);
    ASSERT_TRUE(t->checkForNewLevel());
    game_.haveADoub(t, 1, 5, CellCollect);
    EXPECT_EQ(reports, (std::vector<Report>{{1, "TotalDaubs"}, {5, "TotalBonusExp"}}));
}

TEST_F(BingoGameTest, PowerUpUseReportsItsKindForTheFirstFive) {
    const char* perIndex[] = {"UsePuExpTimes", "UsePuCoinTimes", "UsePuCollectTimes", "UsePuCashTimes",
                              "UsePuDaubTimes"};
    // Kinds count from 1, so kind 1 is at perIndex[0]. Index 0 and those from 6 to 12 still raise
    // the total but have no report of their own.
    for (int index = 0; index <= 12; ++index) {
        reports.clear();
        game_.useAPowerUp(index);
        std::vector<Report> expected = {{1, "UsePUCounts"}};
        if (index >= 1 && index <= 5) expected.emplace_back(1, perIndex[index - 1]);
        EXPECT_EQ(reports, expected) << "index " << index;
    }
}

TEST_F(BingoGameTest, CardOverReportsItsDaubs) {
    game_.overBingo(17);
    EXPECT_EQ(reports, (std::vector<Report>{{17, "DaubsInOneCard"}}));
}

TEST_F(BingoGameTest, ReportsReachTheAchievements) {
    AchieveSystem* a = data()->getMyAchieve();
    ASSERT_NE(a, nullptr);
    AchieveNode* played = a->getMyAchieveDict().find("PlayGameTimes");
    ASSERT_NE(played, nullptr);
    const int before = played->getCurValue();
    // Two purchases of two cards raise the value by 2 and not by 4, because this achievement
    // counts rounds.
    game_.boughtBingoCards(2);
    game_.boughtBingoCards(2);
    EXPECT_EQ(played->getCurValue(), before + 2);
    // A key that no achievement uses answers false.
    EXPECT_FALSE(BingoUtility::haveANewAchieveValue(1, "NoSuchStatistic"));
}

}  // namespace

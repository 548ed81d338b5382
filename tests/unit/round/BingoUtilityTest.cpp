/*
 * Tests the round helpers that pick, look up and spend power-ups, place markers on a card, set
 * cell bonuses and choose collection pieces. setStock replaces the player's owned power-ups, and
 * draws calls the random picker many times and counts its answers. Power-up indexes start at 1, so
 * 0 means that no kind could be picked or that a key is unknown. Tests that use chance seed the
 * generator first, which makes their results repeatable.
 */
#include "round/BingoUtility.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "RoundDataSupport.h"
#include "data/GameTheme.h"
#include "data/PowerUpConfig.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ReleasePool.h"
#include "round/Card.h"

namespace {

class BingoUtilityTest : public roundtest::RoundDataTest {
protected:
    // The old stock is thrown away and the new entries go in as listed; a test below relies on
    // that order. Nothing is saved here, which the spending test needs.
    void setStock(std::vector<std::pair<std::string, int>> stock) {
        auto& d = data()->getPowerUpDict();
        d = eng::Value::Dictionary();
        for (auto& [k, n] : stock) d.add(k, eng::Value(n));
    }
    std::map<int, int> draws(const std::vector<int>& excluded, int n) {
        std::map<int, int> seen;
        for (int i = 0; i < n; ++i) ++seen[BingoUtility::getARandomPU(excluded)];
        return seen;
    }
};

TEST_F(BingoUtilityTest, PickIsUniformOverKindsNotCounts) {
    eng::seedRandom(8);
    setStock({{"PowerUpWild", 5}, {"PowerUpCoin", 1}});
    auto seen = draws({}, 6000);
    // The size is read before the lookups below, because operator[] on a map adds a missing key.
    EXPECT_EQ(seen.size(), 2u);
    // Weighting by count would give about 0.83 and 0.17 for stocks of 5 and 1. With 6000 draws the
    // standard deviation is about 0.006, so 0.03 leaves ample room for chance.
    EXPECT_NEAR(seen[8] / 6000.0, 0.5, 0.03);
    EXPECT_NEAR(seen[2] / 6000.0, 0.5, 0.03);
}

struct PickCase {
    const char* name;
    std::vector<std::pair<std::string, int>> stock;
    std::vector<int> excluded;
    std::set<int> possible;
};

class BingoUtilityPickTest : public BingoUtilityTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(BingoUtilityPickTest, PicksOnlyOwnedKindsThatAreNotExcluded) {
    eng::seedRandom(9);
    setStock(GetParam().stock);
    std::set<int> got;
    // Each case allows a single answer, so the 400 draws are there to catch any second one.
    for (auto& [index, n] : draws(GetParam().excluded, 400)) got.insert(index);
    EXPECT_EQ(got, GetParam().possible);
}

// A count of zero or below makes a kind unavailable, even though its key stays in the stock. When
// exclusions or empty counts leave nothing, the answer is 0.
INSTANTIATE_TEST_SUITE_P(
    Stocks, BingoUtilityPickTest,
    ::testing::Values(
        PickCase{"OnlyExcludedOwned", {{"PowerUpSuperCharge", 3}}, {11}, {0}},
        PickCase{"NothingOwned", {{"PowerUpXp", 0}, {"PowerUpCash", 0}}, {}, {0}}, PickCase{"EmptyStock", {}, {}, {0}},
        PickCase{
            "SpentKindsStayButAreNotChosen", {{"PowerUpXp", 0}, {"PowerUpCash", -1}, {"PowerUpGather", 2}}, {}, {3}},
        PickCase{"ExclusionLeavesTheRest",
                 {{"PowerUpDoubleWin", 1}, {"PowerUpSuperCharge", 1}, {"PowerUpXp", 1}},
                 {10, 11},
                 {1}},
        PickCase{"UnknownKeyIsNeverChosen", {{"PowerUpMystery", 4}, {"PowerUpWild", 1}}, {}, {8}}),
    [](const auto& p) { return p.param.name; });

TEST_F(BingoUtilityTest, KeysMapToIndexesExactly) {
    for (int i = 1; i <= kPowerUpCount; ++i) {
        EXPECT_EQ(BingoUtility::getPUIndexByKey(PowerUpConfig[i].key), i);
        EXPECT_EQ(BingoUtility::getPUKeyByIndex(i), PowerUpConfig[i].key);
    }
    EXPECT_EQ(BingoUtility::getPUIndexByKey("PowerUpDoubleWin"), 10);
    EXPECT_EQ(BingoUtility::getPUIndexByKey("PowerUpSuperCharge"), 11);
    // Keys are compared with their case: PowerUpXP differs from PowerUpXp in one letter and is
    // unknown.
    EXPECT_EQ(BingoUtility::getPUIndexByKey("powerupxp"), 0);
    EXPECT_EQ(BingoUtility::getPUIndexByKey("PowerUpXP"), 0);
    EXPECT_EQ(BingoUtility::getPUIndexByKey(""), 0);
    EXPECT_EQ(BingoUtility::getPUKeyByIndex(0), "");
}

TEST_F(BingoUtilityTest, CatalogueTextsStandAsWritten) {
    // The texts are compared letter by letter, so a change of wording in the catalogue has to be
    // made here too.
    EXPECT_STREQ(PowerUpConfig[7].title, "TRPLE DAUBS POWER");
    EXPECT_STREQ(PowerUpConfig[5].description, "Adds A single free daub to each card!");
    EXPECT_STREQ(PowerUpConfig[8].description, "Daub any Square that isn't covered by an Instant Win!");
    // Entry 0 is a placeholder without a key, which lets an index be used directly as the position
    // in the table.
    EXPECT_EQ(PowerUpConfig[0].key, nullptr);
    for (int i = 0; i <= kPowerUpCount; ++i) EXPECT_EQ(PowerUpConfig[i].index, i);
    EXPECT_STREQ(powerUpTierFrame(PowerUpConfig[7].tier), "hong.png");
    EXPECT_STREQ(powerUpTierFrame(PowerUpConfig[9].tier), "zi.png");
    EXPECT_STREQ(powerUpTierFrame(PowerUpConfig[6].tier), "cheng.png");
    EXPECT_STREQ(powerUpTierFrame(PowerUpConfig[1].tier), "lan.png");
    // The 7 here is a tier and not a catalogue index, unlike the 7 above.
    EXPECT_STREQ(powerUpTierFrame(7), "UIPowerUp_PuBk.png");
}

TEST_F(BingoUtilityTest, SpendingTakesOneAndSaves) {
    setStock({{"PowerUpXp", 4}, {"PowerUpWild", 0}});
    // 0 and 12 lie just outside the valid indexes 1 to 11. This has to run before the first valid
    // spend, since that one writes the save file.
    for (int bad : {0, 12, -1}) BingoUtility::useAPUByIndex(bad);
    EXPECT_FALSE(saveFileExists()) << "an ignored index saves nothing";
    EXPECT_EQ(data()->getPUCountByKey("PowerUpXp"), 4);
    BingoUtility::useAPUByIndex(1);
    EXPECT_EQ(data()->getPUCountByKey("PowerUpXp"), 3);
    EXPECT_TRUE(saveFileExists());
    // Spending does not check the stock: a count of 0 goes down to -1, so callers must check
    // ownership themselves.
    BingoUtility::useAPUByIndex(8);
    EXPECT_EQ(data()->getPUCountByKey("PowerUpWild"), -1) << "no floor at zero";
    // The order of the stock is kept.
    EXPECT_EQ(data()->getPowerUpDict().at(0).first, "PowerUpXp");
}

TEST_F(BingoUtilityTest, CardGetsExactlyTheAskedMarkersNeverTheCentre) {
    eng::seedRandom(12);
    for (int round = 0; round < 300; ++round) {
        eng::RefPtr<Card> card(Card::create());
        BingoUtility::cardSetUpPU(card, 2);
        int threes = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) threes += card->powerups[r][c] == 3 ? 1 : 0;
        EXPECT_EQ(threes, 2);
        EXPECT_EQ(card->powerups[2][2], 0);
        BingoUtility::cardSetUpPU(card, 0);
        BingoUtility::cardSetUpPU(card, -3);
        // A foreign marker is placed before the overfull request to show that filling up uses only
        // empty cells.
        card->powerups[0][0] = 9;
        BingoUtility::cardSetUpPU(card, 40);  // more than the card can take: it fills up
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (!(r == 2 && c == 2)) {
                    EXPECT_NE(card->powerups[r][c], 0);
                }
            }
        }
        EXPECT_EQ(card->powerups[0][0], 9) << "a marker already there stays";
        EXPECT_EQ(card->powerups[2][2], 0);
        // The release pool also holds the new card; draining it each round keeps 300 cards from
        // piling up.
        eng::ReleasePool::getInstance().drain();
    }
}

TEST_F(BingoUtilityTest, CellBonusByKind) {
    GameTheme* t = data()->getThemeByIndex(3);
    ASSERT_NE(t, nullptr);
    const struct {
        GameCellProperties kind;
        // Xp and coin cells take their bonus from the theme, collect and cash cells are always
        // worth 1, and the other kinds give 0.
        int bonus;
    } cases[] = {{CellNormal, 0},  {CellFree, 0}, {CellXp, t->getBaseExp()}, {CellCoin, t->getBaseCoin()},
                 {CellCollect, 1}, {CellCash, 1}, {CellFreeDaub, 0},         {CellInstantWin, 0}};
    for (const auto& c : cases) EXPECT_EQ(BingoUtility::getDoubRewardsByProperty(c.kind, t), c.bonus) << c.kind;
    // If a base were 0, the comparisons above could not tell an Xp or coin cell from a cell
    // without a bonus.
    EXPECT_GT(t->getBaseExp(), 0);
    EXPECT_GT(t->getBaseCoin(), 0);
}

TEST_F(BingoUtilityTest, CollectionPieceComesFromTheList) {
    eng::seedRandom(13);
    std::vector<int> ids = data()->getThemeByIndex(1)->getNeededCollectsIDArray();
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(BingoUtility::productANeededCollectID(ids));
    // Equal sets prove both directions: every listed piece turns up within 1000 draws, and no
    // other piece does.
    EXPECT_EQ(seen, std::set<int>(ids.begin(), ids.end()));
    // An empty list is allowed and answers 0.
    EXPECT_EQ(BingoUtility::productANeededCollectID({}), 0);
}

}  // namespace

/*
 * Tests how two reward records are added with +=. Amounts and counts are summed, the best position
 * is chosen instead of summed, and the rate of the left-hand record stays as it was.
 */
#include "round/GameRewards.h"

#include <gtest/gtest.h>

namespace {

struct OrderCase {
    int left, right, expected;
};

class GameRewardsOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(GameRewardsOrderTest, BestOrderKeepsTheBetterKnownPosition) {
    GameRewards a, b;
    a.bestOrder = GetParam().left;
    b.bestOrder = GetParam().right;
    a += b;
    EXPECT_EQ(a.bestOrder, GetParam().expected);
}

// A smaller position is better, but 0 means that none is known: 3 with 2 gives 2, while 3 with 0
// stays 3 in either order.
INSTANTIATE_TEST_SUITE_P(Orders, GameRewardsOrderTest,
                         ::testing::Values(OrderCase{3, 0, 3}, OrderCase{3, 2, 2}, OrderCase{0, 3, 3},
                                           OrderCase{2, 5, 2}, OrderCase{0, 0, 0}));

TEST(GameRewardsTest, AddsEveryCountAndKeepsItsOwnRate) {
    GameRewards a, b;
    a.coins = 10;
    a.cash = 1;
    a.exp = 5;
    a.collects[0] = 1;
    // Piece 11 is on both sides and must add up to 3; pieces 0 and 4 are on one side each.
    a.collects[11] = 2;
    a.daubCount = 3;
    a.rewardRate = 2.0;
    b.coins = 7;
    b.cash = 2;
    b.exp = 9;
    b.collects[11] = 1;
    b.collects[4] = 4;
    b.bingoCount = 1;
    b.daubCount = 12;
    b.rewardRate = 1.0;
    GameRewards copy = (a += b);
    // The operator's result is checked as well as the changed record.
    for (const GameRewards* r : {&a, &copy}) {
        EXPECT_EQ(r->coins, 17);
        EXPECT_EQ(r->cash, 3);
        EXPECT_EQ(r->exp, 14);
        EXPECT_EQ(r->collects[0], 1);
        EXPECT_EQ(r->collects[4], 4);
        EXPECT_EQ(r->collects[11], 3);
        EXPECT_EQ(r->bingoCount, 1);
        EXPECT_EQ(r->daubCount, 15);
        EXPECT_EQ(r->rewardRate, 2.0);
    }
    GameRewards c;
    c += a;
    EXPECT_EQ(c.rewardRate, 1.0) << "the left-hand rate survives";
}

}  // namespace

/*
 * Tests the five by five card: its dealing, its guarded accessors and its search for complete
 * patterns. freshCard supplies a newly dealt card, on which a test sets daub flags and reads the
 * patterns back as a bit mask. hasWinPattern looks at the whole card, while patternsThrough looks
 * only at the lines of one cell. The centre is daubed from the start, so a line through it needs
 * just four more daubs.
 */
#include "round/Card.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ReleasePool.h"

namespace {

// Held by the handle alone, so that long loops free each card as they go.
eng::RefPtr<Card> freshCard() {
    // The handle must take its reference before the pool is drained; the other way round, the card
    // would be freed before it is returned.
    eng::RefPtr<Card> c(Card::create());
    eng::ReleasePool::getInstance().drain();
    return c;
}

TEST(CardTest, DealtCardHasFreeCentreAndColumnRanges) {
    eng::seedRandom(7);
    for (int round = 0; round < 200; ++round) {
        auto card = freshCard();
        EXPECT_EQ(card->getBoard(2, 2), 0);
        for (int c = 0; c < 5; ++c) {
            std::set<int> seen;
            for (int r = 0; r < 5; ++r) {
                EXPECT_EQ(card->getPowerup(r, c), 0);
                EXPECT_EQ(card->getTagflag(r, c), (r == 2 && c == 2) ? 1 : 0);
                // The free centre holds 0, which lies outside its column's range and cannot be
                // looked up.
                if (r == 2 && c == 2) continue;
                int n = card->getBoard(r, c);
                // Column c holds 15 * c + 1 to 15 * c + 15, so column 3 runs from 46 to 60.
                EXPECT_GE(n, 15 * c + 1);
                EXPECT_LE(n, 15 * c + 15);
                seen.insert(n);
                // The position comes back as one number, row * 5 + column: row 3, column 1 is 16.
                EXPECT_EQ(card->findNumber(n), r * 5 + c);
            }
            EXPECT_EQ(seen.size(), c == 2 ? 4u : 5u) << "a column repeats a number";
        }
        // The free centre alone completes nothing.
        EXPECT_EQ(card->hasWinPattern(), 0);
    }
}

TEST(CardTest, DealingSpreadsEveryNumberOverItsColumnRows) {
    // Every number of a column should reach every row: the shuffle is not a rotation.
    eng::seedRandom(11);
    // The first index is the card number itself, 1 to 75, so row 0 stays unused. Chance moves a
    // count by about 14 around its mean of 200, which puts the limits 120 and 290 well beyond
    // normal spread.
    int hits[76][5] = {};
    for (int round = 0; round < 3000; ++round) {
        auto card = freshCard();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (card->board[r][c] > 0) ++hits[card->board[r][c]][r];
    }
    for (int n = 1; n <= 75; ++n)
        for (int r = 0; r < 5; ++r) {
            // Numbers 31 to 45 belong to the middle column, where (n - 1) / 15 is 2. They can
            // never be in the middle row, because the free centre is there.
            if (r == 2 && (n - 1) / 15 == 2) continue;
            // Expected 3000 / 15 = 200 per (number, row).
            EXPECT_GT(hits[n][r], 120) << "number " << n << " row " << r;
            EXPECT_LT(hits[n][r], 290) << "number " << n << " row " << r;
        }
}

TEST(CardTest, AccessorsAnswerMinusOneOutsideTheGridAndSettersIgnoreIt) {
    auto card = freshCard();
    // -1 cannot be mistaken for a cell value, since 0 is already used by the free centre.
    EXPECT_EQ(card->getBoard(5, 0), -1);
    EXPECT_EQ(card->getTagflag(0, 7), -1);
    EXPECT_EQ(card->getPowerup(9, 9), -1);
    card->setTagflag(5, 5, 1);
    card->setPowerup(0, 5, 3);
    // The whole grid is checked because a column of 5 without a guard could run into the next row.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(card->getTagflag(r, c), (r == 2 && c == 2) ? 1 : 0);
            EXPECT_EQ(card->getPowerup(r, c), 0);
        }
    card->setPowerup(4, 4, 9);
    EXPECT_EQ(card->getPowerup(4, 4), 9);
    // The centre holds 0, yet searching for 0 finds nothing.
    EXPECT_EQ(card->findNumber(0), -1);
    EXPECT_EQ(card->findNumber(76), -1);
}

// The flag is the value written to each listed cell, and expected is the mask: 1 for a row, 2 for
// a column, 4 for either diagonal and 8 for the four corners.
struct PatternCase {
    const char* name;
    std::vector<std::pair<int, int>> daubs;
    int flag;
    int expected;
};

class CardPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(CardPatternTest, AnswersTheBitsOfCompletePatterns) {
    const auto& tc = GetParam();
    auto card = freshCard();
    for (auto [r, c] : tc.daubs) card->setTagflag(r, c, tc.flag);
    EXPECT_EQ(card->hasWinPattern(), tc.expected);
}

const std::vector<std::pair<int, int>> kCorners = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};

std::vector<std::pair<int, int>> join(std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Patterns add up: three cells of column 0 together with the corners fill that column, giving 2 +
// 8 = 10. The last case fills a row with flag 2 and still gives 0, because only flag 1 counts as a
// daub.
INSTANTIATE_TEST_SUITE_P(
    Patterns, CardPatternTest,
    ::testing::Values(PatternCase{"RowThroughCentreNeedsFour", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, 1, 1},
                      PatternCase{"ThreeOfTheCentreRowIsNothing", {{2, 0}, {2, 1}, {2, 3}}, 1, 0},
                      PatternCase{"TopRow", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 1, 1},
                      PatternCase{"LastColumn", {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}, 1, 2},
                      PatternCase{"Diagonal", {{0, 0}, {1, 1}, {3, 3}, {4, 4}}, 1, 4},
                      PatternCase{"AntiDiagonal", {{0, 4}, {1, 3}, {3, 1}, {4, 0}}, 1, 4},
                      PatternCase{"CornersOnly", kCorners, 1, 8},
                      PatternCase{"ColumnAndCorners", join({{1, 0}, {2, 0}, {3, 0}}, kCorners), 1, 10},
                      PatternCase{"RowAndCorners", join({{0, 1}, {0, 2}, {0, 3}}, kCorners), 1, 9},
                      PatternCase{"FlagTwoIsNotADaub", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 2, 0}),
    [](const auto& p) { return p.param.name; });

// A daub can only complete lines through its own cell: over random flag grids, the
// patterns through each cell are part of the card's, and together they are all of them.
TEST(CardTest, PatternsThroughACellAreTheCardsPatternsOnItsLines) {
    eng::seedRandom(5);
    auto card = freshCard();
    int complete = 0;
    for (int grid = 0; grid < 4000; ++grid) {
        // Dense grids, so that most of them hold some pattern.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) card->tagflags[r][c] = eng::randomBelow(8) < 6 ? 1 : 0;
        const int all = card->hasWinPattern();
        int together = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                const int through = card->patternsThrough(r, c);
                // Any bit left after masking would be a pattern that the cell claims but the card
                // does not have.
                EXPECT_EQ(through & ~all, 0) << "grid " << grid << " cell " << r << "," << c;
                // The bits of all cells are gathered, so a pattern that no cell reports shows up
                // as a difference after the loops.
                together |= through;
            }
        EXPECT_EQ(together, all) << "grid " << grid;
        complete += all != 0;
    }
    // Grids without a pattern would pass trivially, so enough of them must have held one.
    EXPECT_GT(complete, 1000);
    // Outside the grid the answer is 0, an empty mask, and not the -1 of the accessors.
    EXPECT_EQ(card->patternsThrough(5, 0), 0);
}

TEST(CardTest, PatternsThroughOffTheLinesOfACompleteOneAreNone) {
    auto card = freshCard();
    for (int c = 0; c < 5; ++c) card->setTagflag(0, c, 1);  // the top row
    EXPECT_EQ(card->patternsThrough(0, 3), kPatternRow);
    EXPECT_EQ(card->patternsThrough(3, 3), 0);
    for (int r = 0; r < 5; ++r) card->setTagflag(r, r, 1);  // and the diagonal
    EXPECT_EQ(card->patternsThrough(0, 0), kPatternRow | kPatternDiagonal);
    EXPECT_EQ(card->patternsThrough(3, 3), kPatternDiagonal);
    // This cell lies on the other diagonal, which shares the same bit but is not complete, so the
    // finished diagonal must not count for it.
    EXPECT_EQ(card->patternsThrough(3, 1), 0);
}

TEST(CardTest, CornerNumbersAreReadClockwiseFromTopLeftThenBottom) {
    auto card = freshCard();
    auto corners = card->getCornerNums();
    EXPECT_EQ(corners[0], card->board[0][0]);
    EXPECT_EQ(corners[1], card->board[0][4]);
    EXPECT_EQ(corners[2], card->board[4][0]);
    EXPECT_EQ(corners[3], card->board[4][4]);
}

}  // namespace

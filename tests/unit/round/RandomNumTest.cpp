/*
 * Checks the object that draws the 75 numbers of a bingo round. Tests get one from caller(),
 * usually hand it the players' corner numbers to build a schedule, and then draw a whole round
 * through callAll(). Schedule positions are 0-based call indices, so the i-th drawn number is
 * compared directly with position i. Tests that look at the schedule read it between building it
 * and drawing from it.
 */
#include "round/RandomNum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ReleasePool.h"
#include "round/ConnerNumWeight.h"

namespace {

// Held by the handle alone, so that long loops free each caller as they go.
eng::RefPtr<RandomNum> caller(int theme) {
    // The handle has to take its reference before the drain drops the pool's. Drained first, the
    // object would be gone before anyone held it.
    eng::RefPtr<RandomNum> r(RandomNum::create(theme));
    eng::ReleasePool::getInstance().drain();
    return r;
}

// Draws exactly 75 times, so the next getANum() on the same object is the first one past the end
// of the round.
std::vector<int> callAll(RandomNum* r) {
    std::vector<int> out;
    for (int i = 0; i < 75; ++i) out.push_back(r->getANum());
    return out;
}

TEST(RandomNumTest, WeightFollowsTheThemeTable) {
    EXPECT_DOUBLE_EQ(caller(1)->getWeight(), 31.0);
    EXPECT_DOUBLE_EQ(caller(3)->getWeight(), 32.0);
    // 30.7 has no exact binary form, hence a tolerance here, while 31 and 32 can be compared as
    // doubles.
    EXPECT_NEAR(caller(10)->getWeight(), 30.7, 1e-12);
}

// The name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters and digits.
struct CornerSet {
    const char* name;
    std::vector<int> corners;
};

class RandomNumCallTest : public ::testing::TestWithParam<CornerSet> {};

TEST_P(RandomNumCallTest, CallsEveryNumberOnceThenAnswersMinusOne) {
    eng::seedRandom(2024);
    for (int round = 0; round < 300; ++round) {
        // Round 0 takes theme 1 and round 9 theme 10, so 300 rounds give each theme 30 turns.
        auto r = caller(round % 10 + 1);
        r->gameNumsWithPlayerCornerNums(GetParam().corners);
        auto calls = callAll(r);
        // Sorting a copy keeps the call order for the comparison with getAppearedNums().
        // Seventy-five draws that sort to 1..75 leave no room for a repeat or a gap.
        std::vector<int> sorted = calls;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 75; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i + 1) << "round " << round;
        EXPECT_EQ(r->getAppearedNums(), calls);
        // Asked twice because running out must last, and the -1 must not join the list of appeared
        // numbers.
        EXPECT_EQ(r->getANum(), -1);
        EXPECT_EQ(r->getANum(), -1);
        EXPECT_EQ(r->getAppearedNums().size(), 75u);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, RandomNumCallTest,
                         ::testing::Values(CornerSet{"NoCards", {}}, CornerSet{"OneCard", {3, 14, 62, 75}},
                                           CornerSet{"FourCards",
                                                     {1, 2, 61, 62, 3, 4, 63, 64, 5, 6, 65, 66, 7, 8, 67, 68}},
                                           CornerSet{"SharedCorner", {5, 5, 5, 5}}),
                         [](const auto& p) { return p.param.name; });

TEST(RandomNumTest, WithoutAScheduleEveryNumberIsStillCalled) {
    auto r = caller(4);
    auto calls = callAll(r);
    EXPECT_EQ(std::set<int>(calls.begin(), calls.end()).size(), 75u);
    EXPECT_EQ(r->getANum(), -1);
}

TEST(RandomNumTest, ScheduledSlotsCallCornerNumbersAndPositionsAreDistinct) {
    const std::vector<int> corners = {3, 14, 62, 75};
    eng::seedRandom(99);
    for (int round = 0; round < 500; ++round) {
        auto r = caller(1);
        r->gameNumsWithPlayerCornerNums(corners);
        const auto& pos = r->getPositions();
        ASSERT_EQ(pos.size(), 4u);
        EXPECT_EQ(std::set<int>(pos.begin(), pos.end()).size(), 4u);
        // Position 75 is allowed although calls end at index 74; a slot there is simply not
        // reached.
        for (int p : pos) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 75);
        }
        EXPECT_EQ(r->getCornerNumsArr().size(), 4u);
        EXPECT_EQ(r->getOthetNumsArr().size(), 71u);
        auto calls = callAll(r);
        // With slots 10, 20, 40 and 75, three corners go to slots and 72 calls remain for 71
        // ordinary numbers. The last of those calls has to be the fourth corner, so the check
        // stops after 71.
        int ordinary = 0;
        for (int i = 0; i < 75; ++i) {
            bool isCorner = std::find(corners.begin(), corners.end(), calls[static_cast<size_t>(i)]) != corners.end();
            bool isSlot = std::find(pos.begin(), pos.end(), i) != pos.end();
            if (isSlot) {
                EXPECT_TRUE(isCorner) << "slot " << i;
            } else if (ordinary++ < 71) {
                EXPECT_FALSE(isCorner) << "call " << i;
            }
        }
    }
}

TEST(RandomNumTest, SharedCornerIsPooledOnceAndDrySlotsFallBackToOrdinaryNumbers) {
    eng::seedRandom(5);
    auto r = caller(2);
    r->gameNumsWithPlayerCornerNums({5, 5, 40, 40});
    // Four entries give four slots even though two different numbers are pooled, which leaves 75 -
    // 2 = 73 ordinary ones.
    EXPECT_EQ(r->getPositions().size(), 4u);
    EXPECT_EQ(r->getCornerNumsArr(), (std::vector<int>{5, 40}));
    EXPECT_EQ(r->getOthetNumsArr().size(), 73u);
    auto pos = r->getPositions();
    std::sort(pos.begin(), pos.end());
    auto calls = callAll(r);
    // The first two slots reached take the two corners; later slots find the pool empty.
    std::vector<int> atSlots;
    for (int p : pos)
        if (p < 75) atSlots.push_back(calls[static_cast<size_t>(p)]);
    int cornersAtSlots =
        static_cast<int>(std::count_if(atSlots.begin(), atSlots.end(), [](int n) { return n == 5 || n == 40; }));
    EXPECT_EQ(cornersAtSlots, std::min<int>(2, static_cast<int>(atSlots.size())));
}

// Over many seeded rounds the share of corner slots in the early window matches the one
// the theme's weight implies: (75 - a) / 75, plus the late draws that land below a
// non-integral a.
class RandomNumWindowTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomNumWindowTest, EarlyWindowShareMatchesTheWeight) {
    const int theme = GetParam();
    // For a = 30.7, f is 44.3 and g about 0.591. A late draw between 30.7 and 31 becomes position
    // 30 and counts as early; that is 0.3 / 44.3 of the late draws, so the expected share is about
    // 0.593. With a whole a the correction is zero.
    const double a = 37.5 - ConnerNumWeight[theme - 1] / 10.0;
    const double f = 75.0 - a;
    const double g = f / 75.0;
    const double lateBelowA = (std::ceil(a) - a) / f;
    const double expected = g + (1 - g) * lateBelowA;
    eng::seedRandom(static_cast<uint64_t>(theme) * 7919);
    int early = 0, total = 0;
    for (int round = 0; round < 8000; ++round) {
        auto r = caller(theme);
        r->gameNumsWithPlayerCornerNums({1, 2, 3, 4});
        for (int p : r->getPositions()) {
            early += p < a ? 1 : 0;
            ++total;
        }
    }
    // 32000 slots: one standard deviation is under 0.003; the redraw of taken positions
    // nudges the share by well under 0.01.
    EXPECT_NEAR(static_cast<double>(early) / total, expected, 0.015) << "theme " << theme;
}

// Range() leaves out its end, so this runs themes 1 to 10.
INSTANTIATE_TEST_SUITE_P(Themes, RandomNumWindowTest, ::testing::Range(1, 11));

TEST(RandomNumTest, ManyCornersCapTheWindowSoPositionsStayDistinct) {
    // 16 corners with weight 31: the window stays 31; with a larger k the cap keeps
    // a between k and 75 - k.
    std::vector<int> corners;
    for (int i = 1; i <= 16; ++i) corners.push_back(i);
    eng::seedRandom(3);
    for (int round = 0; round < 200; ++round) {
        auto r = caller(1);
        r->gameNumsWithPlayerCornerNums(corners);
        const auto& pos = r->getPositions();
        EXPECT_EQ(std::set<int>(pos.begin(), pos.end()).size(), 16u);
    }
}

TEST(RandomNumTest, MoreCornersThanCallsStillScheduleAndCallEveryNumber) {
    // 76 or more corner entries cannot all get distinct positions among 75 calls; the
    // schedule must still finish and the round still call every number once.
    eng::seedRandom(4);
    for (int k : {75, 80}) {
        std::vector<int> corners;
        // For k = 80 the numbers 1 to 5 come twice; for k = 75 each comes once.
        for (int i = 0; i < k; ++i) corners.push_back(i % 75 + 1);
        auto r = caller(1);
        r->gameNumsWithPlayerCornerNums(corners);
        const auto& pos = r->getPositions();
        // There may be fewer positions than entries, so the set is compared with pos.size() and
        // not with k.
        EXPECT_EQ(std::set<int>(pos.begin(), pos.end()).size(), pos.size()) << k;
        EXPECT_LE(pos.size(), 75u) << k;
        auto calls = callAll(r);
        EXPECT_EQ(std::set<int>(calls.begin(), calls.end()).size(), 75u) << k;
        EXPECT_EQ(r->getANum(), -1) << k;
    }
}

}  // namespace

/*
 * Pins down the bonus arithmetic, the short number format, the shuffles and the clock helpers of
 * Utils with fixed inputs. The shuffle tests seed the shared random generator and the time tests
 * override the wall clock, so results do not depend on when they run. Both are global state, which
 * the fixture resets after each test.
 */
#include "ui/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/WallClock.h"
#include "support/DataFolderTest.h"

namespace {

using datatest::ScopedTimeZone;

class UtilsTest : public ::testing::Test {
protected:
    // Without this a seeded generator, an overridden clock or a changed dayCount could leak into
    // the next test.
    void TearDown() override { eng::ResetRegistry::resetEverything(); }
};

TEST_F(UtilsTest, ComputeBonusHalvesInSinglePrecisionWithAFloorOfOne) {
    struct Case {
        int n;
        float factor;
        int expected;
    } cases[] = {
        {1, 0.5f, 1},
        {3, 0.5f, 1},
        {4, 0.5f, 2},
        {0, 0.5f, 0},
        {-7, 0.5f, 0},
        {5, 0.5f, 2},
        {300, 0.5f, 150},
        {10, 0.1f, 1},
        {3, 2.0f, 6},
        // 16777217 is not representable in single precision: the product rounds first.
        {16777217, 1.0f, 16777216},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::computeBonus(c.n, c.factor), c.expected) << c.n << " x " << c.factor;
    }
    EXPECT_EQ(Utils::CASH_BONUS_FACTOR, 0.5f);
}

// As a float 2147483647 becomes 2147483648, one past the largest int, so even a factor of 1 must
// be capped before the conversion. Half of it is exactly 1073741824 and needs no cap.
TEST_F(UtilsTest, ComputeBonusBeyondTheIntRangeIsTheLargestIntNotGarbage) {
    EXPECT_EQ(Utils::computeBonus(2147483647, 1.0f), 2147483647);
    EXPECT_EQ(Utils::computeBonus(2000000000, 3.0f), 2147483647);
    EXPECT_EQ(Utils::computeBonus(2147483647, 0.5f), 1073741824);
}

TEST_F(UtilsTest, NumStringSwitchesToThousandsAbove999) {
    struct Case {
        int n;
        const char* expected;
    } cases[] = {
        {0, "x0"}, {999, "x999"}, {1000, "x1.0k"}, {2500, "x2.5k"}, {1049, "x1.0k"}, {12345, "x12.3k"}, {-5, "x-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::getNumString(c.n), c.expected) << c.n;
}

TEST_F(UtilsTest, ShuffledRangeHoldsEveryNumberOnce) {
    std::vector<int> values = Utils::mallocShuffledRange(1, 75);
    ASSERT_EQ(values.size(), 75u);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(75);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(sorted, expected);

    // Both bounds are inclusive: -2 to 0 holds three numbers, and a first bound above the last
    // gives an empty range.
    EXPECT_TRUE(Utils::mallocShuffledRange(5, 4).empty());
    EXPECT_EQ(Utils::mallocShuffledRange(7, 7), std::vector<int>{7});
    EXPECT_EQ(Utils::mallocShuffledRange(-2, 0).size(), 3u);
}

TEST_F(UtilsTest, ShuffleReachesEveryOrderAndFollowsTheSeed) {
    // A shuffle that swaps with r mod i instead of r mod (i + 1) only yields the cyclic
    // orders, two of the six; this sees all six and roughly evenly.
    eng::seedRandom(42);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) seen[Utils::mallocShuffledRange(1, 3)]++;
    ASSERT_EQ(seen.size(), 6u);
    // An even shuffle gives each order about 6000 / 6 = 1000 times; the limits leave 200 either
    // way.
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }

    // Both entry points must draw the same random numbers in the same sequence, so one seed gives
    // one order whichever is called.
    eng::seedRandom(7);
    std::vector<int> first = Utils::mallocShuffledRange(1, 20);
    eng::seedRandom(7);
    int inPlace[20];
    std::iota(inPlace, inPlace + 20, 1);
    Utils::shuffleArraylength(inPlace, 20);
    EXPECT_EQ(first, std::vector<int>(inPlace, inPlace + 20));

    Utils::shuffleArraylength(nullptr, 3);
    int one = 9;
    Utils::shuffleArraylength(&one, 1);
    EXPECT_EQ(one, 9);
}

// New York moves to summer time later on this same day, so applying the new offset too early would
// give 23 instead of 22.
TEST_F(UtilsTest, HoursAndDaysIgnoreTheTimeZoneButTheLocalHourFollowsIt) {
    // 2024-03-10 03:30 UTC: 22:30 the day before in New York (EST), 12:30 in Tokyo.
    const int64_t t = 1710041400;
    eng::WallClock::setOverride(t);
    struct Case {
        const char* zone;
        int localHour;
    } cases[] = {{"UTC", 3}, {"America/New_York", 22}, {"Asia/Tokyo", 12}};
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(Utils::getCurrentTime(), t) << c.zone;
        EXPECT_EQ(Utils::getHours(), t / 3600) << c.zone;
        EXPECT_EQ(Utils::getDays(), t / 86400) << c.zone;
        EXPECT_EQ(Utils::getTodayHours(), c.localHour) << c.zone;
    }
}

TEST_F(UtilsTest, DayCountIsFixedUntilReset) {
    // Five seconds into day 20000; the division by 86400 drops them.
    eng::WallClock::setOverride(86400 * 20000 + 5);
    Utils::resetDayCount();
    EXPECT_EQ(Utils::dayCount, 20000);
    eng::WallClock::advance(86400);
    EXPECT_EQ(Utils::dayCount, 20000);
    Utils::resetDayCount();
    EXPECT_EQ(Utils::dayCount, 20001);
}

}  // namespace

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(RandomTest, ASeedGivesItsOwnSequenceAgainAndEffectsDoNotShiftIt) {
    eng::seedRandom(99);
    std::vector<uint32_t> first;
    for (int i = 0; i < 64; ++i) first.push_back(eng::random32());
    eng::seedRandom(99);
    for (int i = 0; i < 64; ++i) {
        (void)eng::effectRandom32();
        EXPECT_EQ(eng::random32(), first[static_cast<size_t>(i)]) << i;
    }
    eng::seedRandom(100);
    int same = 0;
    for (int i = 0; i < 64; ++i) same += eng::random32() == first[static_cast<size_t>(i)];
    EXPECT_LT(same, 2);
}

// randomBelow must be uniform: its counts over a fixed seed pass a chi-square test.
TEST(RandomTest, RandomBelowIsUniformOverItsRange) {
    struct Case {
        uint32_t n;
        int draws;
        double limit;  // chi-square at p = 0.001 for n - 1 degrees of freedom
    } cases[] = {{2, 20000, 10.83}, {3, 30000, 13.82}, {15, 60000, 36.12}, {75, 150000, 116.09}};
    eng::seedRandom(2024);
    for (const Case& c : cases) {
        std::vector<int> counts(c.n);
        for (int i = 0; i < c.draws; ++i) {
            uint32_t v = eng::randomBelow(c.n);
            ASSERT_LT(v, c.n);
            ++counts[v];
        }
        const double expected = static_cast<double>(c.draws) / c.n;
        double chi = 0;
        for (int k : counts) chi += (k - expected) * (k - expected) / expected;
        EXPECT_LT(chi, c.limit) << "n " << c.n;
    }
    // Where 2^32 is far from a multiple of n, a remainder would come up in the low half
    // of the range almost twice as often as in the high half; this must not.
    const uint32_t big = 3000000019u;
    int low = 0;
    for (int i = 0; i < 40000; ++i) low += eng::randomBelow(big) < big / 2;
    EXPECT_NEAR(low, 20000, 400);
    EXPECT_EQ(eng::randomBelow(1), 0u);
    EXPECT_EQ(eng::randomBelow(0), 0u);
}

}  // namespace

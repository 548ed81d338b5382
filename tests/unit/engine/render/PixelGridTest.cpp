#include "engine/render/PixelGrid.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

// A graphics card fills the pixels whose centres (x + 0.5) a quad holds, its left and top
// edges included: the moved edge must cover exactly those.
TEST(PixelGridTest, EdgeMovesToJustBeforeTheFirstPixelCentreItReaches) {
    const struct {
        float edge, expected;
    } cases[] = {
        {100, 100}, {100.4f, 100}, {100.5f, 100}, {100.6f, 101},   {100.99f, 101},  {0, 0},
        {-0.4f, 0}, {-0.5f, -1},   {-0.6f, -1},   {-735.8f, -736}, {1135.5f, 1135},
    };
    for (const auto& c : cases) EXPECT_EQ(pixelEdge(c.edge), c.expected) << c.edge;
}

// Whole texels of sheets of awkward sizes come back whole through the software renderer's
// own arithmetic, (int)(u * size) in floats; coordinates between texels are left alone.
TEST(PixelGridTest, WholeTexelsSurviveTheSoftwareRenderersRounding) {
    for (int size : {552, 636, 1344, 1512, 1856, 1916, 2048}) {
        int nudged = 0;
        for (int k = 0; k <= size; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(size);
            const float kept = keepWholeTexel(u, size);
            ASSERT_EQ(static_cast<int>(kept * static_cast<float>(size)), k) << k << " of " << size;
            EXPECT_LE(std::fabs(kept - u), 1e-6f) << k << " of " << size;
            nudged += kept != u ? 1 : 0;
            const float between = (static_cast<float>(k) + 0.3f) / static_cast<float>(size);
            EXPECT_EQ(keepWholeTexel(between, size), between);
        }
        if (size != 2048) {
            EXPECT_GT(nudged, 0) << size << " has texels that round down";
        }
    }
}

// With the inset, the outer pixel centres of a magnified side sample at least half a texel
// inside it, so linear filtering never reaches the texel beyond; one to one or smaller
// nothing moves, and the picture shifts by at most half a texel at each end.
TEST(PixelGridTest, FilterInsetKeepsTheOuterPixelCentresHalfATexelInside) {
    const struct {
        float pixels, texels;
        const char* what;
    } cases[] = {
        {1136, 1136, "a map page one to one"},
        {1598, 1136, "a map page at 1600 x 900"},
        {1917, 1136, "a map page at 1920 x 1080"},
        {2272, 1136, "twice"},
        {300, 8, "the middle slice of a stretched panel"},
        {3, 1, "one texel over three pixels"},
        {40, 40, "a cap one to one"},
        {20, 40, "halved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float f = filterInset(c.pixels, c.texels);
        if (c.pixels <= c.texels) {
            EXPECT_EQ(f, 0.0f);
            continue;
        }
        const float inset = f * c.texels;
        EXPECT_LE(inset, 0.5f);
        // The texel position sampled by the centre of pixel i.
        auto sample = [&](float i) { return inset + (i + 0.5f) * (c.texels - 2 * inset) / c.pixels; };
        EXPECT_GE(sample(0), 0.5f - 1e-4f);
        EXPECT_LE(sample(c.pixels - 1), c.texels - 0.5f + 1e-4f);
    }
}

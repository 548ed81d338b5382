#pragma once
#include <cmath>

// Where drawn quads meet the window's pixels. Quads whose sides run along the pixel axes
// are put on whole pixels before they reach the device, so that two pictures sharing an
// edge in points meet without a gap or an overlap at any offset, in a window and headless.
namespace eng {

// The whole pixel edge that an edge at `e` (window pixels) moves to: the one just before the
// first pixel centre it reaches. A graphics card fills the pixels whose centres a quad
// holds, so the moved quad covers the same pixels; two quads that share an edge still share
// it; and SDL's software renderer, which cuts a position and a size to whole pixels each on
// its own (a quad at 100.6 that is 20.7 wide ends at 120, its neighbour at 121.3 starts at
// 121), has nothing left to cut. On whole pixels a picture drawn one to one samples the
// middle of each texel, so linear filtering blends nothing in from beyond its edge.
inline float pixelEdge(float e) { return std::ceil(e - 0.5f); }

// SDL's software renderer finds a texel as (int)(u * size) in floats, and u = k / size for
// a whole texel k can multiply back a hair under k (15 / 552 * 552 does): the picture would
// start one texel early, in the sheet's padding. Such a coordinate goes up to the next float
// that multiplies back to k; one meant to fall between texels is answered unchanged.
inline float keepWholeTexel(float u, int size) {
    const auto s = static_cast<float>(size);
    const float whole = std::round(u * s);
    if (u * s >= whole || whole - u * s > 1.0f / 64) return u;
    for (int i = 0; i < 8 && u * s < whole; ++i) u = std::nextafter(u, 2.0f);
    return u;
}

// Magnified with linear filtering, the pixel centres next to a picture's edge sample less
// than half a texel inside it, and the texel beyond (the sheet's padding, or the next
// picture) is blended in: a dark line where two pictures meet. Answers the fraction of a
// side, `pixels` long on screen (whole, from pixelEdge) and `texels` long in the texture,
// by which its texture coordinates move in at each end so that the outer pixel centres
// sample half a texel inside; 0 one to one or smaller.
float filterInset(float pixels, float texels);

}  // namespace eng

#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace eng {

// Interpolation for actions. At t == 1 the end value is answered as given, so an action's
// end state is exact whatever arithmetic led there; other t (eases overshoot) extrapolate.
inline float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

inline Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

inline uint8_t lerpByte(int a, int b, float t) {
    if (t == 1.0f) return static_cast<uint8_t>(b);
    long v = std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t);
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace eng

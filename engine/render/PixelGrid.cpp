#include "engine/render/PixelGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

float pixelEdge(float e) { return std::ceil(e - 0.5f); }

float keepWholeTexel(float u, int size) {
    const auto s = static_cast<float>(size);
    const float whole = std::round(u * s);
    if (u * s >= whole || whole - u * s > 1.0f / 64) return u;
    for (int i = 0; i < 8 && u * s < whole; ++i) u = std::nextafter(u, 2.0f);
    return u;
}

float filterInset(float pixels, float texels) {
    if (texels <= 0 || pixels <= texels || pixels <= 1) return 0;
    const float inset = 0.5f * (pixels - texels) / (pixels - 1);  // in texels, at each end
    return std::min(inset / texels, 0.5f);
}

}  // namespace eng

#include "engine/render/PixelGrid.h"

#include <algorithm>
#include <cmath>

namespace eng {

float filterInset(float pixels, float texels) {
    if (texels <= 0 || pixels <= texels || pixels <= 1) return 0;
    const float inset = 0.5f * (pixels - texels) / (pixels - 1);  // in texels, at each end
    return std::min(inset / texels, 0.5f);
}

}  // namespace eng

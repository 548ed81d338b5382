/*
 * Boxes a transformed rectangle by mapping its four corners and taking the extremes; all four are
 * needed because a rotation can put any of them outermost and a negative scale swaps the sides.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace eng {

Rect applyTransform(const Rect& r, const AffineTransform& t) {
    Vec2 p[4] = {t.apply({r.getMinX(), r.getMinY()}), t.apply({r.getMaxX(), r.getMinY()}),
                 t.apply({r.getMinX(), r.getMaxY()}), t.apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng

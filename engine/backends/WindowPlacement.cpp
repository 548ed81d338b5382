#include "engine/backends/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// How much of the window's top edge must lie on the display to be reached with the mouse.
constexpr int kGrip = 48;

void shrinkInto(int& w, int& h, int maxW, int maxH, int minW, int minH) {
    if (w > maxW || h > maxH) {
        double s = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
        w = static_cast<int>(std::floor(w * s));
        h = static_cast<int>(std::floor(h * s));
    }
    w = std::max(w, minW);
    h = std::max(h, minH);
}

}  // namespace

WindowPlacement fitWindowPlacement(const WindowPlacement& wanted, const std::vector<DisplayArea>& displays,
                                   int defaultWidth, int defaultHeight, int minWidth, int minHeight) {
    WindowPlacement p = wanted;
    if (p.width <= 0 || p.height <= 0) {
        p.width = defaultWidth;
        p.height = defaultHeight;
    }
    if (displays.empty()) return p;
    if (p.display < 0 || p.display >= static_cast<int>(displays.size())) {
        p.display = 0;
        p.hasPosition = false;
    }
    const DisplayArea& d = displays[static_cast<size_t>(p.display)];
    if (d.width > 0 && d.height > 0) shrinkInto(p.width, p.height, d.width, d.height, minWidth, minHeight);
    if (p.hasPosition) {
        // The top edge (where the title bar is) must overlap the display by a grip in both
        // directions, and stay below the display's top.
        int left = std::max(p.x, d.x), right = std::min(p.x + p.width, d.x + d.width);
        bool reachable = right - left >= std::min(kGrip, p.width) && p.y >= d.y && p.y <= d.y + d.height - kGrip;
        if (!reachable) p.hasPosition = false;
    }
    if (!p.hasPosition) {
        p.x = d.x + (d.width - p.width) / 2;
        p.y = d.y + (d.height - p.height) / 2;
    }
    return p;
}

}  // namespace eng

#pragma once
#include <vector>

namespace eng {

// Where a desktop window stands: what the program remembers between runs and hands back to
// the window when it opens. Sizes and positions are in window coordinates (on a high-density
// display these are larger than points and smaller than pixels; the drawable is measured
// apart). The size and position are those of the plain window, kept while it is
// fullscreen or maximised, so that leaving either returns to them.
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0: the program's default size
    int display = 0;            // index of the display it was on
    bool hasPosition = false;   // false: centred on its display
    bool fullscreen = false;
    bool maximized = false;

    bool operator==(const WindowPlacement&) const = default;
};

// A display's usable area (without panels and docks), in window coordinates.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The placement a window can take on the displays there are now: a display that is gone
// gives way to the first one; a size that does not fit the display is shrunk to it, keeping
// its proportions, but never below the minimum; a missing size takes the default (shrunk the
// same way); a position that would leave less than a grip of the window's top on the
// display is dropped, so the window is centred instead. With no display at all the wanted
// placement comes back with the default size filled in. The answer's x and y always say
// where the window goes.
WindowPlacement fitWindowPlacement(const WindowPlacement& wanted, const std::vector<DisplayArea>& displays,
                                   int defaultWidth, int defaultHeight, int minWidth, int minHeight);

}  // namespace eng

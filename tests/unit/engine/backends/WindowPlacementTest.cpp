/*
 * Checks how a remembered window placement is fitted onto the displays now present. Each case
 * passes a wanted placement and a display list to fitWindowPlacement and compares the position,
 * size, display index and hasPosition it returns. No window or application is needed, as the
 * function works on plain values.
 */
#include "engine/backends/WindowPlacement.h"

#include <gtest/gtest.h>

using eng::DisplayArea;
using eng::WindowPlacement;

namespace {

// A placement with a remembered position; a default-made WindowPlacement stands for a first run.
WindowPlacement at(int x, int y, int w, int h, int display = 0) {
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.display = display;
    p.hasPosition = true;
    return p;
}

// Two side by side: a laptop's panel with a bar at the top, and a larger screen to its right.
const std::vector<DisplayArea> kTwo = {{0, 32, 1280, 768}, {1280, 0, 2560, 1440}};

// A position that cannot be kept is replaced by the centre of the first display, and hasPosition
// turns false. An 800 x 450 window goes to (1280 - 800) / 2 = 240 and 32 + (768 - 450) / 2 = 191.
// Too large a size shrinks by one factor: 2560 x 1440 is halved to 1280 x 720.
TEST(WindowPlacementTest, FitsTheRememberedPlacementOntoTheDisplaysThereAreNow) {
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<DisplayArea> displays;
        int x, y, w, h, display;
        bool hasPosition;
    } cases[] = {
        {"a first run: default size, centred on the first display", WindowPlacement{}, kTwo, 72, 96, 1136, 640, 0,
         false},
        {"kept where it was", at(100, 200, 800, 450), kTwo, 100, 200, 800, 450, 0, true},
        {"kept on the second display", at(2000, 300, 1136, 640, 1), kTwo, 2000, 300, 1136, 640, 1, true},
        {"the second display is gone: centred on the first",
         at(2000, 300, 1136, 640, 1),
         {kTwo[0]},
         72,
         96,
         1136,
         640,
         0,
         false},
        {"larger than its display: shrunk keeping its shape", at(0, 40, 2560, 1440), kTwo, 0, 40, 1280, 720, 0, true},
        {"smaller than the smallest window: grown to it", at(10, 40, 100, 50), kTwo, 10, 40, 284, 160, 0, true},
        {"its top edge off the display's left", at(-1000, 100, 800, 450), kTwo, 240, 191, 800, 450, 0, false},
        {"only a sliver on the display is not enough",
         at(1260, 100, 800, 450),
         {kTwo[0]},
         240,
         191,
         800,
         450,
         0,
         false},
        {"title bar above the display's top", at(100, 0, 800, 450), kTwo, 240, 191, 800, 450, 0, false},
        {"title bar below the display's bottom", at(100, 790, 800, 450), kTwo, 240, 191, 800, 450, 0, false},
        {"a negative display index", at(100, 200, 800, 450, -3), kTwo, 240, 191, 800, 450, 0, false},
        {"no displays at all: the wanted one as it stands", at(5, 6, 0, 0), {}, 5, 6, 1136, 640, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last four arguments are the default size, also used for a remembered size of 0 x 0,
        // and the smallest size.
        WindowPlacement p = eng::fitWindowPlacement(c.wanted, c.displays, 1136, 640, 284, 160);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.width, c.w);
        EXPECT_EQ(p.height, c.h);
        EXPECT_EQ(p.display, c.display);
        EXPECT_EQ(p.hasPosition, c.hasPosition);
    }
}

TEST(WindowPlacementTest, FullscreenAndMaximisedSurviveTheFit) {
    // Display 7 does not exist, so the fit falls back to display 0, yet both flags must come
    // through.
    WindowPlacement wanted = at(100, 200, 800, 450, 7);
    wanted.fullscreen = true;
    wanted.maximized = true;
    WindowPlacement p = eng::fitWindowPlacement(wanted, kTwo, 1136, 640, 284, 160);
    EXPECT_TRUE(p.fullscreen);
    EXPECT_TRUE(p.maximized);
    EXPECT_EQ(p.display, 0);
}

}  // namespace

#pragma once
#include <functional>

// How code below the home screens (store events, shop deliveries) asks the HUD on screen to
// show new numbers, without knowing the HUD: the HUD fills the hook while it is in the
// running scene and clears it when it leaves. Unfilled, a refresh does nothing.
class HudRefresh {
public:
    static void setHook(std::function<void()> hook);
    static void clearHook() { setHook({}); }
    static bool hasHook();
    static void refresh();
};

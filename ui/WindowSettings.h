#pragma once
#include "engine/backends/WindowPlacement.h"

// The desktop window's placement in the settings store, so that the game opens where the
// player left it. Nothing stored yet (a first run, or a profile from a phone) reads as no
// placement: the window then opens at its default size, centred.
class WindowSettings {
public:
    static eng::WindowPlacement load();
    // Writes and flushes the store; false when the file could not be written.
    static bool save(const eng::WindowPlacement& placement);
};

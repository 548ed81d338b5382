/*
 * Carries the window's placement between eng::WindowPlacement and the settings store. load() turns
 * missing or unusable values into defaults, and save() writes sizes unchecked, leaving load() to
 * reject them: 800 by 0 is read back as 0 by 0.
 */
#include "ui/WindowSettings.h"

#include <limits>

#include "engine/io/SettingsStore.h"
#include "ui/SettingsKeys.h"

eng::WindowPlacement WindowSettings::load() {
    auto& s = eng::SettingsStore::getInstance();
    eng::WindowPlacement p;
    p.width = s.getIntegerForKey(SettingsKeys::kWindowWidth, 0);
    p.height = s.getIntegerForKey(SettingsKeys::kWindowHeight, 0);
    // A size that cannot be a window's is no size: the window takes its default.
    if (p.width <= 0 || p.height <= 0) p.width = p.height = 0;
    // A position only counts when both coordinates read as numbers.
    constexpr int kNone = std::numeric_limits<int>::min();
    // 0 and negative numbers are real coordinates, for example on a display left of the main one,
    // so the smallest int marks a missing value.
    p.x = s.getIntegerForKey(SettingsKeys::kWindowX, kNone);
    p.y = s.getIntegerForKey(SettingsKeys::kWindowY, kNone);
    p.hasPosition = p.x != kNone && p.y != kNone;
    if (!p.hasPosition) p.x = p.y = 0;
    p.display = s.getIntegerForKey(SettingsKeys::kWindowDisplay, 0);
    p.fullscreen = s.getBoolForKey(SettingsKeys::kWindowFullscreen, false);
    p.maximized = s.getBoolForKey(SettingsKeys::kWindowMaximized, false);
    return p;
}

bool WindowSettings::save(const eng::WindowPlacement& p) {
    auto& s = eng::SettingsStore::getInstance();
    s.setIntegerForKey(SettingsKeys::kWindowWidth, p.width);
    s.setIntegerForKey(SettingsKeys::kWindowHeight, p.height);
    if (p.hasPosition) {
        s.setIntegerForKey(SettingsKeys::kWindowX, p.x);
        s.setIntegerForKey(SettingsKeys::kWindowY, p.y);
    } else {
        // Old coordinates must go, or the next load() would find both and report a position this
        // placement does not have.
        s.removeKey(SettingsKeys::kWindowX);
        s.removeKey(SettingsKeys::kWindowY);
    }
    s.setIntegerForKey(SettingsKeys::kWindowDisplay, p.display);
    s.setBoolForKey(SettingsKeys::kWindowFullscreen, p.fullscreen);
    s.setBoolForKey(SettingsKeys::kWindowMaximized, p.maximized);
    // The setters' outcome is not checked; the caller learns only whether the flush succeeded.
    return s.flush();
}

#include "ui/HudRefresh.h"

#include <utility>

#include "engine/core/ResetRegistry.h"

namespace {
std::function<void()>& hook() {
    static std::function<void()> h = [] {
        eng::ResetRegistry::join("HudRefresh", [] { HudRefresh::clearHook(); });
        return std::function<void()>();
    }();
    return h;
}
}  // namespace

void HudRefresh::setHook(std::function<void()> h) { hook() = std::move(h); }

bool HudRefresh::hasHook() { return static_cast<bool>(hook()); }

void HudRefresh::refresh() {
    // A copy: the refresh may replace the hook (a HUD leaving the scene).
    if (std::function<void()> h = hook()) h();
}

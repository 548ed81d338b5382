/*
 * Answers the time from the system clock until an override is set; from then on two file-level
 * variables hold a time that stands still except through setOverride() and advance(), until
 * clearOverride().
 */
#include "engine/core/WallClock.h"

#include <ctime>

#include "engine/core/ResetRegistry.h"

namespace eng {
namespace {
bool g_overridden = false;
int64_t g_value = 0;

const bool g_joined = [] {
    ResetRegistry::join("WallClock", &WallClock::clearOverride, ResetRegistry::Kind::World);
    return true;
}();
}  // namespace

int64_t WallClock::now() {
    if (g_overridden) return g_value;
    return static_cast<int64_t>(std::time(nullptr));
}
void WallClock::setOverride(int64_t s) {
    g_overridden = true;
    g_value = s;
}
void WallClock::advance(int64_t s) {
    // Freezes the present system time first, so advance(86400) with no override set lands one day
    // ahead and stays there.
    if (!g_overridden) setOverride(static_cast<int64_t>(std::time(nullptr)));
    g_value += s;
}
void WallClock::clearOverride() { g_overridden = false; }
bool WallClock::hasOverride() { return g_overridden; }

}  // namespace eng

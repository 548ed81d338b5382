#pragma once
#include <cstdint>

namespace eng {

// Wall-clock seconds since 1970. Tests replace the source to reach midnight or a later day;
// local-time breakdowns go through the C library, so TZ applies.
class WallClock {
public:
    static int64_t now();
    // A fixed time for tests; clearOverride() (or eng::ResetRegistry::resetEverything())
    // returns to the system clock.
    static void setOverride(int64_t secondsSince1970);
    static void advance(int64_t seconds);
    static void clearOverride();
    static bool hasOverride();
};

}  // namespace eng

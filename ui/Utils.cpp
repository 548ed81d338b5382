/*
 * Gives clock readings, bonus arithmetic, number texts and shuffles. Day and hour counts divide
 * UTC seconds, and only getTodayHours() uses local time. dayCount is a snapshot that stays put
 * while getDays() moves on with the clock.
 */
#include "ui/Utils.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/WallClock.h"

namespace {
int dayNumberNow() { return static_cast<int>(eng::WallClock::now() / 86400); }
}  // namespace

// Read when the program starts; a restart simulated by a test reads it again.
int Utils::dayCount = [] {
    eng::ResetRegistry::join("Utils", &Utils::resetDayCount, eng::ResetRegistry::Kind::Launch);
    return dayNumberNow();
}();

void Utils::resetDayCount() { dayCount = dayNumberNow(); }

int64_t Utils::getCurrentTime() { return eng::WallClock::now(); }

int64_t Utils::getHours() { return eng::WallClock::now() / 3600; }

int64_t Utils::getDays() { return eng::WallClock::now() / 86400; }

int Utils::getTodayHours() {
    std::time_t now = static_cast<std::time_t>(eng::WallClock::now());
    std::tm local{};
    // A failed conversion gives 0, which callers cannot tell from the hour after midnight.
    if (!localtime_r(&now, &local)) return 0;
    return local.tm_hour;
}

// With a factor of 0.5, 5 gives 2.5 and so 2, while 1 gives 0.5, which is raised to 1.
int Utils::computeBonus(int n, float factor) {
    if (n <= 0) return 0;
    float product = static_cast<float>(n) * factor;
    if (product < 1.0f) product = 1.0f;
    // 2^31 is the first float past the int range; converting it or more is undefined.
    if (product >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(product);
}

std::string Utils::getNumString(int n) {
    char text[32];
    // Negative numbers take this branch too. 1500 becomes "x1.5k", and 999999 rounds up to
    // "x1000.0k", as there is no larger unit.
    if (n <= 999) {
        std::snprintf(text, sizeof text, "x%d", n);
    } else {
        float thousands = static_cast<float>(n / 1000.0);
        std::snprintf(text, sizeof text, "x%.1fk", static_cast<double>(thousands));
    }
    return text;
}

std::vector<int> Utils::mallocShuffledRange(int a, int b) {
    if (b < a) return {};
    std::vector<int> values;
    values.reserve(static_cast<size_t>(static_cast<int64_t>(b) - a + 1));
    // The counter is 64 bits wide because an int could not step past b when b is the largest int.
    for (int64_t v = a; v <= b; ++v) values.push_back(static_cast<int>(v));
    shuffleArraylength(values.data(), static_cast<int>(values.size()));
    return values;
}

void Utils::shuffleArraylength(int* values, int n) {
    if (!values) return;
    for (int i = n - 1; i >= 1; --i) {
        uint32_t r = eng::random32();
        // The modulus is i + 1, so index i can draw itself and a value may stay in place. For n of
        // 0 or 1 the loop does not run.
        std::swap(values[i], values[r % static_cast<uint32_t>(i + 1)]);
    }
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Time, bonus, number-format and shuffle helpers shared by the data and the screens. Wall
// time comes from eng::WallClock and randomness from eng::random32, so tests can set both.
class Utils {
public:
    // Whole UTC days since 1970 when the program was loaded: the day number of a launch.
    static int dayCount;
    // Cash rewards that go through computeBonus are halved with this factor.
    static constexpr float CASH_BONUS_FACTOR = 0.5f;

    // Recomputes dayCount from the clock, as a new program start would.
    static void resetDayCount();

    // Seconds since 1970.
    static int64_t getCurrentTime();
    // Whole hours and whole days since 1970; UTC, so the device's time zone does not move them.
    static int64_t getHours();
    static int64_t getDays();
    // The hour of the day in local time, 0 to 23.
    static int getTodayHours();

    // 0 when n is 0 or less; otherwise n × factor in single precision, at least 1, truncated
    // (and at most the largest int).
    static int computeBonus(int n, float factor);
    // "x%d" up to 999, else "x%.1fk" of the thousands.
    static std::string getNumString(int n);

    // The integers a to b in random order, or an empty vector when b < a.
    static std::vector<int> mallocShuffledRange(int a, int b);
    // Shuffles n ints in place: from the last index down to 1, swap with a random earlier one.
    static void shuffleArraylength(int* values, int n);
};

#include "engine/core/Random.h"

#include <random>

#include "engine/core/ResetRegistry.h"

namespace eng {
namespace {

// xoshiro128**: 128 bits of state, uniform 32-bit outputs, a handful of instructions a
// draw. Plain integers at namespace scope, so a draw passes no initialisation guard.
struct Xoshiro128 {
    uint32_t s[4];

    uint32_t next() {
        auto rotl = [](uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
        const uint32_t result = rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }

    // SplitMix64 spreads one 64-bit seed over the state (never all zero).
    void seed(uint64_t seed) {
        auto split = [&seed] {
            uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            return z ^ (z >> 31);
        };
        uint64_t a = split(), b = split();
        s[0] = static_cast<uint32_t>(a);
        s[1] = static_cast<uint32_t>(a >> 32);
        s[2] = static_cast<uint32_t>(b);
        s[3] = static_cast<uint32_t>(b >> 32);
    }
};

// Constant-initialised, so a draw made before the dynamic seeding below still works.
Xoshiro128 g_game{{0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x85a308d3u}};
Xoshiro128 g_effects{{0x5eedu, 0x1u, 0x2u, 0x3u}};
Xoshiro128 g_clock{{0xc10cu, 0x1u, 0x2u, 0x3u}};

// The clock's stream starts elsewhere than the game's for the same seed.
constexpr uint64_t kClockStream = 0xd1b54a32d192ed03ull;

constexpr uint64_t kEffectsSeed = 0x5eed;

// The game never seeds its source: every run starts somewhere new. A test's seed is put
// back to a fixed one, so the next test draws the same numbers whatever ran before it.
const bool g_seeded = [] {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    g_game.seed(seed);
    g_clock.seed(seed ^ kClockStream);
    g_effects.seed(kEffectsSeed);
    ResetRegistry::join(
        "Random",
        [] {
            g_game.seed(0);
            g_clock.seed(kClockStream);
            g_effects.seed(kEffectsSeed);
        },
        ResetRegistry::Kind::World);
    return true;
}();

}  // namespace

uint32_t random32() { return g_game.next(); }

void seedRandom(uint64_t seed) {
    g_game.seed(seed);
    g_clock.seed(seed ^ kClockStream);
}

uint32_t clockRandom32() { return g_clock.next(); }

uint32_t randomBelow(uint32_t n) {
    if (n == 0) return 0;
    // Lemire's method: the high half of draw * n is uniform once the low half's few
    // overrepresented values are rejected.
    uint64_t m = static_cast<uint64_t>(g_game.next()) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = static_cast<uint64_t>(g_game.next()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

double randomFraction() { return static_cast<double>(random32()) / 4294967295.0; }

uint32_t effectRandom32() { return g_effects.next(); }

}  // namespace eng

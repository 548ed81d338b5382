#include "engine/core/Random.h"

#include <random>

namespace eng {
namespace {
// xoshiro-style quality is not needed; mt19937 is seedable and reproducible everywhere.
std::mt19937& gameStream() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
std::mt19937& effectStream() {
    static std::mt19937 g{0x5eedu};
    return g;
}
}  // namespace

uint32_t random32() { return static_cast<uint32_t>(gameStream()()); }

void seedRandom(uint64_t seed) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    gameStream().seed(seq);
}

double randomFraction() { return static_cast<double>(random32()) / 4294967295.0; }

uint32_t effectRandom32() { return static_cast<uint32_t>(effectStream()()); }

}  // namespace eng

#pragma once
#include <cstdint>

namespace eng {

// The game's single 32-bit random source. The game never seeds it; `--seed` and tests do
// (seeding it seeds the clock's stream below too).
uint32_t random32();
void seedRandom(uint64_t seed);

// Exactly uniform in [0, n) for n >= 1 (0 for n 0), from one draw nearly always: a
// multiply instead of a division, with the rare biased draw thrown away.
uint32_t randomBelow(uint32_t n);

// A fraction in [0, 1], the game's way: random32() / 4294967295.
double randomFraction();

// What runs by the wall clock rather than by play (the timed offer) draws from a stream of
// its own, seeded with the game's seed: whether it draws at some hour never shifts the
// rounds' draws.
uint32_t clockRandom32();

// Visual effects draw from their own stream so that they never shift the game's sequence.
uint32_t effectRandom32();

}  // namespace eng

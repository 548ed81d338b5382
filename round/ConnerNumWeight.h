#pragma once

// Per-theme weight of the caller's corner-number schedule, indexed by theme index - 1.
// The larger the weight, the smaller the early window and the denser the corners in it.
inline constexpr int ConnerNumWeight[10] = {65, 62, 55, 65, 53, 67, 67, 51, 51, 68};

#pragma once

// The round's clock, shared by the round on screen and the simulator so both call numbers
// at the same moments.
namespace RoundTiming {
// Seconds from the close of the start countdown to the first call.
constexpr float kFirstCallDelay = 1.0f;
// Seconds between two calls; never faster or slower.
constexpr float kCallInterval = 6.0f;
// The call timer's repeat count; it stops sooner, when the caller has no number left.
constexpr unsigned int kCallRepeats = 75;
}  // namespace RoundTiming

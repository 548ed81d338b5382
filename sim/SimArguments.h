#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

// The command line of pelora-sim.
struct SimArguments {
    SimOptions options;
    std::optional<uint64_t> seed;  // the game's random source; unseeded when absent
    bool json = false;
    bool help = false;
};

// Parses argv (without the program name). On failure answers nullopt and sets `error` to a
// line that names the option and the value it refuses; the caller prints it with the usage
// and exits 2. --seed is read exactly as the game reads it.
std::optional<SimArguments> parseSimArguments(const std::vector<std::string>& args, std::string& error);

std::string simUsage();

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
struct CommandOption;
}

// How the desktop shell runs the game. The game's own configuration stays in its settings
// store; these only choose the run mode.
struct RunOptions {
    // The longest run and the most rounds a command line may ask for: a few hours of wall
    // time, not days.
    static constexpr double kMaxSeconds = 86400;
    static constexpr int kMaxAutoplayRounds = 10000;

    bool headless = false;
    std::optional<double> seconds;  // headless: simulated seconds to run
    std::string screenshot;         // headless: PNG of the last frame
    std::string dataDir;            // settings, save and inventory files
    std::optional<uint64_t> seed;   // the game's random source
    // Autoplay: rounds played by the game itself, cards bought in each, and the city (1 to
    // 10; whether it is open is the game's to check once the record is read).
    std::optional<int> autoplay;
    int autoplayCards = 4;
    int city = 1;
    // The profile (record, settings, inventory) written into this file, or replaced by
    // this file's; then the program exits.
    std::string exportProfile;
    std::string importProfile;
    // The run written down (its start and every input event with its frame), or such a
    // recording played again to its end.
    std::string record;
    std::string replay;
    bool verbose = false;  // routine log lines on the terminal too (as PELORA_LOG=debug)
    bool help = false;
    bool version = false;
};

// The program's version, from the build's project version.
extern const char* const kPeloraVersion;

// The options the desktop program takes: what the parser reads and --help and the manual
// page print.
const std::vector<eng::CommandOption>& runOptionTable();

// Parses argv (without the program name). On failure answers nullopt and sets `error` to a
// line for the user; the caller prints the usage and exits 2. An option given twice, a
// number written otherwise than in plain digits or out of its range is refused.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);

std::string runOptionsUsage(const std::string& program);
// The manual page (section 6, roff) from the same table; `date` goes in its title line.
std::string runOptionsManualPage(const std::string& date);

// The value of a --seed option: digits only, 0 to 2^64 - 1 (strtoull would wrap "-4" to a
// huge seed). On failure answers nullopt and sets `error`, so every program of the game
// refuses the same seeds with the same line.
std::optional<uint64_t> parseSeedOption(const std::string& value, std::string& error);

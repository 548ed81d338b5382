/*
 * Turns the command line into RunOptions, and the same option table into the help text and the
 * manual page. parseRunOptions works in two stages: eng::CommandLine checks the arguments against
 * the table, then the code here refuses options that do not fit together, which the table does not
 * express. The first conflict found sets the error and ends the parse. The synopsis is written by
 * hand and shared by the usage text and the manual page.
 */
#include "platform/RunOptions.h"

#include <limits>

#include "engine/core/CommandLine.h"

#ifndef PELORA_VERSION
#error "PELORA_VERSION comes from the build's project version"
#endif

namespace {

using eng::CommandOption;

// Used by both the table's --seed entry and parseSeedOption, so the two accept the same range.
constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();

// Ignores case, so "shot.PNG" passes. A name needs at least one character before the extension:
// ".png" alone is refused. The length test must come first, because size() - 4 wraps round for a
// shorter name and substr would then throw.
bool endsWithPng(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // Lowers ASCII letters by hand, so the result does not depend on the locale.
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

}  // namespace

const char* const kPeloraVersion = PELORA_VERSION;

// Built on the first call and kept until the program ends, so the reference stays good. The names
// are also the keys parseRunOptions looks up, so renaming an option here means renaming it there.
// The ranges matter beyond the help text too: the casts to int in parseRunOptions rely on them.
const std::vector<CommandOption>& runOptionTable() {
    static const std::vector<CommandOption> table = {
        CommandOption::flag("--headless",
                            "No window and no sound: a software renderer and a simulated clock "
                            "stepped at 1/60 s."),
        CommandOption::decimal("--seconds", "N", "a number of seconds", 0, RunOptions::kMaxSeconds,
                               "Headless: run N simulated seconds, then exit (default 0: one frame; with "
                               "--autoplay, until the last round)."),
        CommandOption::text("--screenshot", "FILE", "a file name",
                            "Headless: write the last frame into FILE, a PNG whose name ends in .png."),
        CommandOption::text("--data-dir", "DIR", "a folder",
                            "Where the record, settings and inventory live, all three (default: the record and "
                            "inventory in $XDG_DATA_HOME/pelora-bingo, else ~/.local/share/pelora-bingo, the "
                            "settings in $XDG_CONFIG_HOME/pelora-bingo, else ~/.config/pelora-bingo)."),
        CommandOption::whole("--seed", "N", "a whole number", 0, kMaxSeed,
                             "Seed the game's random source (default: unseeded)."),
        CommandOption::whole("--autoplay", "N", "a number of rounds", 1, RunOptions::kMaxAutoplayRounds,
                             "The game plays N rounds by itself, one line per round, then exits 0 (headless: "
                             "until the N-th round, or --seconds at most)."),
        CommandOption::whole("--autoplay-cards", "K", "a number of cards", 1, 4,
                             "Autoplay: cards bought each round (default 4); short of cash it takes the free "
                             "videos, then buys cash through the test store."),
        CommandOption::whole("--city", "C", "a city", 1, 10, "Autoplay: the city played, an open one (default 1)."),
        CommandOption::text("--record", "FILE", "a file name",
                            "Write the seed and every input event with its frame into FILE."),
        CommandOption::text("--replay", "FILE", "a file name",
                            "Play FILE's recording again to its end, in a new data folder (--data-dir, else a "
                            "temporary one that is removed after); exits 1 if the record differs."),
        CommandOption::text("--export-profile", "FILE", "a file name",
                            "Write the record, settings and inventory into FILE, then exit."),
        CommandOption::text("--import-profile", "FILE", "a file name",
                            "Replace them by FILE's, keeping the current ones aside, then exit."),
        CommandOption::flag("--verbose", "Routine log lines too (as PELORA_LOG=debug); warnings always show."),
        CommandOption::answer("--version", "Print the version and exit."),
        CommandOption::answer("--help", "Print this text and exit.", "-h"),
    };
    return table;
}

// Leaves `error` untouched on success, so callers must test the returned optional and not the
// text. A seed of 0 is a valid answer, distinct from nullopt.
std::optional<uint64_t> parseSeedOption(const std::string& value, std::string& error) {
    auto seed = eng::parseWholeNumber(value, 0, kMaxSeed);
    if (!seed) error = "--seed needs a whole number from 0 to 2^64 - 1, not \"" + value + "\"";
    return seed;
}

// The order matters: the values are copied first, then help and version return early, and only
// then are combinations checked. A new option that conflicts with others needs its test after that
// return.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error) {
    eng::CommandLine line(runOptionTable());
    if (!line.parse(args, error)) return std::nullopt;
    RunOptions o;
    o.headless = line.has("--headless");
    o.verbose = line.has("--verbose");
    o.help = line.has("--help");
    o.version = line.has("--version");
    // Stays optional, as the seed does: the checks below ask whether the option was given, not
    // what it holds. "--seconds 0" without --headless is therefore refused like any other length.
    o.seconds = line.decimal("--seconds");
    o.screenshot = line.text("--screenshot");
    o.dataDir = line.text("--data-dir");
    o.seed = line.whole("--seed");
    // The table caps this and the next two at 10000, 4 and 10, so narrowing to int loses nothing.
    // When the option is absent, the field keeps its default from RunOptions.
    if (auto n = line.whole("--autoplay")) o.autoplay = static_cast<int>(*n);
    if (auto n = line.whole("--autoplay-cards")) o.autoplayCards = static_cast<int>(*n);
    if (auto n = line.whole("--city")) o.city = static_cast<int>(*n);
    o.record = line.text("--record");
    o.replay = line.text("--replay");
    o.exportProfile = line.text("--export-profile");
    o.importProfile = line.text("--import-profile");
    // --help and --version answer whatever else is on the line.
    if (o.help || o.version) return o;

    // autoplayCards and city always hold a value, so only the parser can tell whether either was
    // typed. The name kept here serves both as that test and as the word in the messages. With
    // both given, --autoplay-cards is the one named.
    const char* autoplayOnly = line.has("--autoplay-cards") ? "--autoplay-cards" : line.has("--city") ? "--city" : "";
    if (!o.screenshot.empty() && !endsWithPng(o.screenshot)) {
        error = "--screenshot writes a PNG: the name must end in .png, not \"" + o.screenshot + "\"";
        return std::nullopt;
    }
    if (!o.exportProfile.empty() || !o.importProfile.empty()) {
        // Names the option for the "runs alone" message. When both are given it would name the
        // export, but the next test returns before it is used.
        const char* which = o.exportProfile.empty() ? "--import-profile" : "--export-profile";
        if (!o.exportProfile.empty() && !o.importProfile.empty()) {
            error = "--export-profile and --import-profile cannot go together";
            return std::nullopt;
        }
        // Nothing runs: the profile is copied while the game is not using it.
        if (o.headless || o.seconds || !o.screenshot.empty() || o.seed || o.autoplay || *autoplayOnly ||
            !o.record.empty() || !o.replay.empty()) {
            // --verbose is not among the options tested, so it may also accompany a profile copy.
            error = std::string(which) + " runs alone (with --data-dir at most)";
            return std::nullopt;
        }
    }
    if (!o.replay.empty()) {
        // Everything a replay starts from is in the recording.
        if (!o.record.empty()) {
            error = "--record and --replay cannot go together";
            return std::nullopt;
        }
        // --autoplay-cards and --city need no test here. With --autoplay barred from a replay,
        // either one falls to the check below: "--replay FILE --city 2" is refused with "--city
        // needs --autoplay".
        if (o.seed || o.autoplay || o.seconds) {
            error = "--replay takes its seed and its length from the recording (no --seed, --seconds or --autoplay)";
            return std::nullopt;
        }
    }
    if (*autoplayOnly && !o.autoplay) {
        error = std::string(autoplayOnly) + " needs --autoplay";
        return std::nullopt;
    }
    // Comes last, so it also covers replays: --replay with --screenshot is accepted only with
    // --headless. --autoplay is not tested, since it may run in a window.
    if (!o.headless && (o.seconds || !o.screenshot.empty())) {
        error = "--seconds and --screenshot need --headless";
        return std::nullopt;
    }
    return o;
}

// Continuation lines start with seven spaces, the width of "usage: ", but line up only
// approximately since the program name follows it. runOptionsManualPage searches for exactly this
// indent. An option added to the table must be added here by hand.
std::string runOptionsSynopsis() {
    return "[--headless] [--seconds N] [--screenshot FILE.png] [--data-dir DIR] [--seed N]\n"
           "       [--autoplay N [--autoplay-cards K] [--city C]]\n"
           "       [--record FILE | --replay FILE] [--export-profile FILE | --import-profile FILE]\n"
           "       [--verbose] [--version] [--help]\n";
}

// The synopsis ends with a line break, so the options text starts on a line of its own.
std::string runOptionsUsage(const std::string& program) {
    return "usage: " + program + " " + runOptionsSynopsis() + eng::CommandLine(runOptionTable()).optionsText();
}

// The date comes from the caller and no clock is read here. The summary, description and extra
// sections are written out below, while the options come from the table.
std::string runOptionsManualPage(const std::string& date) {
    eng::ManualPage page;
    page.program = "pelora-bingo";
    page.section = 6;
    page.version = kPeloraVersion;
    page.date = date;
    page.summary = "single-player 75-ball bingo through ten cities";
    std::string synopsis = runOptionsSynopsis();
    // Removes the terminal indent from the synopsis. The 8 is the line break plus seven spaces, so
    // a changed indent in runOptionsSynopsis needs both the search text and this number changed.
    // Each pass leaves a bare line break that no longer matches, so the loop ends.
    for (size_t at; (at = synopsis.find("\n       ")) != std::string::npos;) synopsis.replace(at, 8, "\n");
    page.synopsis = synopsis;
    page.description =
        "Pelora Bingo is a single-player game of 75-ball bingo: the player buys up to four cards a round, daubs "
        "the numbers called, claims each bingo before the room's other players and travels through ten cities, "
        "collecting their puzzle pieces.\n"
        "\n"
        "Without options the game opens its window. The options below run it headless, let it play by itself, "
        "record or replay a run, or copy the player's profile.";
    // The default folders are also spelled out in the table's --data-dir help, so a changed
    // default has to be edited in both places.
    page.sections = {
        {"ENVIRONMENT",
         "PELORA_LOG: \"debug\" shows routine log lines on the terminal, \"warning\" hides them.\n"
         "\n"
         "XDG_DATA_HOME: the record and the store inventory live in its pelora-bingo folder "
         "(default ~/.local/share/pelora-bingo); an uninstall leaves them.\n"
         "\n"
         "XDG_CONFIG_HOME: the settings (UserDefault.xml) live in its pelora-bingo folder (default "
         "~/.config/pelora-bingo); settings an older version kept in the data folder move there once, the old "
         "copy kept as UserDefault.xml.moved-to-config. An uninstall leaves them."},
        {"EXIT STATUS",
         "0 when the run ended as asked, 1 for a fault (a file that cannot be written, a replay "
         "that differs), 2 for a command line that is refused."},
    };
    return eng::manualPageText(page, runOptionTable());
}

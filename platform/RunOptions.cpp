/*
 * Turns the command line into a RunOptions in two stages. A loop reads the options one by one and
 * checks each value by itself; the checks after it refuse combinations that do not fit together,
 * so they work whatever order the options came in. A failure in either stage sets error and
 * answers nullopt, so the caller gets no half-read options. The number helpers refuse a value with
 * trailing characters instead of taking its leading part.
 */
#include "platform/RunOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Takes what strtod takes, if it uses up the whole string: "0.5" and "1e2" pass, "3s" does not.
// errno catches an overflow such as "1e999", and isfinite the words "inf" and "nan", which strtod
// accepts without an error. out is written only on success.
bool parseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno || *end != '\0' || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

// A whole number from lo to hi, digits only.
bool parseWhole(const std::string& s, int lo, int hi, int& out) {
    // Nine digits at most keep the value at 999999999 or below, which fits an int, because atoi
    // reports no overflow. Leading zeros count towards the nine.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    int v = std::atoi(s.c_str());
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool endsWithPng(const std::string& name) {
    // A bare ".png" has no name before the extension and is refused; "a.PNG" passes, since the
    // letters A to Z are lowered first.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

}  // namespace

std::optional<uint64_t> parseSeedOption(const std::string& value, std::string& error) {
    // strtoull skips blanks and takes a sign, wrapping "-4" to a huge seed: digits only.
    bool digits = !value.empty() && value[0] >= '0' && value[0] <= '9';
    char* end = nullptr;
    errno = 0;
    unsigned long long v = digits ? std::strtoull(value.c_str(), &end, 10) : 0;
    // The order matters: without a leading digit strtoull is not called and end is still null, so
    // !digits must be tested before *end. "12x" leaves end at the x, and 18446744073709551616, one
    // above the largest seed, sets errno.
    if (!digits || errno || *end != '\0') {
        error = "--seed needs a whole number, not \"" + value + "\"";
        return std::nullopt;
    }
    return static_cast<uint64_t>(v);
}

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    std::string autoplayOnly;  // the last option given that means something only to autoplay
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option next. The following
        // word is taken whatever it is, even another option's name; a branch that minds must check
        // it. a still refers to the option itself after the step, so messages can name it.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so "--help --foo" still fails on the unknown option.
            o.help = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseSeconds(v, s)) {
                error = "--seconds needs a number of seconds, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty() || v[0] == '-') {
                // "--screenshot --seconds 3" would write a file named "--seconds".
                error = "--screenshot needs a file name, not \"" + v + "\"";
                return std::nullopt;
            }
            if (!endsWithPng(v)) {
                error = "--screenshot writes a PNG: the name must end in .png, not \"" + v + "\"";
                return std::nullopt;
            }
            o.screenshot = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--autoplay") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            // The lower limit of 1 means that a set autoplay is never 0, so the later checks need
            // only ask whether it is set.
            if (!parseWhole(v, 1, 1000000, n)) {
                error = "--autoplay needs a number of rounds from 1 to 1000000, not \"" + v + "\"";
                return std::nullopt;
            }
            o.autoplay = n;
        } else if (a == "--autoplay-cards") {
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, 1, 4, o.autoplayCards)) {
                error = "--autoplay-cards needs 1, 2, 3 or 4 cards, not \"" + v + "\"";
                return std::nullopt;
            }
            autoplayOnly = a;
        } else if (a == "--city") {
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, 1, 10, o.city)) {
                error = "--city needs a city from 1 to 10, not \"" + v + "\"";
                return std::nullopt;
            }
            autoplayOnly = a;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            o.seed = parseSeedOption(v, error);
            // Asks whether a seed is there, not whether it is 0: "--seed 0" is accepted. The error
            // line is the one parseSeedOption wrote.
            if (!o.seed) return std::nullopt;
        } else if (a == "--export-profile" || a == "--import-profile") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = a + " needs a file name";
                return std::nullopt;
            }
            (a == "--export-profile" ? o.exportProfile : o.importProfile) = v;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = a + " needs a file name";
                return std::nullopt;
            }
            (a == "--record" ? o.record : o.replay) = v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (!o.exportProfile.empty() || !o.importProfile.empty()) {
        // Used only in the message further down, after the check that refuses both options
        // together, so by then exactly one of the two is set and this names it.
        const char* which = o.exportProfile.empty() ? "--import-profile" : "--export-profile";
        if (!o.exportProfile.empty() && !o.importProfile.empty()) {
            error = "--export-profile and --import-profile cannot go together";
            return std::nullopt;
        }
        // Nothing runs: the profile is copied while the game is not using it.
        if (o.headless || o.seconds || !o.screenshot.empty() || o.seed || o.autoplay || !autoplayOnly.empty() ||
            !o.record.empty() || !o.replay.empty()) {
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
        // The optionals are tested for presence, so even "--seed 0" or "--seconds 0" is refused
        // beside a replay.
        if (o.seed || o.autoplay || o.seconds) {
            error = "--replay takes its seed and its length from the recording (no --seed, --seconds or --autoplay)";
            return std::nullopt;
        }
    }
    // The name is remembered because the values cannot tell: "--city 1" leaves city at its default
    // and must still be refused without --autoplay. With both "--city 3" and "--autoplay-cards 2"
    // given, the message names the later one.
    if (!autoplayOnly.empty() && !o.autoplay) {
        error = autoplayOnly + " needs --autoplay";
        return std::nullopt;
    }
    // Standing last, this lets the more specific conflicts speak first: "--replay f --seconds 3"
    // without --headless is told about the replay, not about the missing --headless.
    if (!o.headless && (o.seconds || !o.screenshot.empty())) {
        error = "--seconds and --screenshot need --headless";
        return std::nullopt;
    }
    return o;
}

// The ranges and defaults in this text are written by hand. A change to the limits in
// parseRunOptions or to the defaults in RunOptions, such as 4 cards or city 1, must be made here
// too.
std::string runOptionsUsage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--seconds N] [--screenshot FILE.png] [--data-dir DIR] [--seed N]\n"
           "       [--autoplay N [--autoplay-cards K] [--city C]]\n"
           "       [--record FILE | --replay FILE] [--export-profile FILE | --import-profile FILE]\n"
           "       [--verbose] [--help]\n"
           "  --headless            no window; software renderer; simulated clock at 1/60 s\n"
           "  --seconds N           headless: run N simulated seconds, then exit (default 0: one\n"
           "                        frame; with --autoplay, until the last round)\n"
           "  --screenshot FILE.png headless: write the last frame as a PNG\n"
           "  --data-dir DIR        where the settings, save and inventory files live (default\n"
           "                        $XDG_DATA_HOME/pelora-bingo, else ~/.local/share/pelora-bingo)\n"
           "  --seed N              seed the game's random source (default: unseeded)\n"
           "  --autoplay N          the game plays N rounds by itself, one line per round, then exits\n"
           "                        (headless: until the N-th round, or --seconds N at most)\n"
           "  --autoplay-cards K    autoplay: cards bought each round, 1 to 4 (default 4)\n"
           "  --city C              autoplay: the city played, an open one from 1 to 10 (default 1)\n"
           "  --record FILE         write the seed and every input event with its frame into FILE\n"
           "  --replay FILE         play FILE's recording again to its end, in a new data folder\n"
           "                        (--data-dir, else a temporary one); exits 1 if the record differs\n"
           "  --export-profile FILE write the record, settings and inventory into FILE, then exit\n"
           "  --import-profile FILE replace them by FILE's, keeping the current ones aside, then exit\n"
           "  --verbose             routine log lines too (as PELORA_LOG=debug); warnings always show\n"
           "  --help                this text\n";
}

/*
 * Turns the words of the command line into checked options, or into one line of error text. The
 * parser walks the words once from left to right, filling a SimArguments that starts from the
 * defaults, and stops at the first word it refuses. Numbers go through strict readers that write
 * their result only on success. The one rule that ties two options together, room size against
 * city, waits until the walk is over.
 */
#include "sim/SimArguments.h"

#include <cerrno>
#include <cstdlib>

#include "platform/RunOptions.h"
#include "round/Room.h"

namespace {

// Digits only, like the game's --seed: strtol would take " 5" and "+5" as well.
bool parseWhole(const std::string& s, long lo, long hi, int& out) {
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so a value left by
    // an earlier call would refuse a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // With "12x" end stops at the x and the text is refused. The range is checked on the long,
    // before the cast, so lo and hi must fit an int.
    if (errno || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseFactor(const std::string& s, double& out) {
    // The leading digit shuts out signs, spaces, ".5", "inf" and "nan", which strtod would read;
    // "2.5" and "1e2" pass.
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // Written this way round so that a NaN fails too.
    if (errno || *end != '\0' || !(v >= 1 && v <= 1000)) return false;
    out = v;
    return true;
}

std::string quoted(const std::string& v) { return "\"" + v + "\""; }

// The smallest room that allows a bingo in the city: the room allows a quarter of its
// cards in odd cities and a fifth in even ones, rounded down.
int smallestRoomWithABingo(int theme) {
    // Tries 1, 2, 3 and so on: a quarter first reaches a whole bingo at 4 cards, a fifth at 5.
    int cards = 1;
    while (Room::totalBingosFor(cards, theme) < 1) ++cards;
    return cards;
}

}  // namespace

std::optional<SimArguments> parseSimArguments(const std::vector<std::string>& args, std::string& error) {
    SimArguments a;
    SimOptions& o = a.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        std::string v;
        // Moves i on to the value, so the loop does not read it as an option next. Whatever
        // follows is taken: "--rounds --json" is refused as a bad number, not as a missing one.
        auto value = [&] {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Ends the walk at once: words after it go unread and the room check is skipped, but a bad
        // option before it has already failed.
        if (name == "--help" || name == "-h") {
            a.help = true;
            return a;
        }
        if (name == "--json") {
            a.json = true;
        } else if (name == "--rounds") {
            if (!value()) return std::nullopt;
            if (!parseWhole(v, 1, 100000000, o.rounds)) {
                error = "--rounds needs a whole number from 1 to 100000000, not " + quoted(v);
                return std::nullopt;
            }
        } else if (name == "--theme") {
            if (!value()) return std::nullopt;
            if (!parseWhole(v, 1, 10, o.theme)) {
                error = "--theme needs a city from 1 to 10, not " + quoted(v);
                return std::nullopt;
            }
        } else if (name == "--cards") {
            if (!value()) return std::nullopt;
            if (!parseWhole(v, 0, 4, o.cards)) {
                error = "--cards needs 0 to 4 cards, not " + quoted(v);
                return std::nullopt;
            }
        } else if (name == "--factor") {
            if (!value()) return std::nullopt;
            if (!parseFactor(v, o.factor)) {
                error = "--factor needs a bet factor from 1 to 1000, not " + quoted(v);
                return std::nullopt;
            }
        } else if (name == "--room-cards") {
            if (!value()) return std::nullopt;
            if (!parseWhole(v, 1, 100000, o.roomCards)) {
                error = "--room-cards needs a whole number of cards from 1 to 100000, not " + quoted(v);
                return std::nullopt;
            }
        } else if (name == "--seed") {
            if (!value()) return std::nullopt;
            a.seed = parseSeedOption(v, error);
            if (!a.seed) return std::nullopt;
        } else {
            error = "unknown option " + quoted(name);
            return std::nullopt;
        }
    }
    // The city may come after the room, so the room is judged once everything is read. A
    // room with a bingo is never smaller than the player's four cards, so it holds them too.
    if (o.roomCards > 0) {
        // A zero here means the option was not given, since the parser takes nothing below 1. A
        // room of 4 passes in city 1 but is refused in city 2, which needs 5.
        const int smallest = smallestRoomWithABingo(o.theme);
        if (o.roomCards < smallest) {
            error = "--room-cards " + std::to_string(o.roomCards) + " allows no bingo in city " +
                    std::to_string(o.theme) + " (" + (o.theme % 2 != 0 ? "a quarter" : "a fifth") +
                    " of the cards, rounded down); give at least " + std::to_string(smallest);
            return std::nullopt;
        }
    }
    return a;
}

std::string simUsage() {
    return "usage: pelora-sim [options]\n"
           "  --rounds N       rounds to play (default 1000)\n"
           "  --theme T        city 1..10 (default 1)\n"
           "  --cards K        the player's cards 0..4 (default 1); 0 measures the room alone\n"
           "  --factor F       bet factor (default 1)\n"
           "  --room-cards M   a room of exactly M cards instead of a random 30..200\n"
           "  --seed S         seed the game's random source\n"
           "  --json           print one JSON object instead of a table\n"
           "  --help           this text\n";
}

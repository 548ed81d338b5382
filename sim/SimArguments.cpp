#include "sim/SimArguments.h"

#include <cstdint>

#include "engine/core/CommandLine.h"
#include "round/Room.h"

namespace {

using eng::CommandOption;

const std::vector<CommandOption>& simOptionTable() {
    static const std::vector<CommandOption> table = {
        CommandOption::whole("--rounds", "N", "a whole number", 1, 100000000, "Rounds to play (default 1000)."),
        CommandOption::whole("--theme", "T", "a city", 1, 10, "The city (default 1)."),
        CommandOption::whole("--cards", "K", "a number of cards", 0, 4,
                             "The player's cards (default 1); 0 measures the room alone."),
        CommandOption::decimal("--factor", "F", "a bet factor", 1, 1000, "The bet factor (default 1)."),
        CommandOption::whole("--room-cards", "M", "a whole number of cards", 1, 100000,
                             "A room of exactly M cards instead of a random 30 to 200."),
        CommandOption::whole("--seed", "S", "a whole number", 0, UINT64_MAX, "Seed the game's random source."),
        CommandOption::flag("--json", "Print one JSON object instead of a table."),
        CommandOption::answer("--help", "Print this text and exit.", "-h"),
    };
    return table;
}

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
    eng::CommandLine line(simOptionTable());
    if (!line.parse(args, error)) return std::nullopt;
    a.help = line.has("--help");
    if (a.help) return a;
    a.json = line.has("--json");
    if (auto v = line.whole("--rounds")) o.rounds = static_cast<int>(*v);
    if (auto v = line.whole("--theme")) o.theme = static_cast<int>(*v);
    if (auto v = line.whole("--cards")) o.cards = static_cast<int>(*v);
    if (auto v = line.decimal("--factor")) o.factor = *v;
    if (auto v = line.whole("--room-cards")) o.roomCards = static_cast<int>(*v);
    a.seed = line.whole("--seed");
    // The city may come after the room, so the room is judged once everything is read. A
    // room with a bingo is never smaller than the player's four cards, so it holds them too.
    if (o.roomCards > 0) {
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

std::string simUsage() { return "usage: pelora-sim [options]\n" + eng::CommandLine(simOptionTable()).optionsText(); }

/*
 * Collects the figures of each round in one list per measure and turns the lists into statistics
 * on demand. Adding a round skips the figures it cannot supply, so the lists differ in length and
 * every row carries its own sample count. Formatting works out the spreads, then writes the same
 * rows either as JSON or as a table, through one printf-style helper that grows the string.
 */
#include "sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

struct Spread {
    double mean = 0, stddev = 0, min = 0, max = 0;
    size_t n = 0;
};

Spread spreadOf(const std::vector<double>& v) {
    Spread s;
    s.n = v.size();
    // Zeros with n at 0 stand for no samples; going on would divide by zero and dereference end()
    // below.
    if (v.empty()) return s;
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(v.size());
    double sq = 0;
    for (double x : v) sq += (x - s.mean) * (x - s.mean);
    // Divides by n, not n - 1: this is the deviation of the rounds played, not an estimate for a
    // larger population. 2 and 4 give a mean of 3 and a deviation of 1.
    s.stddev = std::sqrt(sq / static_cast<double>(v.size()));
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    s.min = *lo;
    s.max = *hi;
    return s;
}

__attribute__((format(printf, 2, 3))) void appendf(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The first vsnprintf, which only measures, uses up args, so the second needs a copy made
    // beforehand.
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        size_t at = out.size();
        // vsnprintf also writes a terminating zero, so the string gets one char of room for it and
        // drops it again afterwards.
        out.resize(at + static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data() + at, static_cast<size_t>(n) + 1, format, again);
        out.resize(at + static_cast<size_t>(n));
    }
    va_end(again);
}

}  // namespace

void SimReport::add(const RoundResult& r) {
    // A negative call count marks a round without a first bingo; it is counted apart so that it
    // does not pull the mean down.
    if (r.callsToFirstBingo >= 0) first_.push_back(r.callsToFirstBingo);
    else ++noBingoRounds_;
    // A round may add several positions or none, but at most one best: with 3 and 7, both go into
    // positions_ and 3 into best_.
    for (int p : r.positions) positions_.push_back(p);
    if (!r.positions.empty()) best_.push_back(*std::min_element(r.positions.begin(), r.positions.end()));
    allowed_.push_back(r.bingosAllowed);
    roomCards_.push_back(r.roomCards);
    calls_.push_back(r.calls);
    coins_.push_back(r.coins);
    cash_.push_back(r.cash);
    exp_.push_back(r.exp);
    price_.push_back(r.price);
    // The ratio is taken per round, so its mean is a mean of ratios, not total cash over total
    // price. Rounds without a price are left out rather than divided by zero.
    if (r.price > 0) cashPerPrice_.push_back(static_cast<double>(r.cash) / r.price);
}

std::string SimReport::format(bool json, double perSecond) const {
    const SimOptions& opt = options_;
    const char* firstName = opt.cards > 0 ? "calls_to_first_player_bingo" : "calls_to_first_room_bingo";
    struct Row {
        const char* name;
        Spread s;
    };
    std::vector<Row> rows = {{firstName, spreadOf(first_)},
                             {"finishing_position", spreadOf(positions_)},
                             {"best_position", spreadOf(best_)},
                             {"bingos_allowed", spreadOf(allowed_)},
                             {"room_cards", spreadOf(roomCards_)},
                             {"calls", spreadOf(calls_)},
                             {"coins", spreadOf(coins_)},
                             {"cash", spreadOf(cash_)},
                             {"exp", spreadOf(exp_)},
                             {"card_price_cash", spreadOf(price_)},
                             {"cash_per_price", spreadOf(cashPerPrice_)}};
    std::string out;
    if (json) {
        appendf(out, "{\"rounds\": %d, \"theme\": %d, \"cards\": %d, \"factor\": %g, \"room_cards_option\": %d,",
                opt.rounds, opt.theme, opt.cards, opt.factor, opt.roomCards);
        appendf(out, " \"rounds_without_first_bingo\": %d, \"rounds_per_second\": %.1f", noBingoRounds_, perSecond);
        for (const Row& r : rows)
            appendf(out, ", \"%s\": {\"n\": %zu, \"mean\": %.4f, \"stddev\": %.4f, \"min\": %g, \"max\": %g}", r.name,
                    r.s.n, r.s.mean, r.s.stddev, r.s.min, r.s.max);
        appendf(out, "}\n");
    } else {
        std::string room = opt.roomCards > 0 ? std::to_string(opt.roomCards) + " cards" : "30..200 cards";
        appendf(out, "%d rounds, theme %d, %d card(s) at factor %g, room %s\n", opt.rounds, opt.theme, opt.cards,
                opt.factor, room.c_str());
        appendf(out, "%-28s %8s %10s %10s %8s %8s\n", "per round", "samples", "mean", "stddev", "min", "max");
        for (const Row& r : rows)
            appendf(out, "%-28s %8zu %10.3f %10.3f %8g %8g\n", r.name, r.s.n, r.s.mean, r.s.stddev, r.s.min, r.s.max);
        appendf(out, "rounds without a first bingo: %d\n", noBingoRounds_);
        appendf(out, "rounds per second: %.0f\n", perSecond);
    }
    return out;
}

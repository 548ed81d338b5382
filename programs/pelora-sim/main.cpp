// pelora-sim: plays whole rounds headless and prints what they came to.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RoundSimulator.h"
#include "data/DataManager.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "platform/MemoryStoreInventory.h"
#include "platform/StoreInventory.h"

namespace {

const char* const kUsage =
    "usage: pelora-sim [options]\n"
    "  --rounds N       rounds to play (default 1000)\n"
    "  --theme T        city 1..10 (default 1)\n"
    "  --cards K        the player's cards 0..4 (default 1); 0 measures the room alone\n"
    "  --factor F       bet factor (default 1)\n"
    "  --room-cards M   a room of exactly M cards instead of a random 30..200\n"
    "  --seed S         seed the game's random source\n"
    "  --json           print one JSON object instead of a table\n"
    "  --help           this text\n";

int usage(int code) {
    std::fputs(kUsage, code == 0 ? stdout : stderr);
    return code;
}

struct Spread {
    double mean = 0, stddev = 0, min = 0, max = 0;
    size_t n = 0;
};

Spread spreadOf(const std::vector<double>& v) {
    Spread s;
    s.n = v.size();
    if (v.empty()) return s;
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(v.size());
    double sq = 0;
    for (double x : v) sq += (x - s.mean) * (x - s.mean);
    s.stddev = std::sqrt(sq / static_cast<double>(v.size()));
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    s.min = *lo;
    s.max = *hi;
    return s;
}

bool parseInt(const char* text, long lo, long hi, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// A private data folder for the simulated player's record, removed at exit.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelora-sim-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    SimOptions opt;
    bool json = false;
    bool seeded = false;
    uint64_t seed = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") return usage(0);
        if (a == "--json") {
            json = true;
        } else if (a == "--rounds") {
            if (!value(v) || !parseInt(v, 1, 100000000, opt.rounds)) return usage(2);
        } else if (a == "--theme") {
            if (!value(v) || !parseInt(v, 1, 10, opt.theme)) return usage(2);
        } else if (a == "--cards") {
            if (!value(v) || !parseInt(v, 0, 4, opt.cards)) return usage(2);
        } else if (a == "--room-cards") {
            if (!value(v) || !parseInt(v, 1, 100000, opt.roomCards)) return usage(2);
        } else if (a == "--factor") {
            char* end = nullptr;
            if (!value(v)) return usage(2);
            opt.factor = std::strtod(v, &end);
            if (!v[0] || *end || !(opt.factor >= 1) || opt.factor > 1000) return usage(2);
        } else if (a == "--seed") {
            char* end = nullptr;
            if (!value(v)) return usage(2);
            seed = std::strtoull(v, &end, 10);
            if (!v[0] || *end) return usage(2);
            seeded = true;
        } else {
            std::fprintf(stderr, "pelora-sim: unknown option %s\n", a.c_str());
            return usage(2);
        }
    }
    if (opt.roomCards > 0 && opt.roomCards < opt.cards) {
        std::fprintf(stderr, "pelora-sim: --room-cards must hold the player's %d cards\n", opt.cards);
        return 2;
    }

    TempDataDir dataDir;
    if (dataDir.path().empty()) {
        std::fprintf(stderr, "pelora-sim: cannot make a temporary data folder\n");
        return 1;
    }
    eng::FileUtils::getInstance().setWritablePath(dataDir.path());
    StoreInventory::setInstance(std::make_unique<MemoryStoreInventory>());
    if (seeded) eng::seedRandom(seed);

    auto* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    GameTheme* theme = DataManager::sharedDataManager()->getMyData()->getThemeByIndex(opt.theme);
    if (!theme) {
        std::fprintf(stderr, "pelora-sim: the player record has no city %d\n", opt.theme);
        return 1;
    }
    theme->unLockTheme();  // so that collection cells add their pieces as they would in play

    RoundSimulator sim(opt, theme, scene);
    std::vector<double> first, positions, best, allowed, roomCards, calls, coins, cash, exp, price, cashPerPrice;
    int noBingoRounds = 0;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < opt.rounds; ++r) {
        RoundResult res = sim.playRound();
        if (res.callsToFirstBingo >= 0) first.push_back(res.callsToFirstBingo);
        else ++noBingoRounds;
        for (int p : res.positions) positions.push_back(p);
        if (!res.positions.empty()) best.push_back(*std::min_element(res.positions.begin(), res.positions.end()));
        allowed.push_back(res.bingosAllowed);
        roomCards.push_back(res.roomCards);
        calls.push_back(res.calls);
        coins.push_back(res.coins);
        cash.push_back(res.cash);
        exp.push_back(res.exp);
        price.push_back(res.price);
        if (res.price > 0) cashPerPrice.push_back(static_cast<double>(res.cash) / res.price);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double perSecond = seconds > 0 ? opt.rounds / seconds : 0;
    director->reset();

    const char* firstName = opt.cards > 0 ? "calls_to_first_player_bingo" : "calls_to_first_room_bingo";
    struct Row {
        const char* name;
        Spread s;
    };
    std::vector<Row> rows = {{firstName, spreadOf(first)},
                             {"finishing_position", spreadOf(positions)},
                             {"best_position", spreadOf(best)},
                             {"bingos_allowed", spreadOf(allowed)},
                             {"room_cards", spreadOf(roomCards)},
                             {"calls", spreadOf(calls)},
                             {"coins", spreadOf(coins)},
                             {"cash", spreadOf(cash)},
                             {"exp", spreadOf(exp)},
                             {"card_price_cash", spreadOf(price)},
                             {"cash_per_price", spreadOf(cashPerPrice)}};
    if (json) {
        std::printf("{\"rounds\": %d, \"theme\": %d, \"cards\": %d, \"factor\": %g, \"room_cards_option\": %d,",
                    opt.rounds, opt.theme, opt.cards, opt.factor, opt.roomCards);
        std::printf(" \"rounds_without_first_bingo\": %d, \"rounds_per_second\": %.1f", noBingoRounds, perSecond);
        for (const Row& r : rows)
            std::printf(", \"%s\": {\"n\": %zu, \"mean\": %.4f, \"stddev\": %.4f, \"min\": %g, \"max\": %g}", r.name,
                        r.s.n, r.s.mean, r.s.stddev, r.s.min, r.s.max);
        std::printf("}\n");
    } else {
        std::printf("%d rounds, theme %d, %d card(s) at factor %g, room %s\n", opt.rounds, opt.theme, opt.cards,
                    opt.factor, opt.roomCards > 0 ? (std::to_string(opt.roomCards) + " cards").c_str() : "30..200 cards");
        std::printf("%-28s %8s %10s %10s %8s %8s\n", "per round", "samples", "mean", "stddev", "min", "max");
        for (const Row& r : rows)
            std::printf("%-28s %8zu %10.3f %10.3f %8g %8g\n", r.name, r.s.n, r.s.mean, r.s.stddev, r.s.min, r.s.max);
        std::printf("rounds without a first bingo: %d\n", noBingoRounds);
        std::printf("rounds per second: %.0f\n", perSecond);
    }
    return 0;
}

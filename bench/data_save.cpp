// Saving and loading a full player record. Prints each against its budget: a save without
// fsync should take under 1 ms and a load under 2 ms; fsync is the disk's cost on top. Then a
// claim's pay (both balances and the record in one commit) as the main thread feels it: with
// the background writer at most 0.5 ms of CPU and 2 ms of wall time, and without it.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/PlayerCommit.h"
#include "data/PowerUpConfig.h"
#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"

namespace {

// A record with every city, piece, achievement and power-up in use.
eng::RefPtr<GameData> fullRecord() {
    eng::RefPtr<GameData> d = GameData::create();
    d->setupDefaultWorld();
    d->setUserName("A long enough player name");
    d->setCurLevel(150);
    d->addExp(1234567);
    // Cities count from 1. The remainders vary the values: stars run 1 to 5, drop to 0 at city 6,
    // then run 1 to 4, while collect levels are 0 at cities 5 and 10.
    for (int i = 1; i <= 10; ++i) {
        GameTheme* t = d->getThemeByIndex(i);
        t->unLockTheme();
        t->setStarCount(i % 6);
        t->setCurCollectLevel(i % 5);
        t->setCollectsArr(std::vector<int>(12, i));
    }
    int v = 1;
    // v grows before each call, so the achievements receive 38, 75, 112 and so on.
    for (const auto& entry : d->getMyAchieve()->getMyAchieveDict()) entry.second->getANewValue(v += 37);
    // Keys are read from entry 1 up to and including kPowerUpCount, and three of each are added.
    for (int k = 1; k <= kPowerUpCount; ++k) {
        for (int n = 0; n < 3; ++n) d->addAPUByKey(PowerUpConfig[k].key);
    }
    return d;
}

// Points the game's writable path at a temporary folder named by process id, so saves stay away
// from a real player record and two runs at once do not collide. It also silences the log, and
// removes the folder when it goes out of scope.
struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() / ("pelora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        eng::FileUtils::getInstance().setWritablePath(path.string());
        eng::setLogSink([](const std::string&) {});
    }
    ~Folder() {
        // With an error code remove_all reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_SaveNoFsync(benchmark::State& state) {
    // Built outside the loop, so the timing covers the save and not the making of the record.
    eng::RefPtr<GameData> d = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::saveData2File(d, false));
}
BENCHMARK(BM_SaveNoFsync)->Unit(benchmark::kMicrosecond);

void BM_SaveFsync(benchmark::State& state) {
    eng::RefPtr<GameData> d = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::saveData2File(d, true));
}
// The count is fixed at 50, so the library does not pick its own number of disk syncs.
BENCHMARK(BM_SaveFsync)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_Load(benchmark::State& state) {
    // The load needs a file to read, so one is saved before timing starts.
    GameData::saveData2File(fullRecord(), false);
    for (auto _ : state) {
        eng::RefPtr<GameData> d = GameData::newGameDataFromFile();
        benchmark::DoNotOptimize(d.get());
        // Dropping the reference and draining the pool on each turn keeps loaded records from
        // piling up. Both steps are inside the timed loop, so their cost is part of the load
        // figure.
        d.reset();
        eng::ReleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// Sorts the times and takes the one at runs / 2, so a few slow runs hardly move the result. With
// 200 runs that is index 100, the upper of the two middle values. runs must be at least 1, since
// an empty list has no element to return.
double medianMicros(int runs, const std::function<void()>& f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Counts CPU time of the calling thread alone, so neither work done on another thread nor time
// spent waiting shows up. Seconds and nanoseconds are joined as microseconds: 2 s and 500,000 ns
// give 2,000,500.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Cost {
    double wall;
    double cpu;
};

// The worst of a few claims, each after the disk is quiet again, as claims come seconds apart.
Cost claimCost(int runs) {
    DataManager* manager = DataManager::sharedDataManager();
    Cost worst{0, 0};
    for (int i = 0; i < runs; ++i) {
        eng::BackgroundWriter::flush();
        const auto start = std::chrono::steady_clock::now();
        const double cpu = threadCpuMicros();
        {
            // The inner block ends the commit before the clocks are read, so whatever its
            // destructor does counts towards the claim.
            PlayerCommit commit;
            manager->getMyInfo()->addCash(1);
            manager->getMyInfo()->addCoin(40);
            manager->saveDatas();
        }
        // The two maxima are kept apart, so the worst CPU and the worst wall time may come from
        // different claims.
        worst.cpu = std::max(worst.cpu, threadCpuMicros() - cpu);
        worst.wall = std::max(
            worst.wall, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // The last claim's write is finished here, outside the timing, so it cannot spill into what
    // the caller measures next.
    eng::BackgroundWriter::flush();
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything that saves, because it sets the path the records are written to. As a
    // local of main it is destroyed after all the measuring.
    Folder folder;
    benchsupport::initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    eng::RefPtr<GameData> d = fullRecord();
    // These figures are measured separately from the benchmarks above, as medians that can be set
    // against the budgets.
    const double save = medianMicros(200, [&] { GameData::saveData2File(d, false); });
    const double saveSync = medianMicros(20, [&] { GameData::saveData2File(d, true); });
    const double load = medianMicros(200, [] {
        eng::RefPtr<GameData> loaded = GameData::newGameDataFromFile();
        loaded.reset();
        eng::ReleasePool::getInstance().drain();
    });
    std::printf("save without fsync: %8.1f us  (budget 1000 us, ratio %.2f)\n", save, save / 1000.0);
    std::printf("save with fsync:    %8.1f us  (%.1f x the save without)\n", saveSync, saveSync / save);
    std::printf("load:               %8.1f us  (budget 2000 us, ratio %.2f)\n", load, load / 2000.0);

    // claimCost pays into the manager's own record, so one has to be set before the first claim.
    DataManager::sharedDataManager()->setMyData(d.get());
    const Cost onTheThread = claimCost(20);
    // The order makes the comparison: the first claims run before the writer starts, the second
    // set between start and stop.
    eng::BackgroundWriter::start();
    const Cost inTheBackground = claimCost(20);
    eng::BackgroundWriter::stop();
    std::printf("a claim's commit, worst of 20, written on the main thread: %8.1f us wall, %6.1f us CPU\n",
                onTheThread.wall, onTheThread.cpu);
    std::printf(
        "the same with the background writer:  %8.1f us wall (budget 2000, ratio %.2f), %6.1f us CPU "
        "(budget 500, ratio %.2f)\n",
        inTheBackground.wall, inTheBackground.wall / 2000.0, inTheBackground.cpu, inTheBackground.cpu / 500.0);
    eng::ReleasePool::getInstance().drain();
    return 0;
}

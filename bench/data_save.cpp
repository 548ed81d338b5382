// Saving and loading a full player record. Prints each against its budget: a save without
// fsync should take under 1 ms and a load under 2 ms; fsync is the disk's cost on top.
#include <benchmark/benchmark.h>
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
#include "data/PowerUpConfig.h"
#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"
#include "engine/io/FileUtils.h"

namespace {

// A record with every city, piece, achievement and power-up in use.
eng::RefPtr<GameData> fullRecord() {
    eng::RefPtr<GameData> d = GameData::create();
    d->setupDefaultWorld();
    d->setUserName("A long enough player name");
    d->setCurLevel(150);
    d->addExp(1234567);
    for (int i = 1; i <= 10; ++i) {
        GameTheme* t = d->getThemeByIndex(i);
        t->unLockTheme();
        t->setStarCount(i % 6);
        t->setCurCollectLevel(i % 5);
        t->setCollectsArr(std::vector<int>(12, i));
    }
    int v = 1;
    for (const auto& entry : d->getMyAchieve()->getMyAchieveDict()) entry.second->getANewValue(v += 37);
    for (int k = 1; k <= kPowerUpCount; ++k) {
        for (int n = 0; n < 3; ++n) d->addAPUByKey(PowerUpConfig[k].key);
    }
    return d;
}

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() / ("pelora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        eng::FileUtils::getInstance().setWritablePath(path.string());
        eng::setLogSink([](const std::string&) {});
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_SaveNoFsync(benchmark::State& state) {
    eng::RefPtr<GameData> d = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::saveData2File(d, false));
}
BENCHMARK(BM_SaveNoFsync)->Unit(benchmark::kMicrosecond);

void BM_SaveFsync(benchmark::State& state) {
    eng::RefPtr<GameData> d = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(GameData::saveData2File(d, true));
}
BENCHMARK(BM_SaveFsync)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_Load(benchmark::State& state) {
    GameData::saveData2File(fullRecord(), false);
    for (auto _ : state) {
        eng::RefPtr<GameData> d = GameData::newGameDataFromFile();
        benchmark::DoNotOptimize(d.get());
        d.reset();
        eng::ReleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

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

}  // namespace

int main(int argc, char** argv) {
    Folder folder;
    benchsupport::initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    eng::RefPtr<GameData> d = fullRecord();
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
    eng::ReleasePool::getInstance().drain();
    return 0;
}

// Launch to the first drawn frame of the home scene, headless and inside this process (the
// process, its libraries and SDL are already up; bench_app_launch times whole processes).
// First: the first launch in the process on a fresh install (no save). Later: launches of a
// returning player (a save on disk, the files in the system's cache; the game's own
// caches still emptied). Also the home scene alone with its pictures loaded, as a return
// from a round builds it. Prints each against the 150 ms target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/ResManager.h"
#include "bench/support/BenchMain.h"
#include "data/DataManager.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "home/UIHomeLayer.h"

namespace {

constexpr double kTargetMs = 150;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

eng::HeadlessApplication* g_app = nullptr;

// Everything a launch keeps in memory goes, as when the process ends.
void endProcess() { eng::ResetRegistry::resetAll(); }

double launchToHomeFrame() {
    auto t0 = Clock::now();
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    g_app->stepFrame();
    double total = ms(Clock::now() - t0);
    if (!UIHomeLayer::currentHomeLayerPointer) std::fprintf(stderr, "the first frame is not the home scene\n");
    return total;
}

void BM_WarmLaunchToHomeFrame(benchmark::State& state) {
    for (auto _ : state) {
        endProcess();
        state.SetIterationTime(launchToHomeFrame() / 1000.0);
    }
}
BENCHMARK(BM_WarmLaunchToHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Only the home scene: the pictures are loaded, the record is in memory.
void BM_HomeSceneToFrame(benchmark::State& state) {
    endProcess();
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    g_app->stepFrame();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        auto t0 = Clock::now();
        director->replaceScene(UIHomeLayer::scene(0));
        g_app->stepFrame();
        state.SetIterationTime(ms(Clock::now() - t0) / 1000.0);
    }
}
BENCHMARK(BM_HomeSceneToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    auto dir = std::filesystem::temp_directory_path() / ("pelora-bench-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::FileUtils::getInstance().setWritablePath(dir.string() + "/");
    eng::FileUtils::getInstance().setCachePath(dir.string() + "/cache/");
    eng::HeadlessApplication app;
    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    g_app = &app;
    const double cold = launchToHomeFrame();
    // The first start names the player and saves, so later launches read a record.
    DataManager::sharedDataManager()->saveDatas();
    endProcess();
    double warm = 0;
    for (int i = 0; i < 5; ++i) {
        endProcess();
        const double t = launchToHomeFrame();
        warm = i == 0 || t < warm ? t : warm;
    }
    benchsupport::initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf(
        "launch to the home scene's first frame in this process: first %.1f ms, later (best of 5) %.1f ms; "
        "ratio first / target %.2f, later / target %.2f (target %.0f ms)\n",
        cold, warm, cold / kTargetMs, warm / kTargetMs, kTargetMs);
    benchmark::Shutdown();
    endProcess();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}

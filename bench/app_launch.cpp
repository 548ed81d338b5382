// The game's real start, headless: the launch sequence (data files, sheets, settings, the
// player record, the first scene) to the first drawn frame. Prints the cold start and the
// share spent loading the launch sheets, against the 300 ms aim.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "app/ResManager.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr double kAimMs = 300;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Forgets everything a launch caches, so each launch starts as a new process would.
void forgetLaunch() { eng::ResetRegistry::resetAll(); }

struct Launch {
    double totalMs = 0;
    double sheetsMs = 0;
};

Launch launchOnce(eng::HeadlessApplication& app, const std::string& dataDir) {
    Launch l;
    auto t0 = Clock::now();
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    app.stepFrame();
    l.totalMs = ms(Clock::now() - t0);
    // The sheets alone, loaded again the same way.
    forgetLaunch();
    auto t1 = Clock::now();
    ResManager::sharedResManager()->loadGlobalResources();
    l.sheetsMs = ms(Clock::now() - t1);
    forgetLaunch();
    return l;
}

std::string g_dataDir;
eng::HeadlessApplication* g_app = nullptr;

void BM_LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Launch l = launchOnce(*g_app, g_dataDir);
        state.SetIterationTime(l.totalMs / 1000.0);
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    auto dir = std::filesystem::temp_directory_path() / ("pelora-bench-launch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    g_dataDir = dir.string();
    eng::FileUtils::getInstance().setWritablePath(g_dataDir);
    eng::FileUtils::getInstance().setCachePath(g_dataDir + "/cache");
    eng::HeadlessApplication app;
    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    g_app = &app;
    Launch cold = launchOnce(app, g_dataDir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("launch to first frame: cold %.1f ms (%.1f ms of it the nine launch sheets); ratio cold / aim %.2f "
                "(aim %.0f ms)\n",
                cold.totalMs, cold.sheetsMs, cold.totalMs / kAimMs, kAimMs);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}

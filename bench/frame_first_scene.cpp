// A steady headless frame of the game's first scene, launched the way the game launches
// (events, updates, actions, drawing into the software renderer). Prints the frame time
// against the aim of 30 times real time (0.56 ms, so a minute of simulated play runs in
// two seconds), and the
// same frame drawn as before the blending shortcuts: every solid rectangle as two
// triangles and every picture blended, opaque or not. The two sides run in turn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace {

constexpr double kAimMs = 1000.0 / 60 / 30;

eng::HeadlessApplication* g_app = nullptr;

void frames(benchmark::State& state, bool shortcuts) {
    eng::Renderer* r = g_app->getRenderer();
    r->setRectFillsEnabled(shortcuts);
    r->setOpaqueCopiesEnabled(shortcuts);
    for (auto _ : state) g_app->stepFrame();
    state.counters["drawCalls"] = r->getDrawCalls();
    state.counters["rectFills"] = r->getRectFillCount();
    state.counters["opaqueCopies"] = r->getOpaqueCopyCount();
    r->setRectFillsEnabled(true);
    r->setOpaqueCopiesEnabled(true);
}
void BM_FirstSceneFrame(benchmark::State& state) { frames(state, true); }
void BM_FirstSceneFrameAllBlended(benchmark::State& state) { frames(state, false); }

}  // namespace

int main(int argc, char** argv) {
    eng::setLogSink([](const std::string&) {});
    auto dir = std::filesystem::temp_directory_path() / ("pelora-bench-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::FileUtils::getInstance().setWritablePath(dir.string());
    eng::FileUtils::getInstance().setCachePath((dir / "cache").string());
    eng::HeadlessApplication app;
    std::string error;
    if (!app.open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    g_app = &app;
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    // Past the entrance animations, into the steady state.
    app.runFor(3.0);

    benchsupport::initialize(&argc, argv);
    bench::registerInterleaved(
        {{"BM_FirstSceneFrame", BM_FirstSceneFrame}, {"BM_FirstSceneFrameAllBlended", BM_FirstSceneFrameAllBlended}}, 5,
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); });
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double fillsUs = reporter.time("BM_FirstSceneFrame"), quadsUs = reporter.time("BM_FirstSceneFrameAllBlended");
    if (fillsUs > 0) {
        std::printf(
            "steady frame of the first scene: %.3f ms; ratio frame / aim %.2f (aim <= %.3f ms, 30x real time)\n",
            fillsUs / 1000, fillsUs / 1000 / kAimMs, kAimMs);
    }
    if (fillsUs > 0 && quadsUs > 0) {
        std::printf("the same frame all blended, rectangles as quads: %.3f ms; that / this %.2f\n", quadsUs / 1000,
                    quadsUs / fillsUs);
    }
    benchmark::Shutdown();
    g_app = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}

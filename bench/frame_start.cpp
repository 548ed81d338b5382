// Time from a headless start (software renderer made, director set up) to the first drawn
// frame of a small scene: a colour layer, an image from resources and 50 sprites. Prints the
// first start in this process (with SDL_image's first load, but the process, its libraries
// and SDL already up: not a cold start) and the mean of the later ones against the 300 ms
// aim.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/support/BenchMain.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace eng;

namespace {

constexpr double kAimMs = 300;

// Start to first frame; answers milliseconds.
double startOnce() {
    auto t0 = std::chrono::steady_clock::now();
    auto app = std::make_unique<HeadlessApplication>();
    std::string error;
    if (!app->open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(568, 320, ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({20, 40, 80, 255}));
    Texture* picture = TextureCache::getInstance().addImage("BadBingoFont.png");
    if (!picture) {
        std::vector<uint8_t> px(64 * 64 * 4, 200);
        picture = Texture::createWithPixels(px.data(), 64, 64);
    }
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::createWithTexture(picture);
        s->setPosition(static_cast<float>(20 + (i % 10) * 50), static_cast<float>(40 + (i / 10) * 50));
        scene->addChild(s);
    }
    d->runWithScene(scene);
    app->stepFrame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    d->reset();
    TextureCache::getInstance().removeAllTextures();
    ReleasePool::getInstance().drain();
    app.reset();
    return ms;
}

double g_coldMs = 0;

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(startOnce() / 1000.0);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

class AimReporter : public benchmark::ConsoleReporter {
public:
    AimReporter() : ConsoleReporter(benchsupport::consoleOptions()) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) warmMs = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double warmMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
    g_coldMs = startOnce();
    benchsupport::initialize(&argc, argv);
    AimReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "start to first frame in this process: first %.1f ms, later %.1f ms; ratio first / aim %.3f "
        "(aim %.0f ms)\n",
        g_coldMs, reporter.warmMs, g_coldMs / kAimMs, kAimMs);
    benchmark::Shutdown();
    return 0;
}

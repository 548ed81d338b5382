// A HUD and four cards' worth of bitmap-font labels (200) whose texts change every frame:
// the engine's cost of laying them out again and handing their glyphs to the renderer, per
// frame, against the 16.7 ms frame of a 60 Hz display. The device's own rasterising is
// timed apart (here SDL's software renderer, far slower than a GPU), and plain SDL copies
// of as many glyph rectangles are the baseline of that part.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "bench/support/HeadlessTarget.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/text/LabelBMFont.h"

namespace {

constexpr int kLabels = 200;
using bench::kFrameMs;

// The base constructor runs first, so the labels are created with the renderer already in place. A
// label that fails to load ends the loop and leaves the vector short, which the first benchmark
// checks.
struct World : bench::HeadlessTarget {
    std::vector<eng::LabelBMFont*> labels;
    World() {
        for (int i = 0; i < kLabels; ++i) {
            eng::LabelBMFont* l = eng::LabelBMFont::create("0", "fonts/AardvarkBold.fnt");
            if (!l) break;
            l->retain();
            // Ten labels to a row: label 37 is column 7 of row 3, at x = 370, y = 62.
            l->setPosition(20.0f + static_cast<float>(i % 10) * 50, 20.0f + static_cast<float>(i / 10) * 14);
            l->setScale(0.5f);
            labels.push_back(l);
        }
        eng::ReleasePool::getInstance().drain();
    }
};

// Built on the first call, ahead of the timed loop, then shared by both benchmarks and kept until
// the process ends.
World& world() {
    static World* w = new World();
    return *w;
}

// Google Benchmark may call a benchmark several times while it settles the iteration count; each
// call overwrites these, so main prints the last one. They stay 0 for a benchmark that was
// filtered out.
double gLabelsMs = 0, gDeviceMs = 0, gSdlMs = 0, gAllocations = 0;
size_t gGlyphs = 0;

void BM_LabelsChangeEveryFrame(benchmark::State& state) {
    World& w = world();
    if (w.labels.size() != kLabels) {
        state.SkipWithError("fonts/AardvarkBold.fnt did not load");
        return;
    }
    char buf[32];
    int frame = 0;
    const eng::AffineTransform root = eng::Director::getInstance()->getRootTransform();
    using bench::Clock;
    Clock::duration engine{}, device{};
    int64_t frames = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // Ahead of t0, so its cost enters neither the engine sum nor the device sum.
        w.renderer->beginFrame();
        auto t0 = Clock::now();
        gGlyphs = 0;
        for (int i = 0; i < kLabels; ++i) {
            // Each number moves on by 37 a frame, so no label gets the same text twice in a row:
            // label 2 shows 2026, then 2063.
            std::snprintf(buf, sizeof buf, "%d", (frame * 37 + i * 1013) % 100000);
            w.labels[static_cast<size_t>(i)]->setString(buf);
            w.labels[static_cast<size_t>(i)]->visit(*w.renderer, root);
            gGlyphs += w.labels[static_cast<size_t>(i)]->getGlyphs().size();
        }
        // One reading ends the engine's share and starts the device's, so no time falls between
        // them.
        auto t1 = Clock::now();
        w.renderer->endFrame();
        device += Clock::now() - t1;
        engine += t1 - t0;
        ++frame;
        ++frames;
    }
    gAllocations = static_cast<double>(allocations.count()) / static_cast<double>(frames);
    gLabelsMs = bench::milliseconds(engine) / static_cast<double>(frames);
    gDeviceMs = bench::milliseconds(device) / static_cast<double>(frames);
}
// Registered first, and so run first: the SDL baseline copies as many glyphs as gGlyphs holds from
// this run's last frame.
BENCHMARK(BM_LabelsChangeEveryFrame)->Unit(benchmark::kMicrosecond);

// The same number of glyph-sized copies from the font page with bare SDL calls.
void BM_PlainSdlCopies(benchmark::State& state) {
    World& w = world();
    if (w.labels.empty()) return;
    SDL_Texture* page = w.labels[0]->getConfiguration()->getPage(0)->getDeviceTexture();
    const size_t glyphs = gGlyphs ? gGlyphs : kLabels * 4;
    auto start = bench::Clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(w.device, 0, 0, 0, 255);
        SDL_RenderClear(w.device);
        for (size_t i = 0; i < glyphs; ++i) {
            // A 20 x 30 source drawn at 10 x 15 matches the labels' scale of 0.5. Glyph 50 reads
            // from x = 40 and lands at x = 0, y = 16, the start of the second row.
            SDL_Rect src{static_cast<int>(i % 16) * 20, 0, 20, 30};
            SDL_Rect dst{static_cast<int>(i % 50) * 20, static_cast<int>(i / 50) * 16, 10, 15};
            SDL_RenderCopy(w.device, page, &src, &dst);
        }
        // SDL may queue the copies; the flush makes it carry them out inside the timed interval.
        SDL_RenderFlush(w.device);
        ++frames;
    }
    gSdlMs = bench::milliseconds(bench::Clock::now() - start) / static_cast<double>(frames);
}
BENCHMARK(BM_PlainSdlCopies)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::setLogSink([](const std::string&) {});
    benchsupport::initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf(
        "\n%d labels changing every frame (%zu glyphs), layout and batching: %.3f ms per frame = %.1f%% of "
        "the %.1f ms frame\n",
        kLabels, gGlyphs, gLabelsMs, 100.0 * gLabelsMs / kFrameMs, kFrameMs);
    std::printf("allocations per frame while the texts change: %.2f\n", gAllocations);
    std::printf("the device rasterising those glyphs: %.3f ms per frame = %.1f%% of the frame\n", gDeviceMs,
                100.0 * gDeviceMs / kFrameMs);
    // Zero means the baseline did not run, and the ratio would divide by it.
    if (gSdlMs > 0) {
        std::printf("plain SDL copies of as many glyphs: %.3f ms; batched device draw / plain SDL = %.2f\n", gSdlMs,
                    gDeviceMs / gSdlMs);
    }
    benchmark::Shutdown();
    return 0;
}

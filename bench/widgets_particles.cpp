// 2,000 live particles (ten effects of 200) simulated and handed to the renderer every
// frame, against the 16.7 ms frame of a 60 Hz display. The device's rasterising is timed
// apart (SDL's software renderer here, far slower than a GPU), and the simulation alone
// shows where the engine's share goes.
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
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kSystems = 10;
constexpr int kPerSystem = 200;
using bench::kFrameMs;

struct World : bench::HeadlessTarget {
    std::vector<eng::ParticleSystem*> systems;
    World() {
        eng::ParticleConfig c;
        // At 1000 particles a second the 200 places fill in 0.2 s, and a life of 4 s outlasts the
        // half second of warm-up, so measuring starts with full systems.
        c.maxParticles = kPerSystem;
        c.life = 4;
        c.emissionRate = 1000;
        c.speed = 40;
        c.angleVariance = 180;
        c.gravity = {0, -10};
        c.radialAccel = 5;
        c.tangentialAccel = 3;
        c.startSize = 6;
        c.endSize = 2;
        c.startSpinVariance = 90;
        c.endSpinVariance = 360;
        for (int i = 0; i < kSystems; ++i) {
            eng::ParticleSystem* p = eng::ParticleSystem::createWithConfig(c);
            // Taken before the release pool is drained below, since the vector holds bare
            // pointers.
            p->retain();
            p->setPosition(50.0f + 50.0f * static_cast<float>(i), 160);
            // Fill the pool before measuring.
            for (int f = 0; f < 30; ++f) p->update(1.0f / 60);
            systems.push_back(p);
        }
        eng::ReleasePool::getInstance().drain();
    }
    int live() const {
        int n = 0;
        for (auto* s : systems) n += s->getParticleCount();
        return n;
    }
};

// Both benchmarks get the same systems, so the second goes on from the state the first left.
World& world() {
    static World* w = new World();
    return *w;
}

// Written after each timed loop and read by main; a repeated call overwrites the earlier figures,
// and a benchmark that is filtered out leaves its own at 0.
double gFrameMs = 0, gDeviceMs = 0, gSimMs = 0, gAllocations = 0;
int gLive = 0;

void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
    World& w = world();
    const eng::AffineTransform root = eng::Director::getInstance()->getRootTransform();
    using bench::Clock;
    Clock::duration engine{}, device{};
    int64_t frames = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // Outside both sums, though Google Benchmark's own time per iteration includes it.
        w.renderer->beginFrame();
        auto t0 = Clock::now();
        for (auto* s : w.systems) {
            // A fixed step, whatever time really passed, keeps the simulated work per frame
            // independent of the machine's speed.
            s->update(1.0f / 60);
            s->visit(*w.renderer, root);
        }
        // The engine's share ends and the device's begins at this one reading, so the two sums
        // neither overlap nor leave a gap.
        auto t1 = Clock::now();
        w.renderer->endFrame();
        device += Clock::now() - t1;
        engine += t1 - t0;
        ++frames;
    }
    gAllocations = static_cast<double>(allocations.count()) / static_cast<double>(frames);
    gFrameMs = bench::milliseconds(engine) / static_cast<double>(frames);
    gDeviceMs = bench::milliseconds(device) / static_cast<double>(frames);
    // Counted once after the loop, outside the timing, so it shows the state after the last frame.
    gLive = w.live();
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// Leaves out visit and the renderer, so gFrameMs less gSimMs is roughly the cost of handing the
// particles over: 0.30 ms against 0.20 ms would leave 0.10 ms.
void BM_ParticlesUpdateOnly(benchmark::State& state) {
    World& w = world();
    auto start = bench::Clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        for (auto* s : w.systems) s->update(1.0f / 60);
        ++frames;
    }
    gSimMs = bench::milliseconds(bench::Clock::now() - start) / static_cast<double>(frames);
}
BENCHMARK(BM_ParticlesUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Discards the engine's log lines, and is set before a benchmark first builds the world, so
    // that they do not mix with the report.
    eng::setLogSink([](const std::string&) {});
    benchsupport::initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%d live particles, simulated and batched: %.3f ms per frame = %.1f%% of the %.1f ms frame\n", gLive,
                gFrameMs, 100.0 * gFrameMs / kFrameMs, kFrameMs);
    std::printf("allocations per frame with the effects running: %.2f\n", gAllocations);
    std::printf("the device rasterising them: %.3f ms per frame = %.1f%% of the frame\n", gDeviceMs,
                100.0 * gDeviceMs / kFrameMs);
    std::printf("simulation alone: %.3f ms per frame = %.1f%% of the frame\n", gSimMs, 100.0 * gSimMs / kFrameMs);
    benchmark::Shutdown();
    return 0;
}

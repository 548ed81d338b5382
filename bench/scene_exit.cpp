// What leaving a scene costs: the running scene of N nodes is replaced by an empty one and
// the frame runs (exit, cleanup, the release pool freeing the old tree). The nodes are a
// busy screen's: groups under touch-enabled layers, half of them running a repeat-forever
// action, a quarter updated every frame and a quarter on an interval schedule. Prints the
// time at 1,000, 2,000, 4,000 and 16,000 nodes, the cost per node of 16,000 against 1,000
// (1.00 = linear) and 2,000 nodes against the 1 ms aim.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scene.h"

namespace {

constexpr double kAimMs = 1.0;
constexpr int kAimNodes = 2000;
constexpr int kGroup = 10;  // nodes under each layer, the layer included

class Busy : public eng::Node {
public:
    static Busy* create() {
        auto* n = new Busy();
        return finishCreate(n, n->init());
    }
    void update(float dt) override { t_ += dt; }
    void tick(float dt) { t_ -= dt; }

private:
    float t_ = 0;
};

eng::Scene* buildScene(int nodes) {
    using namespace eng;
    Scene* scene = Scene::create();
    Layer* layer = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % kGroup == 0) {
            layer = Layer::create();
            layer->setTouchEnabled(true);
            scene->addChild(layer);
            continue;
        }
        Busy* n = Busy::create();
        layer->addChild(n);
        if (i % 2 == 0) {
            n->runAction(
                RepeatForever::create(Sequence::create({MoveBy::create(1, {10, 0}), MoveBy::create(1, {-10, 0})})));
        }
        if (i % 4 == 1) n->scheduleUpdate();
        if (i % 4 == 3) n->schedule(static_cast<SEL_SCHEDULE>(&Busy::tick), 0.5f, kRepeatForever, 0);
    }
    return scene;
}

std::map<int, double> g_ms;

void BM_LeaveScene(benchmark::State& state) {
    using namespace eng;
    const int nodes = static_cast<int>(state.range(0));
    Director* d = Director::getInstance();
    for (auto _ : state) {
        d->reset();
        d->runWithScene(buildScene(nodes));
        d->step(1.0f / 60);  // entered and stepped once
        Scene* empty = Scene::create();
        auto t0 = bench::Clock::now();
        d->replaceScene(empty);
        d->step(1.0f / 60);
        state.SetIterationTime(std::chrono::duration<double>(bench::Clock::now() - t0).count());
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_LeaveScene)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(benchsupport::consoleOptions()) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration)
                g_ms[static_cast<int>(r.counters.at("nodes"))] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [n, ms] : g_ms)
        std::printf("leave a scene of %5d nodes: %8.3f ms, %.3f us per node\n", n, ms, ms * 1000 / n);
    if (g_ms.count(1000) && g_ms.count(16000)) {
        std::printf("per-node cost, 16,000 nodes against 1,000: %.2f (1.00 = linear)\n",
                    (g_ms[16000] / 16000) / (g_ms[1000] / 1000));
    }
    if (g_ms.count(kAimNodes)) {
        std::printf("%d nodes: ratio time / aim %.2f (aim <= %.0f ms)\n", kAimNodes, g_ms[kAimNodes] / kAimMs, kAimMs);
    }
    eng::Director::getInstance()->reset();
    eng::ReleasePool::getInstance().drain();
    benchmark::Shutdown();
    return 0;
}

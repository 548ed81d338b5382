// What stepping the running actions costs per frame: 10,000 actions (moves, fades, scales,
// repeat-forever blinks and sequences) on 2,500 nodes, against the 16.7 ms frame budget and
// against a plain loop that does the same arithmetic on the same nodes without actions.
// Also counts the allocations a steady frame makes (it should make none) and what tag
// look-ups cost with so many actions running.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scene.h"

namespace {

constexpr int kNodes = 2500;
constexpr int kActionsPerNode = 4;
constexpr float kFrame = 1.0f / 60;

struct World {
    eng::Scene* scene = nullptr;
    std::vector<eng::Node*> nodes;
};

// Long actions, so none finishes while we measure: the steady state of a busy screen.
World buildWorld() {
    using namespace eng;
    Director::getInstance()->reset();
    World w;
    w.scene = Scene::create();
    Director::getInstance()->runWithScene(w.scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        w.scene->addChild(n);
        n->runAction(MoveBy::create(1e6f, {1000, 500}));
        n->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(0.5f, 0), FadeTo::create(0.4f, 255), DelayTime::create(1.1f))));
        n->runAction(ScaleTo::create(1e6f, 3));
        auto* spin = RepeatForever::create(RotateBy::create(12, 360));
        spin->setTag(i % 16);
        n->runAction(spin);
        w.nodes.push_back(n);
    }
    Director::getInstance()->step(kFrame);  // first steps, release pool drained
    return w;
}

World& world() {
    static World w = buildWorld();
    return w;
}

void BM_StepTenThousandActions(benchmark::State& state) {
    World& w = world();
    eng::ActionManager* am = eng::Director::getInstance()->getActionManager();
    if (am->actionCount() != static_cast<size_t>(kNodes * kActionsPerNode)) state.SkipWithError("wrong action count");
    for (auto _ : state) am->update(kFrame);
    benchmark::DoNotOptimize(w.nodes.front()->getPosition());
}
BENCHMARK(BM_StepTenThousandActions)->Unit(benchmark::kMicrosecond);

// The same per-node changes as plain code: what the action layer adds on top.
void plainFrame(World& w, float t) {
    for (eng::Node* n : w.nodes) {
        n->setPosition(n->getPosition() + eng::Vec2(1000, 500) * 1e-8f);
        n->setOpacity(static_cast<uint8_t>(static_cast<int>(t * 100) & 0xff));
        n->setScaleX(1 + t * 1e-6f);
        n->setScaleY(1 + t * 1e-6f);
        n->setRotation(t * 30);
    }
}

void BM_PlainLoopSameWork(benchmark::State& state) {
    World& w = world();
    float t = 0;
    for (auto _ : state) plainFrame(w, t += kFrame);
}
BENCHMARK(BM_PlainLoopSameWork)->Unit(benchmark::kMicrosecond);

void BM_TagLookUps(benchmark::State& state) {
    World& w = world();
    size_t i = 0;
    for (auto _ : state) {
        eng::Node* n = w.nodes[i++ % w.nodes.size()];
        benchmark::DoNotOptimize(n->getActionByTag(static_cast<int>(i % 16)));
        benchmark::DoNotOptimize(n->numberOfRunningActions());
    }
}
BENCHMARK(BM_TagLookUps);

void printSummary() {
    world();
    eng::ActionManager* am = eng::Director::getInstance()->getActionManager();
    am->update(kFrame);
    bench::AllocationScope steady;
    constexpr int kSteadyFrames = 120;
    for (int f = 0; f < kSteadyFrames; ++f) am->update(kFrame);
    long allocations = steady.count();
    double us = bench::microsecondsPerFrame(600, [am](int) { am->update(kFrame); });
    double plain = bench::microsecondsPerFrame(600, [](int f) { plainFrame(world(), static_cast<float>(f) * kFrame); });
    std::printf("\nactions stepped per frame: %zu\n", am->actionCount());
    std::printf("step time per frame: %.1f us = %.2f %% of a 16.7 ms frame (target <= 500 us)\n", us,
                us / 16667.0 * 100.0);
    std::printf("actions / plain loop doing the same changes: %.1f x\n", plain > 0 ? us / plain : 0.0);
    std::printf("allocations per steady frame: %.2f (over %d frames)\n",
                static_cast<double>(allocations) / kSteadyFrames, kSteadyFrames);
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    return 0;
}

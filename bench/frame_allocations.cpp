// Counts heap allocations in steady-state frames: a scene of 200 sprites that move every
// frame, a colour layer and a clipped group, stepped headless. The global operator new is
// replaced in this program to count. Prints allocations per frame (target 0) and the frame
// time against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

// Moves its sprites a little every frame, through the scheduler like a game node would.
class Mover : public Node {
public:
    static Mover* create() {
        auto* m = new Mover();
        return finishCreate(m, m->init());
    }
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float dt) override {
        t_ += dt;
        for (Node* c : getChildren()) {
            Vec2 p = c->getPosition();
            c->setPosition(p.x, p.y + (static_cast<int>(t_ * 60) % 2 ? 0.5f : -0.5f));
        }
    }

private:
    float t_ = 0;
};

// Draws its children inside a window-space clip, as scroll views do.
class Clipper : public Node {
public:
    static Clipper* create() {
        auto* c = new Clipper();
        return finishCreate(c, c->init());
    }
    void visit(Renderer& r, const AffineTransform& parent) override {
        r.pushClipRect({100, 100, 600, 300});
        Node::visit(r, parent);
        r.popClipRect();
    }
};

struct World {
    HeadlessApplication app;
    RefPtr<Texture> texture;
    World() {
        std::string error;
        if (!app.open(&error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        std::vector<uint8_t> px(128 * 128 * 4, 180);
        texture = Texture::createWithPixels(px.data(), 128, 128);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({30, 30, 60, 255}));
        Mover* mover = Mover::create();
        Clipper* clip = Clipper::create();
        clip->addChild(mover);
        scene->addChild(clip);
        for (int i = 0; i < 200; ++i) {
            Sprite* s = Sprite::createWithSpriteFrame(
                SpriteFrame::createWithTexture(texture.get(), Rect(static_cast<float>(i % 4) * 32, 0, 32, 32)));
            s->setPosition(static_cast<float>(10 + (i % 20) * 27), static_cast<float>(20 + (i / 20) * 28));
            if (i % 7 == 0) s->setBlendMode(BlendMode::Additive);
            mover->addChild(s);
        }
        Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < 30; ++i) app.stepFrame();  // warm every buffer up
    }
};

World& world() {
    static World* w = new World();
    return *w;
}

double g_perFrame = -1;

void BM_SteadyFrame(benchmark::State& state) {
    World& w = world();
    bench::AllocationScope steady;
    long frames = 0;
    for (auto _ : state) {
        w.app.stepFrame();
        ++frames;
    }
    long allocs = steady.count();
    g_perFrame = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    state.counters["allocsPerFrame"] = g_perFrame;
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double frameMs = reporter.time("BM_SteadyFrame");
    std::printf("allocations per steady frame: %.3f (target 0); frame %.2f ms, ratio to the %.1f ms budget %.3f\n",
                g_perFrame, frameMs, bench::kFrameMs, frameMs / bench::kFrameMs);
    benchmark::Shutdown();
    return 0;
}

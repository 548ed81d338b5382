// Counts every heap allocation (malloc, calloc, realloc and the aligned forms as well as
// operator new) in steady frames of a busy scene, stepped headless and drawn by the software
// renderer: 200 sprites moving every frame inside a clipped group over a colour layer, 40
// scaled and rotated sprites running actions forever (moves, rotations, eased scales,
// fades, tints and calls in sequences), two particle effects emitting, and the labels a
// round shows changing numbers on: 24 bitmap-font numbers (cash, coins, counts) and a
// digit-atlas clock that change every frame, and an outline-font name that changes once a
// second, as the ranking's names do.
//
// Each allocation is put down to the engine and game (this program's own code), to SDL and
// the libraries it loads, or to the rest (bench/support/AttributedAllocations.h). Prints the
// allocations per steady frame of each (target for the engine: 0) and the frame time
// against the 16.7 ms budget. SDL's steady count is its software renderer's own, drawing
// the engine's batches (SDL_RenderGeometryRaw). The frames in which the outline name is
// drawn again are shown apart: a new outline text is a new picture, rendered by SDL_ttf
// into a new texture.
//
// PELORA_ALLOC_TRACE=N (or sdl:N, other:N) prints the stacks of the first N engine (SDL,
// other) allocations in the measured frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AttributedAllocations.h"
#include "bench/support/BenchClock.h"
#include "bench/support/BenchMain.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelAtlas.h"
#include "ui/CustomLabel.h"
#include "ui/StrokeLabel.h"

using namespace eng;

namespace {

constexpr int kMovers = 200;
constexpr int kActors = 40;
constexpr int kNumbers = 24;
// The outline name changes once in this many frames.
constexpr int kRenameFrames = 60;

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

// The round's changing texts: numbers every frame, the clock every frame, a name each
// second. Written from its update, as the game's HUD writes them.
class Hud : public Node {
public:
    static Hud* create() {
        auto* h = new Hud();
        return finishCreate(h, h->init() && h->build());
    }
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override {
        ++frame_;
        char buf[24];
        for (size_t i = 0; i < numbers_.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%d", (frame_ * 37 + static_cast<int>(i) * 1013) % 1000000);
            numbers_[i]->setString(buf);
        }
        if (clock_) {
            const int t = 5999 - frame_ % 6000;
            std::snprintf(buf, sizeof buf, "%02d:%02d", t / 60 % 100, t % 60);
            clock_->setString(buf);
        }
        renamed_ = frame_ % kRenameFrames == 0;
        if (renamed_ && name_) {
            static const char* const kNames[] = {"Rosa", "Bartholomew", "Kit", "Evangeline", "Mo", "Jun"};
            name_->setString(kNames[(frame_ / kRenameFrames) % 6]);
        }
    }
    // True when the last update drew the outline name again.
    bool renamed() const { return renamed_; }
    bool complete() const { return numbers_.size() == kNumbers && clock_ && name_; }

private:
    bool build() {
        for (int i = 0; i < kNumbers; ++i) {
            CustomLabel* l = CustomLabel::create("0", 12, CustomLabel::AardvarkBold);
            if (!l) return true;
            l->setPosition(static_cast<float>(40 + (i % 6) * 90), static_cast<float>(420 + (i / 6) * 30));
            addChild(l);
            numbers_.push_back(l);
        }
        Texture* font = TextureCache::getInstance().addImage("BadBingoFont.png");
        if (font && font->getPixelsWide() >= 11) {
            clock_ =
                LabelAtlas::create("00:00", "BadBingoFont.png", font->getPixelsWide() / 11, font->getPixelsHigh(), '0');
        }
        if (clock_) {
            clock_->setPosition(600, 440);
            clock_->setScale(0.45f);
            addChild(clock_);
        }
        name_ = StrokeLabel::create("Rosa", "AardvarkBold.ttf", 16, 1, {0, 0, 0});
        if (name_) {
            name_->setPosition(700, 440);
            addChild(name_);
        }
        return true;
    }

    std::vector<CustomLabel*> numbers_;
    LabelAtlas* clock_ = nullptr;
    StrokeLabel* name_ = nullptr;
    int frame_ = 0;
    bool renamed_ = false;
};

int g_calls = 0;

// A sprite's loop of the kinds of action the screens run: moves and turns together, an eased
// scale, fades, a tint, a pause and a call.
Action* actorLoop(int i) {
    const float d = 0.4f + 0.05f * static_cast<float>(i % 5);
    const Vec2 step(20.0f + static_cast<float>(i % 3) * 10, 8);
    auto* loop = Sequence::create(Spawn::create(MoveBy::create(d, step), RotateBy::create(d, 90)),
                                  EaseInOut::create(ScaleTo::create(d, 2.2f), 2), FadeTo::create(d / 2, 90),
                                  FadeTo::create(d / 2, 255), TintTo::create(d, 255, 200, 120),
                                  Spawn::create(MoveBy::create(d, Vec2(-step.x, -step.y)), RotateBy::create(d, -90)),
                                  EaseInOut::create(ScaleTo::create(d, 1.4f), 2), TintTo::create(d, 255, 255, 255),
                                  DelayTime::create(0.1f), CallFunc::create([] { ++g_calls; }));
    return RepeatForever::create(loop);
}

struct World {
    HeadlessApplication app;
    RefPtr<Texture> texture;
    Hud* hud = nullptr;
    int particles = 0;
    std::vector<ParticleSystem*> effects;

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
        for (int i = 0; i < kMovers; ++i) {
            Sprite* s = Sprite::createWithSpriteFrame(
                SpriteFrame::createWithTexture(texture.get(), Rect(static_cast<float>(i % 4) * 32, 0, 32, 32)));
            s->setPosition(static_cast<float>(10 + (i % 20) * 27), static_cast<float>(20 + (i / 20) * 28));
            if (i % 7 == 0) s->setBlendMode(BlendMode::Additive);
            mover->addChild(s);
        }
        for (int i = 0; i < kActors; ++i) {
            Sprite* s = Sprite::createWithSpriteFrame(
                SpriteFrame::createWithTexture(texture.get(), Rect(static_cast<float>(i % 4) * 32, 32, 32, 32)));
            s->setPosition(static_cast<float>(60 + (i % 10) * 70), static_cast<float>(330 + (i / 10) * 20));
            s->setScale(1.4f);
            s->setRotation(static_cast<float>(i * 9));
            scene->addChild(s);
            s->runAction(actorLoop(i));
        }
        if (ParticleSystem* snow = ParticleSystem::create("SnowParticle1_Taller.plist")) {
            snow->setPosition(400, 480);
            scene->addChild(snow);
            effects.push_back(snow);
        }
        ParticleConfig c;
        c.maxParticles = 300;
        c.life = 1.5f;
        c.emissionRate = 200;
        c.speed = 60;
        c.angleVariance = 180;
        c.gravity = {0, -30};
        c.startSize = 8;
        c.endSize = 2;
        c.endSpinVariance = 360;
        ParticleSystem* sparks = ParticleSystem::createWithConfig(c);
        sparks->setPosition(500, 250);
        scene->addChild(sparks);
        effects.push_back(sparks);
        hud = Hud::create();
        scene->addChild(hud);
        Director::getInstance()->runWithScene(scene);
        // Warm every buffer up, through more than one name and loop of every action.
        for (int i = 0; i < 8 * kRenameFrames; ++i) app.stepFrame();
    }
    int liveParticles() const {
        int n = 0;
        for (const ParticleSystem* p : effects) n += p->getParticleCount();
        return n;
    }
};

World& world() {
    static World* w = new World();
    return *w;
}

struct Tally {
    long frames = 0;
    bench::AllocationCounts counts;
    long framesWithEngine = 0;
    double perFrame(long n) const { return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0; }
};

Tally g_steady, g_renaming;

void BM_Frame(benchmark::State& state) {
    World& w = world();
    if (!w.hud->complete()) {
        state.SkipWithError("a font of the labels did not load");
        return;
    }
    g_steady = g_renaming = Tally{};
    for (auto _ : state) {
        const bench::AllocationCounts before = bench::allocationCounts();
        {
            bench::Tracing tracing;
            w.app.stepFrame();
        }
        const bench::AllocationCounts made = bench::allocationCounts() - before;
        Tally& t = w.hud->renamed() ? g_renaming : g_steady;
        ++t.frames;
        t.counts.engine += made.engine;
        t.counts.sdl += made.sdl;
        t.counts.other += made.other;
        if (made.engine > 0) ++t.framesWithEngine;
    }
    state.counters["engine/frame"] = g_steady.perFrame(g_steady.counts.engine);
    state.counters["sdl/frame"] = g_steady.perFrame(g_steady.counts.sdl);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// `target` says whether the engine's count is held to 0 in these frames.
void printTally(const char* what, const Tally& t, bool target) {
    std::printf("%s: %ld frames; allocations per frame: engine %.3f", what, t.frames, t.perFrame(t.counts.engine));
    if (target) std::printf(" (target 0: %s)", t.counts.engine == 0 ? "met" : "missed");
    std::printf(", %ld frames allocating; SDL family %.3f, other %.3f\n", t.framesWithEngine, t.perFrame(t.counts.sdl),
                t.perFrame(t.counts.other));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    eng::setLogSink([](const std::string&) {});
    if (!bench::allocationCountingAvailable()) {
        std::printf("allocations are not counted in a sanitizer build; use the bench preset\n");
        return 0;
    }
    bench::startCountingAllocations();
    benchsupport::initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frameMs = reporter.time("BM_Frame");
    std::printf(
        "scene: %d moving sprites, %d sprites in actions (%d loops done), %d live particles, %d changing "
        "numbers, a changing clock, a name changing every %d frames\n",
        kMovers, kActors, g_calls, world().liveParticles(), kNumbers, kRenameFrames);
    printTally("steady frames", g_steady, true);
    printTally("frames drawing a new outline name (a new texture)", g_renaming, false);
    std::printf("frame %.3f ms, ratio to the %.1f ms budget %.3f\n", frameMs, bench::kFrameMs,
                frameMs / bench::kFrameMs);
    benchmark::Shutdown();
    return 0;
}

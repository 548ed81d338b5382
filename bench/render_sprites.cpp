// Sprites of one sheet drawn through the node tree, against the same quads sent straight
// to SDL in one geometry call, on the same software renderer in the same run: 100, 2,000
// and 20,000 sprites, small ones (1 to 4 pixels, where the per-sprite overhead shows) and
// 32-pixel ones (where the pixels do). The two sides run in turn, several times over, and
// each gives its median. Prints the ratio for every case; the node tree should cost at
// most 1.10 times the plain draws.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/PixelGrid.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

constexpr double kTarget = 1.10;
constexpr int kRounds = 5;
const int kCounts[] = {100, 2000, 20000};

struct Kind {
    const char* name;
    int cell;              // pixels per cell of the generated sheet
    int minSize, maxSize;  // frame sizes in pixels
};
const Kind kKinds[] = {{"small", 4, 1, 4}, {"32px", 32, 32, 32}};

HeadlessApplication& app() {
    static HeadlessApplication* a = [] {
        auto* h = new HeadlessApplication();
        std::string error;
        if (!h->open(&error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return h;
    }();
    return *a;
}

// One case: a scene of `count` sprites and the same quads for plain SDL.
struct World {
    RefPtr<Texture> sheet;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<Scene> scene;
    std::vector<float> xy, uv;
    std::vector<SDL_Color> colours;
    std::vector<int> indices;

    World(int count, const Kind& kind) {
        app();
        constexpr int kGrid = 8;  // 8 x 8 cells
        const int side = kind.cell * kGrid;
        std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 4];
                p[0] = static_cast<uint8_t>(x * 5);
                p[1] = static_cast<uint8_t>(y * 3);
                p[2] = static_cast<uint8_t>((x ^ y) * 7);
                p[3] = (kind.cell > 4 && ((x % kind.cell) < 2 || (y % kind.cell) < 2)) ? 0 : 255;  // seams
            }
        }
        sheet = Texture::createWithPixels(px.data(), side, side);
        uint32_t seed = 12345u + static_cast<uint32_t>(count);
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int i = 0; i < kGrid * kGrid; ++i) {
            int w = kind.minSize + static_cast<int>(next() % static_cast<uint32_t>(kind.maxSize - kind.minSize + 1));
            int h = kind.minSize + static_cast<int>(next() % static_cast<uint32_t>(kind.maxSize - kind.minSize + 1));
            Rect r(static_cast<float>((i % kGrid) * kind.cell), static_cast<float>((i / kGrid) * kind.cell),
                   static_cast<float>(w), static_cast<float>(h));
            frames.emplace_back(SpriteFrame::createWithTexture(sheet.get(), r));
        }
        scene = Scene::create();
        Director* d = Director::getInstance();
        const float tw = static_cast<float>(side), th = static_cast<float>(side);
        for (int i = 0; i < count; ++i) {
            SpriteFrame* f = frames[next() % frames.size()].get();
            Sprite* s = Sprite::createWithSpriteFrame(f);
            // Whole points, so both sides put every quad on the same pixels.
            Vec2 p(static_cast<float>(next() % 540 + 14), static_cast<float>(next() % 292 + 14));
            s->setPosition(p);
            scene->addChild(s);
            Rect fr = f->getRectInPixels();
            // The same quad in window pixels: centred on the sprite's position, its edges on
            // whole pixels and its texel coordinates kept whole, as the renderer sends them.
            Vec2 c = d->convertToUI(p);
            float x0 = pixelEdge(c.x - fr.size.width / 2), y0 = pixelEdge(c.y - fr.size.height / 2);
            float x1 = pixelEdge(c.x + fr.size.width / 2), y1 = pixelEdge(c.y + fr.size.height / 2);
            float u0 = keepWholeTexel(fr.getMinX() / tw, side), u1 = keepWholeTexel(fr.getMaxX() / tw, side);
            float v0 = keepWholeTexel(fr.getMinY() / th, side), v1 = keepWholeTexel(fr.getMaxY() / th, side);
            int base = static_cast<int>(xy.size() / 2);
            xy.insert(xy.end(), {x0, y1, x1, y1, x0, y0, x1, y0});
            uv.insert(uv.end(), {u0, v1, u1, v1, u0, v0, u1, v0});
            for (int q = 0; q < 4; ++q) colours.push_back({255, 255, 255, 255});
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
    }
};

std::vector<std::unique_ptr<World>> g_worlds;  // by case: kind-major, then count

void nodeTree(benchmark::State& state) {
    World& w = *g_worlds[static_cast<size_t>(state.range(0))];
    Renderer& r = *app().getRenderer();
    const AffineTransform root = Director::getInstance()->getRootTransform();
    for (auto _ : state) {
        r.beginFrame();
        w.scene->visit(r, root);
        r.endFrame();
        SDL_RenderFlush(r.getDevice());
    }
    state.counters["drawCalls"] = r.getDrawCalls();
}

void plainSdl(benchmark::State& state) {
    World& w = *g_worlds[static_cast<size_t>(state.range(0))];
    SDL_Renderer* dev = app().getRenderer()->getDevice();
    SDL_Texture* tex = w.sheet->getDeviceTexture();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(dev, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(dev, 0, 0, 0, 255);
        SDL_RenderClear(dev);
        SDL_RenderGeometryRaw(dev, tex, w.xy.data(), 8, w.colours.data(), 4, w.uv.data(), 8,
                              static_cast<int>(w.xy.size() / 2), w.indices.data(), static_cast<int>(w.indices.size()),
                              4);
        SDL_RenderFlush(dev);
    }
}

std::string caseName(const Kind& kind, int count) { return std::string(kind.name) + "/" + std::to_string(count); }

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, argv);
    Director* d = Director::getInstance();
    app();
    d->setDesignResolutionSize(568, 320, ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2);
    for (const Kind& kind : kKinds)
        for (int count : kCounts) g_worlds.push_back(std::make_unique<World>(count, kind));
    // Every case's two sides in turn, round after round.
    for (int round = 0; round < kRounds; ++round) {
        int index = 0;
        for (const Kind& kind : kKinds) {
            for (int count : kCounts) {
                const std::string name = caseName(kind, count);
                benchmark::RegisterBenchmark(("BM_NodeTree/" + name).c_str(), nodeTree)
                    ->Arg(index)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(("BM_PlainSdl/" + name).c_str(), plainSdl)
                    ->Arg(index)
                    ->Unit(benchmark::kMicrosecond);
                ++index;
            }
        }
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nnode tree / plain SDL, median of %d alternating runs (target <= %.2f):\n", kRounds, kTarget);
    int index = 0;
    for (const Kind& kind : kKinds) {
        for (int count : kCounts) {
            const std::string name = caseName(kind, count), arg = "/" + std::to_string(index++);
            double r = reporter.ratio("BM_NodeTree/" + name + arg, "BM_PlainSdl/" + name + arg);
            if (r > 0) std::printf("  %-6s %6d sprites: %.3f%s\n", kind.name, count, r, r <= kTarget ? "" : "  (over)");
        }
    }
    g_worlds.clear();
    d->reset();
    benchmark::Shutdown();
    return 0;
}

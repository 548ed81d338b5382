// 2,000 sprites of one sheet drawn through the node tree, against the same 2,000 quads
// sent straight to SDL in one geometry call, on the same software renderer in the same run.
// Prints the ratio; the node tree should cost at most 1.25 times the plain draws.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

constexpr int kSprites = 2000;
constexpr int kCell = 32;  // pixels per frame in the generated sheet
constexpr int kGrid = 8;   // 8 x 8 frames in a 256 x 256 texture

struct World {
    HeadlessApplication app;
    RefPtr<Texture> sheet;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<Scene> scene;
    // The same quads for the plain SDL baseline.
    std::vector<float> xy, uv;
    std::vector<SDL_Color> colours;
    std::vector<int> indices;

    World() {
        std::string error;
        if (!app.open(&error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        std::vector<uint8_t> px(static_cast<size_t>(kCell * kGrid) * kCell * kGrid * 4);
        for (int y = 0; y < kCell * kGrid; ++y) {
            for (int x = 0; x < kCell * kGrid; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * kCell * kGrid + x) * 4];
                p[0] = static_cast<uint8_t>(x * 5);
                p[1] = static_cast<uint8_t>(y * 3);
                p[2] = static_cast<uint8_t>((x ^ y) * 7);
                p[3] = ((x % kCell) < 2 || (y % kCell) < 2) ? 0 : 255;  // transparent seams
            }
        }
        sheet = Texture::createWithPixels(px.data(), kCell * kGrid, kCell * kGrid);
        for (int i = 0; i < kGrid * kGrid; ++i) {
            Rect r(static_cast<float>((i % kGrid) * kCell), static_cast<float>((i / kGrid) * kCell), kCell, kCell);
            frames.emplace_back(SpriteFrame::createWithTexture(sheet.get(), r));
        }
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        float tw = static_cast<float>(sheet->getPixelsWide()), th = static_cast<float>(sheet->getPixelsHigh());
        for (int i = 0; i < kSprites; ++i) {
            SpriteFrame* f = frames[next() % frames.size()].get();
            Sprite* s = Sprite::createWithSpriteFrame(f);
            Vec2 p(static_cast<float>(next() % 540 + 14), static_cast<float>(next() % 292 + 14));
            s->setPosition(p);
            scene->addChild(s);
            // The same quad in window pixels.
            Vec2 tl = Director::getInstance()->convertToUI(p - Vec2(8, -8));
            Rect fr = f->getRectInPixels();
            int base = static_cast<int>(xy.size() / 2);
            float x0 = tl.x, y0 = tl.y, x1 = tl.x + kCell, y1 = tl.y + kCell;
            float u0 = fr.getMinX() / tw, u1 = fr.getMaxX() / tw, v0 = fr.getMinY() / th, v1 = fr.getMaxY() / th;
            xy.insert(xy.end(), {x0, y1, x1, y1, x0, y0, x1, y0});
            uv.insert(uv.end(), {u0, v1, u1, v1, u0, v0, u1, v0});
            for (int k = 0; k < 4; ++k) colours.push_back({255, 255, 255, 255});
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        Director::getInstance()->step(0);
    }
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_NodeTree(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        Director::getInstance()->drawScene();
        SDL_RenderFlush(w.app.getRenderer()->getDevice());
    }
    state.counters["drawCalls"] = w.app.getRenderer()->getDrawCalls();
}
BENCHMARK(BM_NodeTree)->Unit(benchmark::kMillisecond);

void BM_PlainSdl(benchmark::State& state) {
    World& w = world();
    SDL_Renderer* dev = w.app.getRenderer()->getDevice();
    SDL_Texture* tex = w.sheet->getDeviceTexture();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(dev, 0, 0, 0, 255);
        SDL_RenderClear(dev);
        SDL_RenderGeometryRaw(dev, tex, w.xy.data(), 8, w.colours.data(), 4, w.uv.data(), 8,
                              static_cast<int>(w.xy.size() / 2), w.indices.data(), static_cast<int>(w.indices.size()), 4);
        SDL_RenderFlush(dev);
    }
}
BENCHMARK(BM_PlainSdl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (double r = reporter.ratio("BM_NodeTree", "BM_PlainSdl"); r > 0) {
        std::printf("ratio node tree / plain SDL for %d sprites: %.3f (target <= 1.25)\n", kSprites, r);
    }
    benchmark::Shutdown();
    return 0;
}

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/RenderTestSupport.h"

using namespace eng;

namespace {
constexpr Color4B kBlack{0, 0, 0, 255};

// Draws a solid rectangle given in window pixels, inside whatever clip is in force.
class PixelRect : public Node {
public:
    static PixelRect* create(Rect px, Color4B c, std::vector<Rect> clips) {
        auto* n = new PixelRect();
        n->px_ = px;
        n->color_ = c;
        n->clips_ = std::move(clips);
        return finishCreate(n, n->init());
    }
    void draw(Renderer& r, const AffineTransform&) override {
        for (const Rect& c : clips_) r.pushClipRect(c);
        r.drawSolidRect(AffineTransform::identity(), px_, color_);
        for (size_t i = 0; i < clips_.size(); ++i) r.popClipRect();
    }

private:
    Rect px_;
    Color4B color_;
    std::vector<Rect> clips_;
};
}  // namespace

class RendererTest : public RenderTest {};

TEST_F(RendererTest, LayerColorFillsItsSizeWithColourAndOpacity) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create({255, 0, 0, 128}, 100, 50);
    ASSERT_NE(layer, nullptr);
    layer->setPosition(10, 20);
    scene->addChild(layer);
    LayerColor* full = LayerColor::create({0, 0, 255, 255});
    EXPECT_EQ(full->getContentSize(), Size(568, 320));
    EXPECT_EQ(full->getOpacity(), 255);
    full->changeWidthAndHeight(5, 5);
    scene->addChild(full);
    runScene(scene);

    EXPECT_EQ(layer->getOpacity(), 128);
    EXPECT_TRUE(colorNear(pixelAtPoint({60, 45}), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAtPoint({9, 45}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({111, 45}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({60, 71}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({2, 2}), {0, 0, 255, 255}));

    layer->changeWidth(200);
    layer->setOpacity(255);
    layer->setColor({0, 255, 0});
    stepFrames(1);
    EXPECT_TRUE(colorNear(pixelAtPoint({150, 45}), {0, 255, 0, 255}));

    // A parent that cascades its opacity fades the fill with it.
    full->setCascadeOpacityEnabled(true);
    scene->setCascadeOpacityEnabled(true);
    scene->setOpacity(0);
    stepFrames(1);
    EXPECT_TRUE(colorNear(pixelAtPoint({2, 2}), kBlack));
}

TEST_F(RendererTest, ClipStackIntersectsAndRestores) {
    constexpr Color4B kWhite{255, 255, 255, 255};
    Scene* scene = Scene::create();
    // Outer clip 100..300 x 100..300, inner 200..400: only 200..300 survives.
    scene->addChild(PixelRect::create({0, 0, 1136, 640}, kWhite, {{100, 100, 200, 200}, {200, 200, 200, 200}}));
    // A later draw with no clip is not clipped by the earlier pushes.
    scene->addChild(PixelRect::create({600, 0, 10, 10}, kWhite, {}));
    // Disjoint clips draw nothing.
    scene->addChild(PixelRect::create({0, 0, 1136, 640}, {255, 0, 0, 255}, {{0, 500, 10, 10}, {20, 500, 10, 10}}));
    runScene(scene);
    EXPECT_TRUE(colorNear(pixelAt(250, 250), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(299, 299), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(150, 150), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(350, 350), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(300, 250), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(605, 5), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(5, 505), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(25, 505), kBlack));
    EXPECT_FALSE(app().getRenderer()->isClipping());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(RendererTest, RenderTargetCollectsDrawingAndDrawsBackWithAlpha) {
    Renderer& r = *app().getRenderer();
    Texture* target = Texture::createRenderTarget(1136, 640);
    ASSERT_NE(target, nullptr);
    r.beginFrame();
    ASSERT_TRUE(r.pushRenderTarget(target));
    r.clear({0, 0, 0, 255});
    r.drawSolidRect(AffineTransform::identity(), {0, 0, 100, 100}, {0, 255, 0, 255});
    r.popRenderTarget();
    // Nothing of it reached the window yet.
    r.flush();
    EXPECT_TRUE(colorNear(pixelAt(50, 50), kBlack));
    r.drawSolidRect(AffineTransform::identity(), {0, 0, 1136, 640}, {255, 0, 0, 255});
    r.drawTextureFullTarget(target, 128);
    r.endFrame();
    EXPECT_TRUE(colorNear(pixelAt(50, 50), {127, 128, 0, 255}, 3));
    EXPECT_TRUE(colorNear(pixelAt(500, 50), {127, 0, 0, 255}, 3));
}

TEST_F(RendererTest, RenderTargetDrawnThroughATexturedRectShowsAllFourQuarters) {
    Renderer& r = *app().getRenderer();
    Texture* target = Texture::createRenderTarget(200, 100);
    ASSERT_NE(target, nullptr);
    r.beginFrame();
    ASSERT_TRUE(r.pushRenderTarget(target));
    r.clear(kBlack);
    // Target pixels, y down: red top-left, green top-right, blue bottom-left, white rest.
    r.drawSolidRect(AffineTransform::identity(), {0, 0, 100, 50}, {255, 0, 0, 255});
    r.drawSolidRect(AffineTransform::identity(), {100, 0, 100, 50}, {0, 255, 0, 255});
    r.drawSolidRect(AffineTransform::identity(), {0, 50, 100, 50}, {0, 0, 255, 255});
    r.drawSolidRect(AffineTransform::identity(), {100, 50, 100, 50}, {255, 255, 255, 255});
    r.popRenderTarget();
    // Node space y up onto window pixels 300..500 x 200..300.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    r.drawTexturedRect(target, {1, 0, 0, -1, 300, 300}, {0, 0, 200, 100}, uv, {255, 255, 255, 255});
    r.endFrame();
    EXPECT_TRUE(colorNear(pixelAt(305, 205), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(495, 205), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(305, 295), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(495, 295), {255, 255, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(505, 250), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(400, 305), kBlack));
}

TEST_F(RendererTest, RenderTextureShowsWhatWasDrawnIntoItWhole) {
    RenderTexture* rt = RenderTexture::create(40, 20);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(40, 20));
    struct Quarter {
        Vec2 at;  // in the texture, points
        Color4B colour;
        Vec2 onScreen;
    } quarters[] = {
        {{0, 0}, {255, 0, 0, 255}, {82, 92}},
        {{20, 0}, {0, 255, 0, 255}, {118, 92}},
        {{0, 10}, {0, 0, 255, 255}, {82, 108}},
        {{20, 10}, {255, 255, 255, 255}, {118, 108}},
    };
    ASSERT_TRUE(rt->beginWithClear({0, 0, 0, 0}));
    for (const Quarter& q : quarters) {
        LayerColor* l = LayerColor::create(q.colour, 20, 10);
        l->setPosition(q.at);
        rt->drawNode(l);
    }
    rt->end();
    Scene* scene = Scene::create();
    rt->setPosition(100, 100);  // covers x 80..120, y 90..110
    scene->addChild(rt);
    runScene(scene);
    for (const Quarter& q : quarters) {
        EXPECT_TRUE(colorNear(pixelAtPoint(q.onScreen), q.colour)) << q.onScreen.x << ", " << q.onScreen.y;
    }
    EXPECT_TRUE(colorNear(pixelAtPoint({121, 100}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({100, 111}), kBlack));
}

TEST_F(RendererTest, ClearInsideAClipReplacesOnlyTheClippedPixels) {
    Renderer& r = *app().getRenderer();
    r.beginFrame();
    r.drawSolidRect(AffineTransform::identity(), {0, 0, 1136, 640}, {0, 0, 255, 255});
    r.pushClipRect({100, 100, 50, 50});
    r.clear({255, 0, 0, 128});  // replaces, so the alpha is not blended in
    r.popClipRect();
    r.endFrame();
    EXPECT_TRUE(colorNear(pixelAt(120, 120), {255, 0, 0, 128}));
    EXPECT_TRUE(colorNear(pixelAt(90, 120), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(160, 160), {0, 0, 255, 255}));
}

// Opaque colour layers on whole pixels go as device fills with blending off; the picture
// must not change by a byte against the quads they replaced, over a backdrop with its own
// alpha, off the window's edge, mirrored, clipped and inside a render target. Translucent,
// turned, additive and off-grid layers still go as quads, and draw the same as before.
TEST_F(RendererTest, OpaqueColourLayersFillToTheSameBytesAsQuads) {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>((x ^ y) * 9);
            p[3] = static_cast<uint8_t>((x + y) * 2);
        }
    }
    RefPtr<Texture> backdrop(Texture::createWithPixels(px.data(), 64, 64));
    ASSERT_NE(backdrop.get(), nullptr);

    struct Case {
        Color4B colour;
        Rect rect;  // position and size, points
        float rotation, scaleX, scaleY;
        bool additive, fills;  // expected to go as a device fill
    };
    const Case cases[] = {
        {{20, 40, 80, 255}, {0, 0, 568, 320}, 0, 1, 1, false, true},  // the full-window backdrop
        {{255, 0, 0, 128}, {10, 20, 100, 50}, 0, 1, 1, false, false},
        {{0, 255, 60, 1}, {30, 30, 300, 200}, 0, 1, 1, false, false},
        {{90, 10, 200, 0}, {0, 0, 568, 320}, 0, 1, 1, false, false},  // nothing to draw
        {{250, 250, 250, 255}, {-40, 250, 200, 100}, 0, 1, 1, false, true},  // runs off the window
        {{0, 0, 0, 255}, {200.5f, 100, 80, 40}, 0, 1, 1, false, true},       // half a point is a pixel
        {{0, 200, 200, 255}, {300.25f, 60, 50, 50}, 0, 1, 1, false, false},  // off the pixel grid
        {{255, 128, 0, 255}, {400, 200, 60, 40}, 30, 1, 1, false, false},
        {{128, 0, 255, 255}, {100, 150, 33, 21}, 0, 1.3f, 1.3f, false, false},
        {{128, 255, 0, 255}, {250, 10, 40, 40}, 0, 2, 2, false, true},
        {{255, 0, 128, 255}, {500, 150, 40, 30}, 0, -1, 1, false, true},  // mirrored
        {{60, 60, 255, 255}, {120, 80, 150, 90}, 0, 1, 1, true, false},
    };

    auto drawOnce = [&](bool fills, const std::string& path, unsigned* fillCount) {
        app().getRenderer()->setRectFillsEnabled(fills);
        Scene* scene = Scene::create();
        Sprite* back = Sprite::createWithTexture(backdrop.get());
        back->setScale(4);
        back->setPosition(284, 160);
        scene->addChild(back);
        for (const Case& c : cases) {
            LayerColor* l = LayerColor::create(c.colour, c.rect.size.width, c.rect.size.height);
            l->setPosition(c.rect.origin);
            l->setRotation(c.rotation);
            l->setScale(c.scaleX, c.scaleY);
            if (c.additive) l->setBlendMode(BlendMode::Additive);
            scene->addChild(l);
        }
        // A cascading parent makes its opaque layer translucent.
        Node* faded = Node::create();
        faded->setCascadeOpacityEnabled(true);
        faded->setOpacity(128);
        faded->addChild(LayerColor::create({255, 255, 0, 255}, 60, 60));
        faded->setPosition(480, 20);
        scene->addChild(faded);
        // Drawn into a texture first, then shown.
        RenderTexture* rt = RenderTexture::create(120, 60);
        rt->beginWithClear({10, 20, 30, 100});
        LayerColor* inside = LayerColor::create({200, 100, 50, 255}, 50, 30);
        inside->setPosition(20, 10);
        rt->drawNode(inside);
        rt->end();
        rt->setPosition(80, 260);
        scene->addChild(rt);
        // Window pixels (corners in the other order), inside a clip, opaque and not.
        scene->addChild(PixelRect::create({700, 300, 300, 300}, {40, 220, 90, 255}, {{750, 350, 120, 80}}));
        scene->addChild(PixelRect::create({800, 100, 200, 150}, {220, 40, 90, 140}, {}));
        runScene(scene);
        *fillCount = app().getRenderer()->getRectFillCount();
        ASSERT_TRUE(saveFrame(path));
    };
    unsigned quadsOnly = 0, withFills = 0;
    drawOnce(false, dataDir() + "/quads.png", &quadsOnly);
    drawOnce(true, dataDir() + "/fills.png", &withFills);
    app().getRenderer()->setRectFillsEnabled(true);

    EXPECT_EQ(quadsOnly, 0u);
    unsigned expected = 1;  // the clipped one
    for (const Case& c : cases) expected += c.fills ? 1 : 0;
    EXPECT_EQ(withFills, expected);
    EXPECT_TRUE(comparePng(dataDir() + "/fills.png", dataDir() + "/quads.png", 0));
}

TEST_F(RendererTest, SteppingWithDrawingOffDrawsNothingButMakesTexturesAndRunsTime) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({200, 0, 0, 255}));
    runScene(scene);
    Director* d = Director::getInstance();
    d->setDrawingEnabled(false);
    scene->addChild(LayerColor::create({0, 0, 200, 255}));  // a frame that is never drawn
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    RefPtr<Texture> made = Texture::createWithPixels(px.data(), 4, 4);
    ASSERT_NE(made.get(), nullptr);
    EXPECT_NE(made->getDeviceTexture(), nullptr);
    const double before = d->getTotalTime();
    stepFrames(30);
    EXPECT_NEAR(d->getTotalTime() - before, 0.5, 1e-6);
    EXPECT_TRUE(colorNear(pixelAt(10, 10), {200, 0, 0, 255}));  // still the last drawn frame
    d->setDrawingEnabled(true);
    stepFrames(1);
    EXPECT_TRUE(colorNear(pixelAt(10, 10), {0, 0, 200, 255}));
    d->setDrawingEnabled(false);
    d->reset();
    EXPECT_TRUE(d->isDrawingEnabled());
}

// Pictures from opaque regions, drawn unturned at full opacity, are copied without
// blending; the frame must not change by a byte against blending them, whether moved to
// fractions of a pixel, scaled, mirrored, tinted or grey. Translucent, turned, faded and
// partly transparent ones still blend, and draw as before.
TEST_F(RendererTest, OpaquePicturesCopiedWithoutBlendingDrawTheSameBytes) {
    // A sheet: the left half opaque, the right half with alpha, one transparent pixel in
    // the opaque half's corner region.
    constexpr int kW = 96, kH = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < kH; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(x * 5 + y);
            p[1] = static_cast<uint8_t>(y * 7);
            p[2] = static_cast<uint8_t>((x ^ y) * 3);
            p[3] = x < 48 ? 255 : static_cast<uint8_t>(x * 2 + y);
        }
    }
    static_cast<uint8_t*>(surface->pixels)[(60 * kW + 40) * 4 + 3] = 254;
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(surface->pixels),
                               static_cast<uint8_t*>(surface->pixels) + kW * kH * 4);
    RefPtr<Texture> sheet(Texture::createWithPixels(bytes.data(), kW, kH));
    ASSERT_NE(sheet.get(), nullptr);
    sheet->setOpaqueMask(Texture::makeOpaqueMask(surface));
    SDL_FreeSurface(surface);
    EXPECT_TRUE(sheet->isOpaqueIn(0, 0, 48, 60));
    EXPECT_FALSE(sheet->isOpaqueIn(0, 0, 48, 64));
    EXPECT_FALSE(sheet->isOpaqueIn(40, 0, 10, 10));
    {
        // A width that is no multiple of four: the last pixels of a row are read one by one.
        SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 71, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(narrow, nullptr);
        SDL_FillRect(narrow, nullptr, SDL_MapRGBA(narrow->format, 9, 9, 9, 255));
        static_cast<uint8_t*>(narrow->pixels)[narrow->pitch + 69 * 4 + 3] = 0;
        RefPtr<Texture> t(Texture::createWithPixels(static_cast<uint8_t*>(narrow->pixels), 71, 1));
        t->setOpaqueMask(Texture::makeOpaqueMask(narrow));
        SDL_FreeSurface(narrow);
        EXPECT_TRUE(t->isOpaqueIn(0, 0, 71, 1));
        EXPECT_TRUE(t->isOpaqueIn(0, 1, 69, 1));
        EXPECT_FALSE(t->isOpaqueIn(60, 1, 10, 1));
        EXPECT_TRUE(t->isOpaqueIn(70, 0, 1, 2));
        EXPECT_FALSE(t->isOpaqueIn(70, 0, 2, 1)) << "runs off the texture";
    }

    struct Case {
        Rect frame;  // texture pixels
        Vec2 at;
        float scaleX, scaleY, rotation;
        Color3B colour;
        uint8_t opacity;
        bool grey, copied;  // expected to go without blending
        bool turnedInSheet = false;
    };
    const Case cases[] = {
        {{0, 0, 48, 60}, {60, 60}, 1, 1, 0, {255, 255, 255}, 255, false, true},
        {{2, 3, 30, 20}, {140.25f, 70.5f}, 1, 1, 0, {255, 255, 255}, 255, false, true},  // off the pixel grid
        {{4, 4, 20, 20}, {220, 80}, 2.5f, 1.5f, 0, {255, 255, 255}, 255, false, true},
        {{4, 4, 20, 20}, {300, 80}, -1, 1, 0, {255, 255, 255}, 255, false, true},  // mirrored
        {{0, 10, 40, 30}, {380, 80}, 1, 1, 0, {200, 90, 40}, 255, false, true},     // tinted
        {{0, 10, 40, 30}, {460, 80}, 1, 1, 0, {255, 255, 255}, 255, true, true},    // grey
        {{0, 0, 48, 64}, {60, 200}, 1, 1, 0, {255, 255, 255}, 255, false, false},   // holds the 254
        {{40, 0, 40, 40}, {140, 200}, 1, 1, 0, {255, 255, 255}, 255, false, false}, // partly translucent
        {{0, 0, 40, 40}, {220, 200}, 1, 1, 30, {255, 255, 255}, 255, false, false}, // turned
        {{0, 0, 40, 40}, {300, 200}, 1, 1, 0, {255, 255, 255}, 200, false, false},  // faded
        {{2, 2, 30, 44}, {400, 220}, 1, 1, 0, {255, 255, 255}, 255, false, true, true},  // stored turned
        {{2, 2, 30, 44}, {480, 220}, 1.5f, 1.5f, 0, {255, 255, 255}, 255, false, true, true},
    };
    auto drawOnce = [&](bool shortcuts, const std::string& path, unsigned* copies) {
        app().getRenderer()->setOpaqueCopiesEnabled(shortcuts);
        Scene* scene = Scene::create();
        // A busy backdrop, blended, under everything.
        Sprite* back = Sprite::createWithTexture(sheet.get());
        back->setTextureRect({48 / 2.0f, 0, 48 / 2.0f, 64 / 2.0f});
        back->setScale(24);
        back->setPosition(284, 160);
        scene->addChild(back);
        for (const Case& c : cases) {
            Sprite* s = Sprite::createWithTexture(sheet.get());
            const float k = 2;  // content scale: points are two pixels
            const Rect points(c.frame.origin.x / k, c.frame.origin.y / k, c.frame.size.width / k, c.frame.size.height / k);
            if (c.turnedInSheet) {
                s->setTextureRect(points, true, points.size);
            } else {
                s->setTextureRect(points);
            }
            s->setPosition(c.at);
            s->setScale(c.scaleX, c.scaleY);
            s->setRotation(c.rotation);
            s->setColor(c.colour);
            s->setOpacity(c.opacity);
            s->setGrey(c.grey);
            scene->addChild(s);
        }
        runScene(scene);
        *copies = app().getRenderer()->getOpaqueCopyCount();
        ASSERT_TRUE(saveFrame(path));
    };
    unsigned blended = 0, copied = 0;
    drawOnce(false, dataDir() + "/blended.png", &blended);
    drawOnce(true, dataDir() + "/copied.png", &copied);
    app().getRenderer()->setOpaqueCopiesEnabled(true);
    EXPECT_EQ(blended, 0u);
    unsigned expected = 0;
    for (const Case& c : cases) expected += c.copied ? 1 : 0;
    EXPECT_EQ(copied, expected);
    EXPECT_TRUE(comparePng(dataDir() + "/copied.png", dataDir() + "/blended.png", 0));
}

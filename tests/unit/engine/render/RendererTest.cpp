#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cmath>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Scale9Sprite.h"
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
        {{90, 10, 200, 0}, {0, 0, 568, 320}, 0, 1, 1, false, false},         // nothing to draw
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
        {{4, 4, 20, 20}, {300, 80}, -1, 1, 0, {255, 255, 255}, 255, false, true},        // mirrored
        {{0, 10, 40, 30}, {380, 80}, 1, 1, 0, {200, 90, 40}, 255, false, true},          // tinted
        {{0, 10, 40, 30}, {460, 80}, 1, 1, 0, {255, 255, 255}, 255, true, true},         // grey
        {{0, 0, 48, 64}, {60, 200}, 1, 1, 0, {255, 255, 255}, 255, false, false},        // holds the 254
        {{40, 0, 40, 40}, {140, 200}, 1, 1, 0, {255, 255, 255}, 255, false, false},      // partly translucent
        {{0, 0, 40, 40}, {220, 200}, 1, 1, 30, {255, 255, 255}, 255, false, false},      // turned
        {{0, 0, 40, 40}, {300, 200}, 1, 1, 0, {255, 255, 255}, 200, false, false},       // faded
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
            const Rect points(c.frame.origin.x / k, c.frame.origin.y / k, c.frame.size.width / k,
                              c.frame.size.height / k);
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

namespace {

RefPtr<Texture> solidTexture(int w, int h, Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return RefPtr<Texture>(Texture::createWithPixels(px.data(), w, h));
}

// The first window pixel whose centre lies at or past an edge given in window pixels: a
// quad covers the pixels whose centres it holds, as a graphics card fills it.
int firstCentreAt(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// What a window pixel shows, for a failure message.
std::string seen(Color4B c) {
    std::ostringstream s;
    s << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
    return s.str();
}

// The same, over black with a red picture meeting a green one.
std::string seenAtJoin(Color4B c) {
    std::string s = seen(c);
    if (c.r < 8 && c.g < 8 && c.b < 8) s += ", the background: a gap";
    if (c.r > 8 && c.g > 8) s += ", both pictures: an overlap";
    return s;
}

}  // namespace

// Two pictures that abut exactly in points, as the map's pages do, share their edge at
// every sub-pixel offset: each pixel shows one of them, never the background through a gap
// and never both through an overlap. Translucent, so that an overlap would show.
TEST_F(RendererTest, AbuttingPicturesMeetWithoutGapOrOverlapAtAnyOffset) {
    constexpr Color4B kRedSeen{160, 0, 0, 255}, kGreenSeen{0, 160, 0, 255};
    // 40 x 24 pixels (20 x 12 points) each; a turned frame is stored 24 wide and 40 high.
    RefPtr<Texture> red = solidTexture(40, 24, {255, 0, 0, 255});
    RefPtr<Texture> green = solidTexture(40, 24, {0, 255, 0, 255});
    RefPtr<Texture> redTurned = solidTexture(24, 40, {255, 0, 0, 255});
    RefPtr<Texture> greenTurned = solidTexture(24, 40, {0, 255, 0, 255});
    auto picture = [](Texture* plain, Texture* turned, bool isTurned) {
        SpriteFrame* f = isTurned ? SpriteFrame::createWithTexture(turned, {0, 0, 40, 24}, true, {0, 0}, {40, 24})
                                  : SpriteFrame::createWithTexture(plain, {0, 0, 40, 24});
        Sprite* s = Sprite::createWithSpriteFrame(f);
        s->setAnchorPoint({0, 0});
        s->setOpacity(160);
        return s;
    };
    struct Case {
        const char* what;
        bool firstTurned, secondTurned;
        float scale;
        bool stacked;  // the second stands on the first instead of beside it
    };
    const Case cases[] = {
        {"side by side", false, false, 1, false},
        {"side by side, scaled up", false, false, 1.37f, false},
        {"side by side, scaled down", false, false, 0.83f, false},
        {"turned frame, then a plain one", true, false, 1, false},
        {"plain frame, then a turned one, scaled", false, true, 1.37f, false},
        {"stacked", false, false, 1, true},
        {"stacked, scaled up", false, false, 1.37f, true},
        {"stacked turned frames, scaled down", true, true, 0.83f, true},
    };
    Scene* scene = Scene::create();
    runScene(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* pair = Node::create();
        Sprite* first = picture(red.get(), redTurned.get(), c.firstTurned);
        Sprite* second = picture(green.get(), greenTurned.get(), c.secondTurned);
        second->setPosition(c.stacked ? Vec2(0, 12) : Vec2(20, 0));
        pair->addChild(first);
        pair->addChild(second);
        pair->setScale(c.scale);
        scene->addChild(pair);
        int bad = 0;
        std::string firstBad;
        for (float base : {100.0f, -7.0f}) {  // on the window, and hanging off its edge
            for (int k = 0; k < 20; ++k) {
                const float at = base + 0.05f * static_cast<float>(k);
                pair->setPosition(c.stacked ? Vec2(200, at) : Vec2(at, 200));
                stepFrames(1);
                // Edges in window pixels along the line through both pictures, in the order
                // the line meets them: start, join, end.
                float start, join, end;
                int across;
                if (c.stacked) {
                    start = 640 - 2 * at;
                    join = 640 - 2 * (at + 12 * c.scale);
                    end = 640 - 2 * (at + 24 * c.scale);
                    across = static_cast<int>(2 * (200 + 10 * c.scale));
                } else {
                    start = 2 * at;
                    join = 2 * (at + 20 * c.scale);
                    end = 2 * (at + 40 * c.scale);
                    across = static_cast<int>(640 - 2 * (200 + 6 * c.scale));
                }
                // Along y the line runs upwards (window rows count down).
                const int s0 = c.stacked ? firstCentreAt(end) : firstCentreAt(start);
                const int s1 = c.stacked ? firstCentreAt(start) : firstCentreAt(end);
                const int j = firstCentreAt(join);
                const int limit = c.stacked ? 640 : 1136;
                for (int i = std::max(0, s0 - 2); i < std::min(limit, s1 + 2); ++i) {
                    Color4B want = kBlack;
                    if (i >= s0 && i < s1) want = (i < j) == !c.stacked ? kRedSeen : kGreenSeen;
                    Color4B got = c.stacked ? pixelAt(across, i) : pixelAt(i, across);
                    if (colorNear(got, want, 2)) continue;
                    if (bad++ == 0) {
                        std::ostringstream m;
                        m << "at " << at << " points, pixel " << i << " (join at pixel " << join << ") shows "
                          << seenAtJoin(got) << "; expected " << seenAtJoin(want);
                        firstBad = m.str();
                    }
                }
            }
        }
        EXPECT_EQ(bad, 0) << firstBad;
        pair->removeFromParent();
    }
}

// The nine slices of a stretched panel meet like abutting pictures, at any position and
// scale: a solid panel shows no line between its slices.
TEST_F(RendererTest, NineSlicePanelShowsNoLineBetweenItsSlices) {
    constexpr Color4B kSeen{0, 0, 160, 255};
    RefPtr<Texture> tex = solidTexture(24, 24, {0, 0, 255, 255});
    Scene* scene = Scene::create();
    runScene(scene);
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(tex.get(), {0, 0, 24, 24}), {4, 4, 4, 4});
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize({50, 30});
    panel->setAnchorPoint({0, 0});
    panel->setOpacity(160);
    scene->addChild(panel);
    int bad = 0;
    std::string firstBad;
    for (float scale : {1.0f, 1.37f, 0.83f}) {
        panel->setScale(scale);
        for (int k = 0; k < 20; ++k) {
            const float at = 100 + 0.05f * static_cast<float>(k);
            panel->setPosition(at, at);
            stepFrames(1);
            const int x0 = firstCentreAt(2 * at), x1 = firstCentreAt(2 * (at + 50 * scale));
            const int y0 = firstCentreAt(640 - 2 * (at + 30 * scale)), y1 = firstCentreAt(640 - 2 * at);
            // A row and a column through the side slices and the middle one.
            for (int row : {y0 + 2, (y0 + y1) / 2, y1 - 3}) {
                for (int x = x0; x < x1; ++x) {
                    Color4B got = pixelAt(x, row);
                    if (colorNear(got, kSeen, 2)) continue;
                    if (bad++ == 0)
                        firstBad = "scale " + std::to_string(scale) + " at " + std::to_string(at) + ": pixel " +
                                   std::to_string(x) + ", " + std::to_string(row) + " shows " + seenAtJoin(got);
                }
            }
            for (int col : {x0 + 2, (x0 + x1) / 2, x1 - 3}) {
                for (int y = y0; y < y1; ++y) {
                    Color4B got = pixelAt(col, y);
                    if (colorNear(got, kSeen, 2)) continue;
                    if (bad++ == 0)
                        firstBad = "scale " + std::to_string(scale) + " at " + std::to_string(at) + ": pixel " +
                                   std::to_string(col) + ", " + std::to_string(y) + " shows " + seenAtJoin(got);
                }
            }
        }
    }
    EXPECT_EQ(bad, 0) << firstBad;
}

// A frame drawn one to one shows its own texels, pixel for pixel, wherever it lies in its
// sheet: the texture coordinates of some whole texels come out a hair short in floats, and
// the software renderer must not round that down into the sheet's transparent padding. A
// turned frame goes through the software renderer's triangle filler, which stretches a
// picture by up to a texel; it too shows nothing but the frame's own texels.
TEST_F(RendererTest, FrameDrawnOneToOneShowsItsOwnTexelsAnywhereInTheSheet) {
    // 552 x 636: texel 15 across and texel 1 down are such positions.
    constexpr int kW = 552, kH = 636, kX = 15, kY = 1, kFw = 20, kFh = 10;
    auto texel = [](int x, int y) {
        return Color4B{static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53), static_cast<uint8_t>(128 | (x + y)),
                       255};
    };
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned frame" : "plain frame");
        // Turned, the frame is stored kFh wide and kFw high.
        const int sw = turned ? kFh : kFw, sh = turned ? kFw : kFh;
        std::vector<uint8_t> px(static_cast<size_t>(kW * kH) * 4, 0);  // transparent padding
        for (int y = kY; y < kY + sh; ++y) {
            for (int x = kX; x < kX + sw; ++x) {
                Color4B c = texel(x, y);
                uint8_t* p = &px[static_cast<size_t>(y * kW + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        RefPtr<Texture> tex(Texture::createWithPixels(px.data(), kW, kH));
        ASSERT_NE(tex.get(), nullptr);
        auto isFrameTexel = [&](Color4B c) {
            for (int y = kY; y < kY + sh; ++y) {
                for (int x = kX; x < kX + sw; ++x) {
                    if (colorNear(c, texel(x, y), 0)) return true;
                }
            }
            return false;
        };
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithSpriteFrame(
            SpriteFrame::createWithTexture(tex.get(), {kX, kY, kFw, kFh}, turned, {0, 0}, {kFw, kFh}));
        ASSERT_NE(s, nullptr);
        s->setAnchorPoint({0, 0});
        s->setPosition(100, 100);  // window pixels 200..220 across, rows 430..440
        scene->addChild(s);
        runScene(scene);
        int bad = 0;
        std::string firstBad;
        for (int j = 0; j < kFh; ++j) {      // picture rows, top first
            for (int i = 0; i < kFw; ++i) {  // picture columns, left first
                const Color4B got = pixelAt(200 + i, 430 + j);
                if (turned ? isFrameTexel(got) : colorNear(got, texel(kX + i, kY + j), 0)) continue;
                if (bad++ == 0) {
                    firstBad = "picture pixel " + std::to_string(i) + ", " + std::to_string(j) + " shows " + seen(got);
                }
            }
        }
        EXPECT_EQ(bad, 0) << firstBad;
    }
}

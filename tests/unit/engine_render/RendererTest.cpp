/*
 * Draws known shapes through the renderer and reads single pixels back to check colour, clipping,
 * render targets and clearing. Some tests build a scene and let its nodes draw themselves; others
 * call the renderer directly between beginFrame and endFrame. Two units are in play: node sizes
 * and pixelAtPoint use points on a 568 x 320 screen, while pixelAt, clip rects and PixelRect use
 * window pixels on 1136 x 640, so one point spans two pixels. Many samples sit close to an edge,
 * so that a shape which is shifted, flipped or wrongly sized changes a tested pixel.
 */
#include "RenderTestSupport.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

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
    // The node's own transform is ignored, so px_ stays in window pixels wherever the node is
    // placed. One pop follows for each push, which leaves the clip stack as draw found it for the
    // nodes drawn next.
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
    // With no size given the layer takes the whole 568 x 320 screen. It is shrunk to 5 x 5 before
    // it joins the scene, because at full size it would cover the red layer added before it.
    LayerColor* full = LayerColor::create({0, 0, 255, 255});
    EXPECT_EQ(full->getContentSize(), Size(568, 320));
    EXPECT_EQ(full->getOpacity(), 255);
    full->changeWidthAndHeight(5, 5);
    scene->addChild(full);
    runScene(scene);

    EXPECT_EQ(layer->getOpacity(), 128);
    // Opacity 128 over black gives 255 * 128 / 255 = 128 red. The next three samples lie one point
    // past the left, right and top edges of a layer that covers x 10..110 and y 20..70.
    EXPECT_TRUE(colorNear(pixelAtPoint({60, 45}), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAtPoint({9, 45}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({111, 45}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({60, 71}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({2, 2}), {0, 0, 255, 255}));

    // The right edge moves from 110 to 210, so x 150, which was outside the layer before, now
    // shows its new colour.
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
    // The far edge of a clip is exclusive: 299 is the last white pixel and 300 the first black
    // one. 150 lies only in the outer clip and 350 only in the inner, so white at either would
    // mean that one clip had replaced the other.
    EXPECT_TRUE(colorNear(pixelAt(250, 250), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(299, 299), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(150, 150), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(350, 350), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(300, 250), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(605, 5), kWhite));
    // Each of these two samples lies in one of the disjoint clips, so red here would mean that
    // clip was applied alone.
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
    // Alpha 128 keeps 127/255 of the red below and adds 128 of the target's green. At x 500 the
    // target holds only its black clear, which dims the red to 127 and adds nothing.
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
    // The transform maps (x, y) to (300 + x, 300 - y), so the rect's corner (0, 0) lands on (300,
    // 300) and (200, 100) on (500, 200).
    r.drawTexturedRect(target, {1, 0, 0, -1, 300, 300}, {0, 0, 200, 100}, uv, {255, 255, 255, 255});
    r.endFrame();
    // The samples are 5 pixels in from the corners, one per colour, so a mirrored or upside-down
    // image would swap them.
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
        // A point 2 in from the outer corner of its quarter: the texture starts at (80, 90) on
        // screen, so the first quarter is read at (82, 92).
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
    // Had the clear been blended over the blue, this pixel would read about (128, 0, 127) instead.
    EXPECT_TRUE(colorNear(pixelAt(120, 120), {255, 0, 0, 128}));
    EXPECT_TRUE(colorNear(pixelAt(90, 120), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(160, 160), {0, 0, 255, 255}));
}

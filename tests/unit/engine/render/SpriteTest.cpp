#include "engine/render/Sprite.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/RenderTestSupport.h"

using namespace eng;

namespace {
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kCyan{0, 255, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kOrange{255, 128, 0, 255};
}  // namespace

class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("TestSheet.plist"));
        scene_ = Scene::create();
        runScene(scene_);
    }
    // Adds the sprite to the running scene at a design point and draws a frame.
    Sprite* show(Sprite* s, Vec2 at) {
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        s->setPosition(at);
        scene_->addChild(s);
        stepFrames(1);
        return s;
    }
    Scene* scene_ = nullptr;
};

TEST_F(SpriteTest, FrameOrFileRulePrefersTheCachedFrame) {
    // "fileToo.png" is both a frame (white) and an image file (orange).
    Sprite* frame = Sprite::createWithName("fileToo.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), Size(2, 2));
    show(frame, {50, 50});
    EXPECT_TRUE(colorNear(pixelAtPoint({50, 50}), kWhite));

    Sprite* file = Sprite::createWithName("loose.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), Size(3, 2));
    EXPECT_EQ(file->getTexture(), TextureCache::getInstance().getTextureForKey("loose.png"));

    SpriteFrameCache::getInstance().removeSpriteFramesFromFile("TestSheet.plist");
    Sprite* fallback = show(Sprite::createWithName("fileToo.png"), {80, 50});
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getContentSize(), Size(4, 4));
    EXPECT_TRUE(colorNear(pixelAtPoint({80, 50}), kOrange));
    EXPECT_TRUE(logLines().empty());

    EXPECT_EQ(Sprite::createWithName("neither.png"), nullptr);
    EXPECT_EQ(countLogLines("neither.png"), 1u);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(SpriteTest, TrimmedFrameIsDrawnShiftedByItsOffsetInsideTheUntrimmedSize) {
    Sprite* s = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(6, 4));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Untrimmed 6 x 4 points centred on (100, 100): node origin (97, 98). The 2 x 2 trimmed
    // square sits 1 point right and 1 up of centre: x 100..102, y 100..102.
    EXPECT_EQ(s->getDrawnRect(), Rect(3, 2, 2, 2));
    show(s, {100, 100});
    EXPECT_TRUE(colorNear(pixelAtPoint({101, 101}), kGreen));
    EXPECT_TRUE(colorNear(pixelAtPoint({99, 101}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({101, 99}), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint({102.5f, 101}), kBlack));
    // In window pixels: x 200..203, y 436..439.
    EXPECT_TRUE(colorNear(pixelAt(200, 436), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(203, 439), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(204, 439), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(200, 440), kBlack));
}

TEST_F(SpriteTest, FlippedTrimmedFrameMirrorsItsOffset) {
    Sprite* s = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(s, nullptr);
    s->setFlipX(true);
    s->setFlipY(true);
    EXPECT_EQ(s->getDrawnRect(), Rect(1, 0, 2, 2));
    show(s, {100, 100});
    EXPECT_TRUE(colorNear(pixelAtPoint({99, 99}), kGreen));
    EXPECT_TRUE(colorNear(pixelAtPoint({101, 101}), kBlack));
}

TEST_F(SpriteTest, RotatedFrameIsTurnedBackUpright) {
    // rot.png is a 12 x 4 point picture: top blue | yellow, bottom magenta | cyan.
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {false, false, kBlue, kYellow, kMagenta, kCyan},
        {true, false, kYellow, kBlue, kCyan, kMagenta},
        {false, true, kMagenta, kCyan, kBlue, kYellow},
    };
    float x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        Sprite* s = Sprite::createWithSpriteFrameName("rot.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(12, 4));
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        show(s, {x, 100});
        // Quadrant centres: x +-3, y +-1 around the sprite's centre.
        EXPECT_TRUE(colorNear(pixelAtPoint({x - 3, 101}), c.topLeft));
        EXPECT_TRUE(colorNear(pixelAtPoint({x + 3, 101}), c.topRight));
        EXPECT_TRUE(colorNear(pixelAtPoint({x - 3, 99}), c.bottomLeft));
        EXPECT_TRUE(colorNear(pixelAtPoint({x + 3, 99}), c.bottomRight));
        x += 20;
    }
}

// The software renderer used to read past the texture (and crash) for a turned picture
// of a large sheet drawn over about a thousand pixels, as the map pages are.
TEST_F(SpriteTest, LargeRotatedFrameIsDrawnWholeAndUpright) {
    // A sheet like the map's: a 1136 x 640 picture stored turned at (1138, 0). Turned
    // clockwise, the picture's top half is the stored right half and its left half the
    // stored upper half.
    const int texW = 1856, texH = 1200, storedW = 640, storedH = 1136;
    std::vector<uint8_t> rgba(static_cast<size_t>(texW) * texH * 4, 0);
    for (int sy = 0; sy < storedH; ++sy) {
        for (int sx = 0; sx < storedW; ++sx) {
            bool top = sx >= storedW / 2, left = sy < storedH / 2;
            Color4B c = top ? (left ? kBlue : kYellow) : (left ? kMagenta : kCyan);
            uint8_t* p = &rgba[(static_cast<size_t>(sy) * texW + 1138 + sx) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    }
    RefPtr<Texture> texture = Texture::createWithPixels(rgba.data(), texW, texH);
    ASSERT_NE(texture, nullptr);
    RefPtr<SpriteFrame> frame =
        SpriteFrame::createWithTexture(texture.get(), Rect(1138, 0, 1136, 640), true, {}, Size(1136, 640));
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        Sprite* s = Sprite::createWithSpriteFrame(frame.get());
        ASSERT_NE(s, nullptr);
        s->setGrey(grey);
        show(s, {284, 160});
        auto expect = [grey](Color4B c) -> Color4B {
            if (!grey) return c;
            auto l = static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114 + 500) / 1000);
            return {l, l, l, 255};
        };
        EXPECT_TRUE(colorNear(pixelAtPoint({140, 240}), expect(kBlue)));
        EXPECT_TRUE(colorNear(pixelAtPoint({430, 240}), expect(kYellow)));
        EXPECT_TRUE(colorNear(pixelAtPoint({140, 80}), expect(kMagenta)));
        EXPECT_TRUE(colorNear(pixelAtPoint({430, 80}), expect(kCyan)));
        // The far corners.
        EXPECT_TRUE(colorNear(pixelAtPoint({2, 318}), expect(kBlue)));
        EXPECT_TRUE(colorNear(pixelAtPoint({566, 2}), expect(kCyan)));
        s->removeFromParentAndCleanup(true);
    }
}

TEST_F(SpriteTest, ColourOpacityGreyAndAdditiveChangeTheDrawnPixels) {
    Sprite* tinted = Sprite::createWithSpriteFrameName("fileToo.png");
    tinted->setColor({255, 0, 0});
    show(tinted, {20, 20});
    EXPECT_TRUE(colorNear(pixelAtPoint({20, 20}), kRed));

    Sprite* faded = Sprite::createWithSpriteFrameName("fileToo.png");
    faded->setOpacity(128);
    show(faded, {40, 20});
    EXPECT_TRUE(colorNear(pixelAtPoint({40, 20}), {128, 128, 128, 255}));

    // Grey mode desaturates: pure red becomes its luma (76).
    Sprite* grey = Sprite::createWithSpriteFrameName("red.png");
    grey->setGrey(true);
    show(grey, {60, 20});
    EXPECT_TRUE(colorNear(pixelAtPoint({60, 20}), {76, 76, 76, 255}));
    grey->setGrey(false);
    stepFrames(1);
    EXPECT_TRUE(colorNear(pixelAtPoint({60, 20}), kRed));

    // Additive: red over a green square gives yellow; normal blending would cover it.
    show(Sprite::createWithSpriteFrameName("trim.png"), {80, 20});
    Sprite* over = Sprite::createWithSpriteFrameName("red.png");
    over->setBlendMode(BlendMode::Additive);
    show(over, {81, 21});  // the green square is at (80..82, 20..22)
    EXPECT_TRUE(colorNear(pixelAtPoint({81, 21}), kYellow));
}

TEST_F(SpriteTest, TextureRectAndDisplayFrameSetSizeAndPicture) {
    Texture* sheet = SpriteFrameCache::getInstance().getSpriteFrameByName("red.png")->getTexture();
    Sprite* s = Sprite::createWithTexture(sheet);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(16, 12));
    s->setTextureRect(Rect(4, 0, 2, 2));  // points: pixels 8..12 across = the green square
    EXPECT_EQ(s->getContentSize(), Size(2, 2));
    show(s, {30, 60});
    EXPECT_TRUE(colorNear(pixelAtPoint({30, 60}), kGreen));

    SpriteFrame* white = SpriteFrameCache::getInstance().getSpriteFrameByName("fileToo.png");
    s->setDisplayFrame(white);
    EXPECT_TRUE(s->isFrameDisplayed(white));
    stepFrames(1);
    EXPECT_TRUE(colorNear(pixelAtPoint({30, 60}), kWhite));

    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(countLogLines("absent.png"), 1u);
}

TEST_F(SpriteTest, ConsecutiveSpritesOfOneTextureGoInOneDrawCall) {
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "red.png" : "rot.png");
        s->setPosition(10.0f + i * 5, 150);
        scene_->addChild(s);
    }
    stepFrames(1);
    Renderer* r = app().getRenderer();
    EXPECT_EQ(r->getQuadCount(), 50u);
    EXPECT_EQ(r->getDrawCalls(), 1u);

    // A sprite of another texture in the middle splits the batch in three.
    Sprite* other = Sprite::create("loose.png");
    ASSERT_NE(other, nullptr);
    other->setPosition(200, 200);
    scene_->addChild(other);
    scene_->addChild(Sprite::createWithSpriteFrameName("red.png"));
    stepFrames(1);
    EXPECT_EQ(r->getDrawCalls(), 3u);
}

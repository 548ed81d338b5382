// What the widgets look like: small regions of a headless frame compared with committed
// pictures in tests/fixtures/widgets/golden/ (PELORA_UPDATE_GOLDEN=1 rewrites them after a
// deliberate change; look at the new pictures before committing them).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontAliases.h"
#include "engine/text/LabelAtlas.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/TTFFontCache.h"
#include "engine/text/TextRuns.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

class WidgetDrawingTest : public WidgetTest {
protected:
    // Saves the window pixels of a design-point rectangle and compares them with the
    // golden picture of that name.
    ::testing::AssertionResult matchesGolden(const std::string& name, Rect points, int tolerance = 8) {
        Director::getInstance()->drawScene();
        SDL_Surface* frame = app().getSurface();
        Vec2 topLeft = Director::getInstance()->convertToUI({points.getMinX(), points.getMaxY()});
        SDL_Rect src{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(points.size.width * 2),
                     static_cast<int>(points.size.height * 2)};
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(frame, &src, out, nullptr);
        std::string actual = dataDir() + name + ".png";
        IMG_SavePNG(out, actual.c_str());
        SDL_FreeSurface(out);
        return comparePng(actual, fixturePath("widgets/golden/" + name + ".png"), tolerance);
    }

    Scene* scene_ = nullptr;
    void SetUp() override {
        WidgetTest::SetUp();
        scene_ = Scene::create();
        runScene(scene_);
    }
};

TEST_F(WidgetDrawingTest, OutlineTextAlignsInItsBoxBothWays) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 at;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {10, 250}},
        {TextHAlignment::Center, TextVAlignment::Center, {10, 190}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {10, 130}},
    };
    for (const Case& c : cases) {
        LabelTTF* box = LabelTTF::create("Bingo 75", "Arial", 12, {100, 40}, c.h, c.v);
        ASSERT_NE(box, nullptr);
        box->setAnchorPoint({0, 0});
        box->setPosition(c.at);
        box->setColor({255, 220, 0});
        // A grey frame shows where the box is.
        Sprite* frame = Sprite::create("nine.png");
        ASSERT_NE(frame, nullptr);
        frame->setAnchorPoint({0, 0});
        frame->setScale(100.0f / 12, 40.0f / 12);
        frame->setOpacity(60);
        frame->setPosition(c.at);
        scene_->addChild(frame);
        scene_->addChild(box);
        // The text sits where its alignment puts it inside the 100 x 40 box.
        const Rect& t = box->getTextRect();
        if (c.h == TextHAlignment::Left) {
            EXPECT_LT(t.getMinX(), 2.0f);
        }
        if (c.h == TextHAlignment::Right) {
            EXPECT_GT(t.getMaxX(), 98.0f);
        }
        if (c.v == TextVAlignment::Top) {
            EXPECT_GT(t.getMaxY(), 38.0f);
        }
        if (c.v == TextVAlignment::Bottom) {
            EXPECT_LT(t.getMinY(), 2.0f);
        }
    }
    EXPECT_TRUE(matchesGolden("text_alignment", Rect(0, 120, 120, 180)));
}

// A label in a box keeps as its texture only what its text inks, with one clear texel
// around it, and draws exactly the pixels the same text draws without a box, moved to where
// the alignment puts it.
TEST_F(WidgetDrawingTest, ABoxedLabelDrawsItsTextLikeAnUnboxedOneMovedIntoPlace) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top},
        {TextHAlignment::Center, TextVAlignment::Center},
        {TextHAlignment::Right, TextVAlignment::Bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        scene_->removeAllChildren();
        LabelTTF* boxed = LabelTTF::create("Bingo 75", "Arial", 12, {150, 60}, c.h, c.v);
        LabelTTF* plain = LabelTTF::create("Bingo 75", "Arial", 12);
        ASSERT_NE(boxed, nullptr);
        ASSERT_NE(plain, nullptr);
        const Rect t = boxed->getTextRect();
        ASSERT_NE(boxed->getTexture(), nullptr);
        EXPECT_LE(boxed->getTexture()->getPixelsWide(), static_cast<int>(t.size.width * 2) + 2);
        EXPECT_LE(boxed->getTexture()->getPixelsHigh(), static_cast<int>(t.size.height * 2) + 2);
        EXPECT_EQ(boxed->getContentSize(), Size(150, 60)) << "the box is still the node's size";
        const Vec2 boxAt(10, 100), plainAt(200, 100);
        for (LabelTTF* l : {boxed, plain}) {
            l->setAnchorPoint({0, 0});
            scene_->addChild(l);
        }
        boxed->setPosition(boxAt);
        plain->setPosition(plainAt + t.origin - plain->getTextRect().origin);
        Director::getInstance()->drawScene();
        const Vec2 a = Director::getInstance()->convertToUI(boxAt + Vec2(t.getMinX(), t.getMaxY()));
        const Vec2 b = Director::getInstance()->convertToUI(plainAt + Vec2(t.getMinX(), t.getMaxY()));
        int inked = 0, mismatches = 0;
        for (int y = 0; y < static_cast<int>(t.size.height * 2); ++y) {
            for (int x = 0; x < static_cast<int>(t.size.width * 2); ++x) {
                const Color4B p = pixelAt(static_cast<int>(a.x) + x, static_cast<int>(a.y) + y);
                const Color4B q = pixelAt(static_cast<int>(b.x) + x, static_cast<int>(b.y) + y);
                inked += p.r > 0;
                mismatches += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        }
        EXPECT_GT(inked, 50);
        EXPECT_EQ(mismatches, 0);
    }
}

// Letters the font lacks (a name typed in Chinese, say) come from the fallback font at the
// same size, beside the font's own letters on one line; a line the font covers whole is
// measured and drawn by the font alone.
TEST_F(WidgetDrawingTest, LettersTheFontLacksComeFromTheFallbackFont) {
    const std::string cjk = "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e";  // three Chinese letters
    TTF_Font* font = TTFFontCache::getInstance().get(FontAliases::getInstance().resolve("AardvarkBold.ttf"), 24);
    ASSERT_NE(font, nullptr);
    // The fallback of the table's chain that has Chinese.
    TTF_Font* fallback = TextRuns(font, 24).fontFor(0x738B);
    ASSERT_NE(fallback, font) << "the font table names a fallback font with Chinese";
    ASSERT_FALSE(TTF_GlyphIsProvided32(font, 0x738B)) << "else this shows nothing";
    ASSERT_TRUE(TTF_GlyphIsProvided32(fallback, 0x738B));
    auto width = [](TTF_Font* f, const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    };
    struct Case {
        std::string text;
        int pixelsWide;
    } cases[] = {
        {"Bingo " + cjk, width(font, "Bingo ") + width(fallback, cjk)},
        {cjk, width(fallback, cjk)},
        {"Bingo 75", width(font, "Bingo 75")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scene_->removeAllChildren();
        LabelTTF* label = LabelTTF::create(c.text, "AardvarkBold.ttf", 12);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getContentSize().width, static_cast<float>(c.pixelsWide) / 2);
        EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(TTF_FontHeight(font)) / 2);
        label->setAnchorPoint({0, 0});
        label->setPosition(20, 100);
        scene_->addChild(label);
        Director::getInstance()->drawScene();
        // The last letters, the fallback's where there are any, are drawn, not left clear.
        const Vec2 topLeft = Director::getInstance()->convertToUI(Vec2(20, 100 + label->getContentSize().height));
        const int right = static_cast<int>(topLeft.x) + c.pixelsWide;
        int inked = 0;
        for (int y = 0; y < TTF_FontHeight(font); ++y)
            for (int x = right - 30; x < right; ++x) inked += pixelAt(x, static_cast<int>(topLeft.y) + y).r > 0;
        EXPECT_GT(inked, 40);
    }
    // A box breaks a mixed line between words by the widths of both fonts.
    LabelTTF* box = LabelTTF::create("Bingo " + cjk + " " + cjk, "AardvarkBold.ttf", 12,
                                     {static_cast<float>(width(font, "Bingo ") + width(fallback, cjk)) / 2 + 2, 60},
                                     TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->getTextRect().size.height, static_cast<float>(TTF_FontHeight(font)) / 2 + 1) << "two lines";
}

// A name can be typed in any script Debian's fonts cover: every letter of these comes from
// a font that has it, so none shows as a box, and the label draws ink for each.
TEST_F(WidgetDrawingTest, EveryScriptANameIsTypedInHasAFontInTheChain) {
    TTF_Font* font = TTFFontCache::getInstance().get(FontAliases::getInstance().resolve("AardvarkBold.ttf"), 24);
    ASSERT_NE(font, nullptr);
    TextRuns runs(font, 24);
    const char* names[] = {"Zoë Ångström", "Ωμέγα", "Иван",  "李雷", "さくら", "محمد",
                           "שלום",         "देवी",   "สมชาย", "Արամ", "ნინო",   "தமிழ்"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> cps;
        utf8::decode(name, cps);
        for (uint32_t cp : cps) {
            if (cp == ' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(runs.fontFor(cp), cp)) << "no font has U+" << std::hex << cp;
        }
        EXPECT_GT(runs.width(name), 0);
        SDL_Surface* drawn = runs.render(name);
        ASSERT_NE(drawn, nullptr);
        int inked = 0;
        for (int y = 0; y < drawn->h; ++y)
            for (int x = 0; x < drawn->w; ++x) {
                Uint32 px = 0;
                std::memcpy(&px, static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch + x * 4, 4);
                Uint8 r, g, b, a;
                SDL_GetRGBA(px, drawn->format, &r, &g, &b, &a);
                inked += a > 128;
            }
        SDL_FreeSurface(drawn);
        EXPECT_GT(inked, 20 * static_cast<int>(cps.size()) / 4);
    }
}

// A line that starts with a right-to-left word is laid out from the right: "שלום AB" then
// shows the Latin word at the left and the Hebrew at the right, the very picture of
// "AB שלום", which is laid out from the left.
TEST_F(WidgetDrawingTest, ARightToLeftLineIsLaidOutFromTheRight) {
    TTF_Font* font = TTFFontCache::getInstance().get(FontAliases::getInstance().resolve("AardvarkBold.ttf"), 24);
    ASSERT_NE(font, nullptr);
    TextRuns runs(font, 24);
    EXPECT_TRUE(TextRuns::isRightToLeft(0x05E9));
    EXPECT_TRUE(TextRuns::isRightToLeft(0x0645));
    EXPECT_FALSE(TextRuns::isRightToLeft('a'));
    SDL_Surface* latinFirst = runs.render("AB \u05E9\u05DC\u05D5\u05DD");
    SDL_Surface* hebrewFirst = runs.render("\u05E9\u05DC\u05D5\u05DD AB");
    ASSERT_NE(latinFirst, nullptr);
    ASSERT_NE(hebrewFirst, nullptr);
    ASSERT_EQ(latinFirst->w, hebrewFirst->w);
    ASSERT_EQ(latinFirst->h, hebrewFirst->h);
    int differing = 0;
    for (int y = 0; y < latinFirst->h; ++y)
        differing += std::memcmp(static_cast<Uint8*>(latinFirst->pixels) + y * latinFirst->pitch,
                                 static_cast<Uint8*>(hebrewFirst->pixels) + y * hebrewFirst->pitch,
                                 static_cast<size_t>(latinFirst->w) * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ";
    SDL_FreeSurface(latinFirst);
    SDL_FreeSurface(hebrewFirst);
}

// Outline and shadow copies take the drawn text of the label they copy; a label drawn
// otherwise (another size) draws the text itself.
TEST_F(WidgetDrawingTest, ALabelLikeAnotherShowsItsDrawnTextAndFollowsIt) {
    LabelTTF* source = LabelTTF::create("Bingo", "Arial", 12, {100, 40}, TextHAlignment::Right, TextVAlignment::Bottom);
    ASSERT_NE(source, nullptr);
    LabelTTF* copy = LabelTTF::createLike(*source);
    ASSERT_NE(copy, nullptr);
    LabelTTF* drawn = LabelTTF::create("Bingo", "Arial", 12, {100, 40}, TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_EQ(copy->getTexture(), source->getTexture());
    EXPECT_EQ(copy->getString(), "Bingo");
    EXPECT_EQ(copy->getContentSize(), drawn->getContentSize());
    EXPECT_EQ(copy->getTextRect(), drawn->getTextRect());
    EXPECT_EQ(copy->getHorizontalAlignment(), TextHAlignment::Right);

    source->setString("Bingo 75");
    copy->setStringFrom(*source);
    EXPECT_EQ(copy->getString(), "Bingo 75");
    EXPECT_EQ(copy->getTexture(), source->getTexture());
    EXPECT_EQ(copy->getTextRect(), source->getTextRect());

    LabelTTF* larger = LabelTTF::create("", "Arial", 20, {100, 40}, TextHAlignment::Right, TextVAlignment::Bottom);
    larger->setStringFrom(*source);
    EXPECT_EQ(larger->getString(), "Bingo 75");
    ASSERT_NE(larger->getTexture(), nullptr);
    EXPECT_NE(larger->getTexture(), source->getTexture());
    EXPECT_GT(larger->getTextRect().size.height, source->getTextRect().size.height);
}

TEST_F(WidgetDrawingTest, NineSliceKeepsCornersAndStretchesTheRest) {
    // nine.png: 24 x 24 px = 12 x 12 points with 3-point red corners.
    Scale9Sprite* s = Scale9Sprite::create("nine.png", Rect(3, 3, 6, 6));
    ASSERT_NE(s, nullptr);
    s->setPreferredSize({80, 30});
    s->setAnchorPoint({0, 0});
    s->setPosition(10, 10);
    scene_->addChild(s);
    Scale9Sprite* small = Scale9Sprite::create("nine.png", Rect(3, 3, 6, 6));
    small->setPreferredSize({4, 40});  // narrower than its corners: they shrink
    small->setAnchorPoint({0, 0});
    small->setPosition(100, 5);
    scene_->addChild(small);
    Director::getInstance()->drawScene();
    EXPECT_TRUE(colorNear(pixelAtPoint({11, 39}), {255, 0, 0, 255}));  // top-left corner
    EXPECT_TRUE(colorNear(pixelAtPoint({50, 39}), {0, 255, 0, 255}));  // top edge, stretched
    EXPECT_TRUE(colorNear(pixelAtPoint({50, 25}), {0, 0, 255, 255}));  // centre
    EXPECT_TRUE(colorNear(pixelAtPoint({88, 11}), {255, 0, 0, 255}));  // bottom-right corner
    EXPECT_TRUE(colorNear(pixelAtPoint({87, 25}), {0, 255, 0, 255}));  // right edge
    EXPECT_TRUE(matchesGolden("nine_slice", Rect(0, 0, 110, 50)));
}

TEST_F(WidgetDrawingTest, ProgressBarShowsItsPercentageFromTheLeft) {
    // bar.png: 40 x 8 points, orange left half, yellow right half.
    const float percents[] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
        ASSERT_NE(bar, nullptr);
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(percents[i]);
        bar->setPosition(30, 15 + 12.0f * static_cast<float>(i));
        scene_->addChild(bar);
        EXPECT_FLOAT_EQ(bar->getVisibleRect().size.width, 40 * percents[i] / 100);
    }
    Director::getInstance()->drawScene();
    EXPECT_TRUE(colorNear(pixelAtPoint({12, 15}), {0, 0, 0, 255}));      // 0 %: nothing
    EXPECT_TRUE(colorNear(pixelAtPoint({29, 27}), {255, 128, 0, 255}));  // 50 %: the left half
    EXPECT_TRUE(colorNear(pixelAtPoint({31, 27}), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAtPoint({49, 39}), {255, 255, 0, 255}));  // 100 %: all
    EXPECT_TRUE(matchesGolden("progress_bar", Rect(0, 5, 60, 40)));
}

TEST_F(WidgetDrawingTest, DigitAtlasAndRenderTextureAndFrameAnimation) {
    LabelAtlas* digits = LabelAtlas::create("07:", "digits.png", 8, 12, '0');
    ASSERT_NE(digits, nullptr);
    EXPECT_FLOAT_EQ(digits->getContentSize().width, 12.0f);
    EXPECT_EQ(LabelAtlas::create("1", "digits.png", 100, 12, '0'), nullptr);  // glyphs wider than the image

    RenderTexture* rt = RenderTexture::create(20, 20);
    ASSERT_NE(rt, nullptr);
    Sprite* red = Sprite::create("nine.png");
    red->setPosition(6, 14);  // its red top-left corner lands near the picture's top-left
    EXPECT_TRUE(rt->beginWithClear({0, 0, 0, 0}));
    rt->drawNode(red);
    rt->end();
    EXPECT_FLOAT_EQ(rt->getSprite()->getContentSize().width, 20.0f);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 40);
    // On screen the whole picture shows: the sprite's 3-point red corners at the top-left
    // and its blue centre, the untouched rest transparent.
    rt->setPosition(300, 200);  // covers x 290..310, y 190..210
    scene_->addChild(rt);
    Director::getInstance()->drawScene();
    EXPECT_TRUE(colorNear(pixelAtPoint({291, 209}), {255, 0, 0, 255}));  // top-left corner
    EXPECT_TRUE(colorNear(pixelAtPoint({301, 199}), {255, 0, 0, 255}));  // the sprite's bottom-right
    EXPECT_TRUE(colorNear(pixelAtPoint({296, 204}), {0, 0, 255, 255}));  // its centre
    EXPECT_TRUE(colorNear(pixelAtPoint({308, 192}), {0, 0, 0, 255}));    // outside it
    rt->removeFromParent();

    Sprite* s = Sprite::create("frame0.png");
    ASSERT_NE(s, nullptr);
    scene_->addChild(s);
    Animation* a = Animation::create();
    for (const char* n : {"frame0.png", "frame1.png", "frame2.png"}) a->addSpriteFrameWithName(n);
    a->setDelayPerUnit(0.1f);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.3f);
    Animate* anim = Animate::create(a);
    s->runAction(anim);
    step(0.15);
    EXPECT_EQ(s->getTexture(), TextureCache::getInstance().getTextureForKey("frame1.png"));
    step(0.3);
    EXPECT_EQ(s->getTexture(), TextureCache::getInstance().getTextureForKey("frame2.png"));
}

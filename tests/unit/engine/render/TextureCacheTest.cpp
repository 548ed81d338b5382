/*
 * Follows textures through the cache: how long they live, how they come back after device loss,
 * and how preloading and grey copies fill it. Images come from fixtures or are generated in the
 * tests, and the outcome is checked by key, by pointer or by reading back drawn pixels. Where
 * unused textures are dropped, the order matters: whatever should keep a texture must hold it
 * before the release pool is drained, and the pool is drained before the cache is asked to let go.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "support/RenderTestSupport.h"

using namespace eng;

class TextureCacheTest : public RenderTest {};

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsTheOnesStillShown) {
    TextureCache& cache = TextureCache::getInstance();
    Texture* loose = cache.addImage("loose.png");
    Texture* orange = cache.addImage("fileToo.png");
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(orange, nullptr);
    // A second request for the same name returns the texture already held.
    EXPECT_EQ(cache.addImage("loose.png"), loose);
    EXPECT_EQ(loose->getContentSize(), Size(3, 2));

    Scene* scene = Scene::create();
    scene->addChild(Sprite::createWithTexture(loose));
    runScene(scene);
    // Drops the references still waiting in the pool, so that only real holders count. The scene
    // is running by now and keeps its sprite, which keeps loose.png; nothing holds fileToo.png any
    // longer.
    ReleasePool::getInstance().drain();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("loose.png"), loose);
    EXPECT_EQ(cache.getTextureForKey("fileToo.png"), nullptr);

    // A sheet's texture stays while its frames are cached and goes with them.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("TestSheet.plist"));
    ReleasePool::getInstance().drain();
    cache.removeUnusedTextures();
    EXPECT_NE(cache.getTextureForKey("TestSheet.png"), nullptr);
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile("TestSheet.plist");
    // Nothing was removed while the frames were cached, so the frames were what held the sheet's
    // texture. Removing them does not take the texture out at once in this test's terms; this call
    // is what clears it.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("TestSheet.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("loose.png"), loose);
}

TEST_F(TextureCacheTest, ReloadAfterDeviceLossDrawsTheSamePictures) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("TestSheet.plist"));
    std::vector<uint8_t> px(4 * 4 * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i + 1] = 200;  // green
        px[i + 3] = 255;
    }
    // Made from 4 x 4 pixels of 4 bytes, 64 in all, with no image file behind it, so a reload that
    // only read files again would lose it.
    Texture* generated = TextureCache::createTexture(px.data(), 4, 4);
    ASSERT_NE(generated, nullptr);
    Scene* scene = Scene::create();
    Sprite* a = Sprite::createWithSpriteFrameName("red.png");
    a->setPosition(50, 50);
    Sprite* b = Sprite::createWithTexture(generated);
    b->setPosition(100, 50);
    Sprite* grey = Sprite::createWithSpriteFrameName("red.png");
    grey->setGrey(true);
    grey->setPosition(150, 50);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(grey);
    runScene(scene);

    Texture::releaseAllDeviceTextures();  // what a lost device leaves behind
    stepFrames(1);
    // Black here proves the picture was really gone; without this check the test would pass even
    // if the release did nothing.
    EXPECT_TRUE(colorNear(pixelAtPoint({50, 50}), {0, 0, 0, 255}));
    TextureCache::getInstance().reloadAllTextures();
    stepFrames(1);
    EXPECT_TRUE(colorNear(pixelAtPoint({50, 50}), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAtPoint({100, 50}), {0, 200, 0, 255}));
    // Pure red turns to grey 76, from 255 * 0.299, so the grey copy has to come back along with
    // the coloured texture.
    EXPECT_TRUE(colorNear(pixelAtPoint({150, 50}), {76, 76, 76, 255}));
}

// Decoded out of order (largest first, on several threads) and uploaded as each one comes
// in, every image still lands under its own name; a broken or missing one is left out.
TEST_F(TextureCacheTest, PreloadingManyImagesCachesEachUnderItsOwnName) {
    std::vector<std::string> names;
    for (int i = 0; i < 24; ++i) {
        // Sizes that differ, and file sizes in no particular order.
        int w = 4 + (i * 7) % 23, h = 3 + i;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(i * 10), 0, 0, 255));
        std::string path = dataDir() + "image" + std::to_string(i) + ".png";
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        names.push_back(path);
    }
    std::ofstream(dataDir() + "broken.png") << "not a picture";
    // Placed among the good images, so a failure that stopped the batch or shifted the names would
    // show in the ones after it. The first entry is still image0, which is then asked for twice.
    names.insert(names.begin() + 5, dataDir() + "broken.png");
    names.push_back(dataDir() + "missing.png");
    names.push_back(names[0]);  // asked twice

    TextureCache& cache = TextureCache::getInstance();
    cache.preloadImages(names);
    for (int i = 0; i < 24; ++i) {
        Texture* t = cache.getTextureForKey(dataDir() + "image" + std::to_string(i) + ".png");
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->getPixelsWide(), 4 + (i * 7) % 23) << i;
        EXPECT_EQ(t->getPixelsHigh(), 3 + i) << i;
    }
    EXPECT_EQ(cache.getTextureForKey(dataDir() + "broken.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey(dataDir() + "missing.png"), nullptr);
    // Preloading passes over the broken and the missing file without a log line.
    EXPECT_TRUE(logLines().empty());
}

// An image wanted grey gets its grey copy while it is decoded, so the first grey draw
// reads no file; the copy is the one the first grey draw would have made.
TEST_F(TextureCacheTest, GreyCopyWantedIsMadeWhileDecodingAndMatchesTheLateOne) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<uint8_t*>(s->pixels);
    // The cast wraps at 256, giving mixed colours and alphas: the first pixel is 11, 48, 85, 122.
    // Writing straight through works because a row is exactly 6 * 4 = 24 bytes, with no padding.
    for (int i = 0; i < 6 * 4 * 4; ++i) px[i] = static_cast<uint8_t>(i * 37 + 11);
    const std::string early = dataDir() + "early.png", late = dataDir() + "late.png";
    ASSERT_EQ(IMG_SavePNG(s, early.c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(s, late.c_str()), 0);
    SDL_FreeSurface(s);

    TextureCache& cache = TextureCache::getInstance();
    // Has to come before the preload, since the wish is acted on during decoding.
    cache.wantGreyCopy(early);
    cache.preloadImages({early, late});
    Texture* e = cache.getTextureForKey(early);
    Texture* l = cache.getTextureForKey(late);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(l, nullptr);
    Texture* lateGrey = l->getGreyTexture();  // decodes late.png again
    ASSERT_NE(lateGrey, l);
    // Removed before the early grey copy is asked for, so that copy cannot be made from the file
    // now.
    std::filesystem::remove(early);
    Texture* earlyGrey = e->getGreyTexture();
    ASSERT_NE(earlyGrey, e) << "made without the file, so made while decoding";

    Scene* scene = Scene::create();
    for (Texture* t : {e, l}) {
        Sprite* sprite = Sprite::createWithTexture(t);
        sprite->setGrey(true);
        // The 6 x 4 pixels are 3 x 2 points, drawn here as 30 x 20, so the samples at up to 12
        // across and 8 up or down stay inside both sprites.
        sprite->setScale(10);
        sprite->setPosition(t == e ? 100 : 300, 100);
        scene->addChild(sprite);
    }
    runScene(scene);
    for (int y = -8; y <= 8; y += 4) {
        for (int x = -12; x <= 12; x += 4) {
            Color4B a = pixelAtPoint({100.0f + x, 100.0f + y}), b = pixelAtPoint({300.0f + x, 100.0f + y});
            // No tolerance: both ways must give the same bytes. Two coloured pictures would match
            // as well, which is why the next check asks for equal channels.
            EXPECT_TRUE(colorNear(a, b, 0)) << x << ", " << y;
            EXPECT_TRUE(a.r == a.g && a.g == a.b) << x << ", " << y;
        }
    }
}

/*
 * Drives the sprite frame cache with plist sheets and checks what it then holds, returns and logs.
 * Sheets go in by file name, frames come out by frame name, and removal goes by sheet name again,
 * so much of the checking is about which sheet a name belongs to. The frame cache is a singleton
 * shared by the tests, and the checks on its size and on the log need both to start out empty.
 * Pointers are compared to tell a kept frame from an equal new one.
 */
#include "engine/render/SpriteFrameCache.h"

#include <filesystem>
#include <fstream>

#include "engine/render/TextureCache.h"
#include "support/RenderTestSupport.h"

using namespace eng;

namespace {
SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }
}  // namespace

class SpriteFrameCacheTest : public RenderTest {};

// The rect is given upright even for a turned frame. The image is 32 pixels wide, so rot.png, 24 x
// 8 at x 24, fits only because it is stored 8 wide and 24 high: 24 + 8 = 32, where 24 + 24 would
// run past the edge.
TEST_F(SpriteFrameCacheTest, SheetFramesKeepRectRotationOffsetAndSourceSize) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("TestSheet.plist"));
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size source;
    } cases[] = {
        {"red.png", {0, 0, 8, 4}, false, {0, 0}, {8, 4}},
        {"trim.png", {8, 0, 4, 4}, false, {2, 2}, {12, 8}},
        {"rot.png", {24, 0, 24, 8}, true, {0, 0}, {24, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteFrame* f = frames().getSpriteFrameByName(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRectInPixels(), c.rect);
        EXPECT_EQ(f->isRotated(), c.rotated);
        EXPECT_EQ(f->getOffsetInPixels(), c.offset);
        EXPECT_EQ(f->getOriginalSizeInPixels(), c.source);
        // Sizes in points are half those in pixels here: trim.png's untrimmed 12 x 8 pixels become
        // 6 x 4 points.
        EXPECT_EQ(f->getOriginalSize(), c.source / 2);
        EXPECT_EQ(f->getTexture()->getPixelsWide(), 32);
    }
    // A lookup that finds nothing is not an error: it gives null, and the log check after it shows
    // that no line is written.
    EXPECT_EQ(frames().getSpriteFrameByName("absent.png"), nullptr);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesExactlyTheFramesItAdded) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("TestSheet.plist"));
    SpriteFrame* firstRed = frames().getSpriteFrameByName("red.png");
    // The second sheet also names red.png: the first frame stays, only other.png is new.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("OtherSheet.plist"));
    EXPECT_EQ(frames().getSpriteFrameByName("red.png"), firstRed);
    ASSERT_NE(frames().getSpriteFrameByName("other.png"), nullptr);

    frames().removeSpriteFramesFromFile("OtherSheet.plist");
    EXPECT_EQ(frames().getSpriteFrameByName("other.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("red.png"), firstRed);
    EXPECT_NE(frames().getSpriteFrameByName("rot.png"), nullptr);

    // A frame registered by hand under a sheet's name is not the sheet's to remove.
    SpriteFrame* own = SpriteFrame::createWithTexture(firstRed->getTexture(), Rect(0, 0, 2, 2));
    // Adding by hand takes the name over from the sheet's frame, whereas a second sheet leaves a
    // name already in use alone. The texture is fetched from firstRed above while TestSheet is
    // still loaded, since the next call drops that frame.
    frames().addSpriteFrame(own, "trim.png");
    frames().removeSpriteFramesFromFile("TestSheet.plist");
    EXPECT_EQ(frames().getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("rot.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("trim.png"), own);
    EXPECT_FALSE(frames().isSpriteFramesFileLoaded("TestSheet.plist"));

    // Loading again after removal brings the frames back.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("TestSheet.plist"));
    EXPECT_NE(frames().getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AddingALoadedSheetAgainChangesNothing) {
    ASSERT_TRUE(frames().addSpriteFramesWithFile("TestSheet.plist"));
    SpriteFrame* rot = frames().getSpriteFrameByName("rot.png");
    size_t n = frames().size();
    ASSERT_TRUE(frames().addSpriteFramesWithFile("TestSheet.plist"));
    EXPECT_EQ(frames().size(), n);
    // An equal count would also result from every frame being replaced by a new one; the same
    // pointer rules that out, so sprites and callers holding a frame are not cut off from the
    // cache.
    EXPECT_EQ(frames().getSpriteFrameByName("rot.png"), rot);
}

TEST_F(SpriteFrameCacheTest, MalformedOrMissingSheetLogsOneLineAndAddsNothing) {
    // A valid 4 x 4 frame at the image's origin. Where a case adds a bad frame, this one comes
    // before it, so a loader that stored frames as it read them would leave a.png behind.
    const std::string frame =
        "<key>a.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
        "<key>w</key><integer>4</integer><key>h</key><integer>4</integer></dict>";
    auto sheet = [&](const std::string& format, const std::string& texture, const std::string& framesXml) {
        return "<plist version=\"1.0\"><dict><key>format</key><string>" + format +
               "</string><key>texture</key><string>" + texture + "</string><key>frames</key><dict>" + framesXml +
               "</dict></dict></plist>";
    };
    // Each text breaks one thing. The cut at 120 characters falls inside the closing tag after the
    // texture name, before any frames. Frame c.png ends at 28 + 8 = 36, past the width of 32.
    // Frame d.png, 30 x 4, would fit upright, but turned it needs 30 rows and the image has 24.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not xml", "this is not a plist"},
        {"truncated", sheet("pelora-sheet-1", "TestSheet.png", frame).substr(0, 120)},
        {"wrong format", sheet("other-sheet-9", "TestSheet.png", frame)},
        {"missing image", sheet("pelora-sheet-1", "Nowhere.png", frame)},
        {"frame without w", sheet("pelora-sheet-1", "TestSheet.png",
                                  frame + "<key>b.png</key><dict><key>x</key><integer>0</integer>"
                                          "<key>y</key><integer>0</integer><key>h</key><integer>4</integer></dict>")},
        {"frame outside image", sheet("pelora-sheet-1", "TestSheet.png",
                                      frame + "<key>c.png</key><dict><key>x</key><integer>28</integer>"
                                              "<key>y</key><integer>0</integer><key>w</key><integer>8</integer>"
                                              "<key>h</key><integer>4</integer></dict>")},
        {"rotated outside image", sheet("pelora-sheet-1", "TestSheet.png",
                                        frame + "<key>d.png</key><dict><key>x</key><integer>0</integer>"
                                                "<key>y</key><integer>0</integer><key>w</key><integer>30</integer>"
                                                "<key>h</key><integer>4</integer><key>rotated</key><true/></dict>")},
        {"frames not a dict",
         "<plist version=\"1.0\"><dict><key>format</key><string>pelora-sheet-1</string>"
         "<key>texture</key><string>TestSheet.png</string><key>frames</key><array/>"
         "</dict></plist>"},
    };
    // The sheets are written to the data directory, so the image they name goes beside them.
    // Otherwise the cases about bad frames could fail for want of an image instead.
    std::filesystem::copy_file(fixturePath("sheets/TestSheet.png"), dataDir() + "TestSheet.png");
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dataDir() + "bad" + std::to_string(i++) + ".plist";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the cache reads it.
        std::ofstream(path) << c.text;
        clearLog();
        EXPECT_FALSE(frames().addSpriteFramesWithFile(path));
        // Loading is all or nothing: the valid a.png must not stay when a later frame is refused.
        // Each case leaves the cache empty for the next.
        EXPECT_EQ(frames().size(), 0u);
        EXPECT_EQ(frames().getSpriteFrameByName("a.png"), nullptr);
        EXPECT_FALSE(frames().isSpriteFramesFileLoaded(path));
        // Stops the test if the count is wrong, because the next line reads the first entry.
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find(path), std::string::npos) << logLines()[0];
    }
    clearLog();
    EXPECT_FALSE(frames().addSpriteFramesWithFile("NoSuchSheet.plist"));
    EXPECT_EQ(countLogLines("NoSuchSheet.plist"), 1u);
    EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, SeveralSheetsAtOnceLoadAsOneByOneWouldAndSkipTheBrokenOne) {
    std::ofstream(dataDir() + "broken.plist") << "this is not a plist";
    // The call's result is not looked at; the loaded marks and the log tell which sheets went in.
    // The broken sheet sits between the good ones to show that loading goes on after it.
    frames().addSpriteFramesWithFiles({"TestSheet.plist", dataDir() + "broken.plist", "OtherSheet.plist"});
    EXPECT_TRUE(frames().isSpriteFramesFileLoaded("TestSheet.plist"));
    EXPECT_TRUE(frames().isSpriteFramesFileLoaded("OtherSheet.plist"));
    EXPECT_FALSE(frames().isSpriteFramesFileLoaded(dataDir() + "broken.plist"));
    EXPECT_EQ(countLogLines("refused"), 1u) << "the broken sheet is named once";
    // In order: the first sheet named red.png keeps it, and both sheets share one texture.
    SpriteFrame* red = frames().getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getRectInPixels(), Rect(0, 0, 8, 4));
    ASSERT_NE(frames().getSpriteFrameByName("other.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("other.png")->getTexture(), red->getTexture());
    // Asking by full path must find the texture the sheets loaded; a second decode would give
    // another pointer.
    EXPECT_EQ(TextureCache::getInstance().addImage(fixturePath("sheets/TestSheet.png")), red->getTexture())
        << "the image decoded for the sheets is the cached one";
}

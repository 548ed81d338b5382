#include "engine/text/TTFFontCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/FontAliases.h"
#include "engine/text/LabelTTF.h"
#include "support/IoTestSupport.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

namespace {

using TTFFontCacheTest = WidgetTest;

}  // namespace

// A font file is read once, when its first size opens; its other sizes open from memory,
// and so does every glyph drawn later.
TEST_F(TTFFontCacheTest, AFontOpensItsSizesFromTheBytesReadOnce) {
    const std::string shipped = FontAliases::getInstance().resolve("Arial");
    ASSERT_FALSE(shipped.empty());
    iotest::TempDir dir;
    const std::string path = dir.str() + "/Copy.ttf";
    std::filesystem::copy_file(shipped, path);
    // The same text in the same font and size draws the same from either copy.
    LabelTTF* a = LabelTTF::create("Bingo 75", path, 12);
    LabelTTF* b = LabelTTF::create("Bingo 75", "Arial", 12);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), b->getContentSize());
    EXPECT_EQ(a->getTextRect(), b->getTextRect());

    std::filesystem::remove(path);
    TTFFontCache& fonts = TTFFontCache::getInstance();
    EXPECT_NE(fonts.get(path, 48), nullptr) << "a second size needs no file";
    a->setString("Bingo 12");  // new glyphs come from memory too
    EXPECT_EQ(a->getString(), "Bingo 12");
    EXPECT_NE(a->getTexture(), nullptr);
    EXPECT_EQ(fonts.get(dir.str() + "/Missing.ttf", 24), nullptr);
}

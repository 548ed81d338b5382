/*
 * Covers bitmap fonts in two parts: the parser, fed with shipped files and with small texts made
 * here, and the label that lays out glyphs from a parsed font. The parser tests start from one
 * good text and append a line that adds a value or a fault. The label tests check positions in
 * points, where two font pixels make one point, and then how loaded and missing fonts are handled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/text/BMFontParser.h"
#include "engine/text/LabelBMFont.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

namespace {

// The good text that the other cases extend. It declares a single page, id 0, of 64 x 32 pixels,
// and the faulty lines are measured against these limits.
const char* kGood =
    "info face=\"T\" size=12\n"
    "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"t_0.png\"\n"
    "chars count=1\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n";

// Puts the extra line after the good ones and ends it with a newline, so the parser meets it once
// page and sizes are known.
std::string withLine(const std::string& extra) { return std::string(kGood) + extra + "\n"; }

}  // namespace

TEST(BMFontParserTest, ReadsEveryShippedFontWithKerning) {
    for (const char* name :
         {"fonts/AardvarkBold.fnt", "fonts/AardvarkBold60.fnt", "fonts/AardvarkBold160.fnt", "fonts/butter35.fnt"}) {
        auto text = FileUtils::getInstance().getFileData(name);
        // The data is dereferenced below, so a file that cannot be read has to stop the test here.
        ASSERT_TRUE(text) << name;
        std::string error;
        auto font = BMFontParser::parse(*text, &error);
        ASSERT_TRUE(font) << name << ": " << error;
        EXPECT_GT(font->lineHeight, 0) << name;
        EXPECT_EQ(font->pages.size(), 1u) << name;
        EXPECT_NE(font->findChar('0'), nullptr) << name;
        EXPECT_FALSE(font->kernings.empty()) << name;
    }
}

TEST(BMFontParserTest, ReadsValuesAndQuotedNamesWithSpaces) {
    std::string text = withLine("kerning first=65 second=65 amount=-3");
    // The 7 is the length of "t_0.png". The quotes around it stay, so the space in the new name
    // falls inside a quoted value.
    text.replace(text.find("t_0.png"), 7, "my page.png");
    auto font = BMFontParser::parse(text);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pages[0], "my page.png");
    const BMFontChar* a = font->findChar(65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 10);
    EXPECT_EQ(font->kerningAmount(65, 65), -3);
    // A pair without an entry gives 0, so a caller can add the amount without looking first.
    EXPECT_EQ(font->kerningAmount(65, 66), 0);
}

// Each fault must give both an empty result and a message. Some break the syntax, others only the
// limits: a glyph at x=60 with width 8 ends at 68 on a page 64 wide, and page id 3 is out of range
// when pages=1.
TEST(BMFontParserTest, RefusesDamagedFilesWithAReason) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no common",
         "page id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
        {"no chars", "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\"\n"},
        {"missing page line",
         "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"a.png\"\n"
         "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n"},
        {"page id out of range", withLine("page id=3 file=\"b.png\"")},
        {"char on a missing page",
         withLine("char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=1")},
        {"glyph outside the page",
         withLine("char id=66 x=60 y=0 width=8 height=1 xoffset=0 yoffset=0 xadvance=1 page=0")},
        {"bad number", withLine("char id=66 x=zero y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0")},
        {"overflowing number",
         withLine("char id=66 x=99999999999 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0")},
        {"char without advance", withLine("char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 page=0")},
        {"negative width", withLine("char id=66 x=0 y=0 width=-1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0")},
        {"unterminated quote", "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\n"},
        {"zero line height", "common lineHeight=0 base=10 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\"\n"},
        {"absurd page count", "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=100000\n"},
        {"bad kerning", withLine("kerning first=65 second=x amount=1")},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(BMFontParser::parse(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

class LabelBMFontTest : public WidgetTest {};

// Glyph rectangles in points: the tiny font is 12 px high (6 points), 'A' advances 10 px.
TEST_F(LabelBMFontTest, LaysOutWithKerningLineBreaksAndAlignment) {
    LabelBMFont* label = LabelBMFont::create("AB", "fonts/tiny.fnt");
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getGlyphs().size(), 2u);
    // B kerns 2 px towards A: it starts at 8 px = 4 points.
    EXPECT_FLOAT_EQ(label->getGlyphs()[1].rect.origin.x, 4.0f);
    // B starts at 8 px and takes the line to 18 px, which is 9 points.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 9.0f);  // 18 px
    EXPECT_FLOAT_EQ(label->getContentSize().height, 6.0f);

    label->setString("AB\ni");
    // Two lines of 12 px make 24 px, which is 12 points.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 12.0f);
    const auto& g = label->getGlyphs();
    // Four characters give three glyphs, because the line break has none. Index 2 is therefore the
    // 'i'.
    ASSERT_EQ(g.size(), 3u);
    EXPECT_FLOAT_EQ(g[2].rect.origin.y, 0.0f);  // second line at the bottom
    EXPECT_FLOAT_EQ(g[0].rect.origin.y, 6.0f);  // first line's glyph top at 12 - 2 px offset
    EXPECT_FLOAT_EQ(g[2].rect.origin.x, 0.5f);  // left: xoffset 1 px

    // The short line leaves 18 - 6 = 12 px free, which is 6 points. Left adds none of it, centre 3
    // and right all 6, each on top of the half-point offset.
    struct Case {
        TextHAlignment align;
        float iX;  // the 'i' on the short second line (6 px wide line in an 18 px box)
    } cases[] = {{TextHAlignment::Left, 0.5f}, {TextHAlignment::Center, 3.5f}, {TextHAlignment::Right, 6.5f}};
    for (const Case& c : cases) {
        label->setAlignment(c.align);
        EXPECT_FLOAT_EQ(label->getGlyphs()[2].rect.origin.x, c.iX) << static_cast<int>(c.align);
    }
}

TEST_F(LabelBMFontTest, WrapsBetweenWordsAtTheWidthAndReadsUtf8) {
    // "AB AB" is 46 px; a 14-point (28 px) width breaks it at the space.
    LabelBMFont* label = LabelBMFont::create("AB AB", "fonts/tiny.fnt", 14, TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 12.0f);
    // The box keeps the width that was asked for; "AB" alone would need only 9 points.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 14.0f);
    label->setString("A\xC3\xA9");  // "Aé": two glyphs, not three bytes' worth
    EXPECT_EQ(label->getGlyphs().size(), 2u);
    // The bytes C3 A9 decode to 0xC0 + 0x29 = 0xE9.
    EXPECT_EQ(label->getGlyphs()[1].codePoint, 0xE9u);
}

// Both attempts must return null, but the second one must not repeat the log line for the same
// path.
TEST_F(LabelBMFontTest, MissingFontFailsInitAndIsLoggedOnce) {
    EXPECT_EQ(LabelBMFont::create("1", "fonts/NoSuchFont.fnt"), nullptr);
    EXPECT_EQ(LabelBMFont::create("2", "fonts/NoSuchFont.fnt"), nullptr);
    EXPECT_EQ(countLogLines("NoSuchFont.fnt"), 1u);
}

TEST_F(LabelBMFontTest, ChangingTextReusesTheLoadedFont) {
    LabelBMFont* a = LabelBMFont::create("1", "fonts/AardvarkBold.fnt");
    ASSERT_NE(a, nullptr);
    BMFontConfiguration* font = a->getConfiguration();
    // The values run from 0 to 1813, so the text grows from one digit to four while the font must
    // stay the same object.
    for (int i = 0; i < 50; ++i) a->setString(std::to_string(i * 37));
    LabelBMFont* b = LabelBMFont::create("2", "fonts/AardvarkBold.fnt");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getConfiguration(), font);
    // Comparing pointers shows that a second label shares the loaded font and does not get an
    // equal copy.
    EXPECT_EQ(b->getConfiguration(), font);
}

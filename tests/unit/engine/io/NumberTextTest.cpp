#include "engine/io/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The browser's library has no floating-point <charconv>; its stand-in must write and read
// the same text, or a settings file would change form between a desktop and a page.
TEST(NumberTextTest, StandInWritesDoublesAsToCharsDoes) {
    // The spread covers points where the shortest text changes form. std::to_chars picks the
    // shorter of plain and exponent notation and prefers plain on a tie: 0.001 and 1e-03 both take
    // five characters, so 0.001 is written plain, while 1e-5 becomes 1e-05 rather than 0.00001.
    const double values[] = {0.1,
                             -2.5,
                             3.0,
                             100,
                             1234.5,
                             12345678,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             1e100,
                             0.001,
                             1e-5,
                             1e-7,
                             0.30000000000000004,
                             123456789012345680000.0,
                             5e-324,
                             2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             -0.0,
                             0,
                             0.5,
                             1.5e-10,
                             4.35,
                             1.0 / 3,
                             2.0 / 3,
                             65536,
                             9007199254740993.0};
    for (double v : values) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(ec, std::errc());
        // std::to_chars writes no closing zero byte, so the text is bounded by end.
        EXPECT_EQ(eng::formatDoubleTextWithoutCharconv(v), std::string(buf, end)) << v;
    }
    EXPECT_EQ(eng::formatDoubleTextWithoutCharconv(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(eng::formatDoubleTextWithoutCharconv(std::nan("")), "nan");
}

// std::from_chars neither skips blanks nor takes a leading plus, so both parsers must deal with
// these themselves. It also stops at the first character it can't use, which is why leftovers, as
// in 12abc, have to be refused separately.
TEST(NumberTextTest, StandInReadsWhatFromCharsReadsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1", true, 1},          {"-0.5", true, -0.5},      {"1e5", true, 1e5}, {" 2 \n", true, 2},
                 {"+3", true, 3},         {".5", true, 0.5},         {"5.", true, 5},    {"1E-3", true, 1e-3},
                 {"inf", true, INFINITY}, {"-inf", true, -INFINITY}, {"abc", false, 0},  {"12abc", false, 0},
                 {"0x10", false, 0},      {"--1", false, 0},         {"+-1", false, 0},  {"", false, 0},
                 {"  ", false, 0},        {"1e400", false, 0},       {"1 2", false, 0}};
    for (const Case& c : cases) {
        double standIn = 42, library = 42;
        EXPECT_EQ(eng::parseDoubleTextWithoutCharconv(c.text, standIn), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(eng::parseDoubleText(c.text, library), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            // Exact comparison also works for the infinities, but NaN is unequal to itself and is
            // therefore checked apart, after the loop.
            EXPECT_EQ(standIn, c.value) << c.text;
            EXPECT_EQ(library, c.value) << c.text;
        } else {
            EXPECT_EQ(standIn, 42) << "a refused text leaves the value alone: " << c.text;
        }
    }
    double v = 0;
    EXPECT_TRUE(eng::parseDoubleTextWithoutCharconv("nan", v));
    EXPECT_TRUE(std::isnan(v));
}

}  // namespace

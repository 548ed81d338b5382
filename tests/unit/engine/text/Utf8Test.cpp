/*
 * Checks insertion and deletion by whole UTF-8 characters, where a sequence of several bytes
 * counts as one. Each case edits a copy of its starting text in place and compares the result.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

// Controls are dropped one by one, while a single damaged sequence refuses the whole input. The
// limit applies to the total: eight letters and a maximum of 10 leave room for "xy" of "xyz".
TEST(Utf8Test, InsertCountsCharactersRefusesControlsAndDamagedText) {
    struct Case {
        const char* what;
        std::string before;
        std::string input;
        int max;
        std::string after;
    } cases[] = {
        {"plain", "ab", "cd", 10, "abcd"},
        {"limit cuts at characters", "abcdefgh", "xyz", 10, "abcdefghxy"},
        {"two-byte letters count once", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9", 10, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"four-byte emoji at the limit", "abcdefghi", "\xF0\x9F\x98\x80!", 10, "abcdefghi\xF0\x9F\x98\x80"},
        {"full box takes nothing", "0123456789", "x", 10, "0123456789"},
        {"controls dropped", "a",
         "b\tc\nd\x7F"
         "e",
         10, "abcde"},
        {"C1 control dropped", "", "x\xC2\x85y", 10, "xy"},
        {"invalid byte refuses all", "a", "b\xFFz", 10, "a"},
        {"truncated sequence refused", "a", "\xE2\x82", 10, "a"},
        {"overlong refused", "a", "\xC0\xAF", 10, "a"},
        {"surrogate refused", "a", "\xED\xA0\x80", 10, "a"},
        {"no limit", "", "abcdefghijklmnop", 0, "abcdefghijklmnop"},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        utf8::insertLimited(s, c.input, c.max);
        EXPECT_EQ(s, c.after) << c.what;
        // A limit applied in the middle of a sequence would leave broken bytes, which this catches
        // in every case.
        EXPECT_TRUE(utf8::isValid(s)) << c.what;
    }
}

// The last character may be one to four bytes long, and all of them must go together. Empty text
// stays empty.
TEST(Utf8Test, BackspaceRemovesOneWholeCharacter) {
    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        {"ab", "a"}, {"a\xC3\xA9", "a"}, {"a\xE2\x82\xAC", "a"}, {"a\xF0\x9F\x98\x80", "a"}, {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        utf8::popBack(s);
        EXPECT_EQ(s, c.after);
    }
}

/*
 * Checks that text is counted, deleted and limited by the letters a reader sees, each of which may
 * be several code points. The tables give count(), popBack() and insertLimited() the sequences
 * where the two differ, such as stacked marks, joined emoji and flags.
 */
#include "engine/text/Graphemes.h"

#include <gtest/gtest.h>

#include <string>

using namespace eng;

// Regional indicators pair off from the left, so three of them make one flag and one single, hence
// 2. A space counts as well: "Иван Ωμέγα" is 4 + 1 + 5 = 10.
TEST(GraphemesTest, CountsLettersAsAReaderDoes) {
    struct Case {
        const char* what;
        std::string text;
        size_t letters;
    } cases[] = {
        {"empty", "", 0},
        {"plain", "Zoe", 3},
        {"precomposed and decomposed alike", "\u00E9e\u0301", 2},
        {"marks stack", "a\u0308\u0301\u0323", 1},
        {"a mark with nothing before it", "\u0301a", 2},
        {"spacing mark of Devanagari", "\u0915\u093F", 1},
        {"Thai vowel above", "\u0E01\u0E34", 1},
        {"joined family", "👩\u200D👩\u200D👧\u200D👦", 1},
        {"skin tone", "👍🏽", 1},
        {"emoji with variation selector", "\u2764\uFE0F", 1},
        {"a joiner after a letter joins no letter after it", "a\u200D\u0062", 2},
        {"two flags", "🇫🇷🇩🇪", 2},
        {"an odd regional indicator stands alone", "🇫🇷🇩", 2},
        {"Hangul jamo make a syllable", "\u1112\u1161\u11AB\u1100\u1173\u11AF", 2},
        {"precomposed Hangul with a trailing jamo", "\uAC00\u11A8", 1},
        {"CJK", "李雷", 2},
        {"CR LF is one", "a\r\nb", 3},
        {"Cyrillic and Greek", "Иван Ωμέγα", 10},
    };
    for (const Case& c : cases) EXPECT_EQ(graphemes::count(c.text), c.letters) << c.what;
}

// A flag is two code points and both must go, or half a flag would remain. Empty text stays empty.
TEST(GraphemesTest, PopBackTakesTheWholeLastLetter) {
    struct Case {
        std::string before, after;
    } cases[] = {
        {"ae\u0301", "a"}, {"a👩\u200D💻", "a"}, {"a🇫🇷", "a"}, {"x", ""}, {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        graphemes::popBack(s);
        EXPECT_EQ(s, c.after);
    }
}

// The flag says whether anything was added, not whether everything fitted: "cde" after "ab" with a
// limit of 4 adds "cd" and still gives true.
TEST(GraphemesTest, InsertStopsAtTheLimitButKeepsWhatBelongsToTheLastLetter) {
    struct Case {
        const char* what;
        std::string before, input;
        int max;
        std::string after;
        bool added;
    } cases[] = {
        {"fills up", "ab", "cde", 4, "abcd", true},
        {"a mark on a full box", "abcd", "\u0301", 4, "abcd\u0301", true},
        {"a new letter on a full box", "abcd", "e", 4, "abcd", false},
        {"a box already over the limit takes no letter", "abcdef", "g", 4, "abcdef", false},
        {"controls are dropped", "", "a\tb", 4, "ab", true},
        {"damaged text is refused whole", "a", "b\xFF", 4, "a", false},
        {"no limit", "", "abcdefgh", 0, "abcdefgh", true},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        EXPECT_EQ(graphemes::insertLimited(s, c.input, c.max), c.added) << c.what;
        EXPECT_EQ(s, c.after) << c.what;
    }
}

/*
 * Splits UTF-8 text into letters as a reader sees them, so that an accented character, a flag or a
 * joined emoji counts as one. Each code point is sorted into a kind, and nextBoundary decides from
 * neighbouring kinds, plus a little memory of the current letter, where that letter ends.
 * Counting, deleting and limited input are all built on that step and walk from the front of the
 * text. Positions are byte offsets.
 */
#include "engine/text/Graphemes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/text/Utf8.h"

namespace eng::graphemes {
namespace {

// Both ends are inclusive. A table of these must be sorted and free of overlaps, or the binary
// search in inTable misses entries.
struct Range {
    uint32_t lo, hi;
};

constexpr Range kMarks[] = {
#include "engine/text/GraphemeMarks.inc"
};

// Emoji and the symbols that can take part in a joined emoji.
constexpr Range kPictographs[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049}, {0x2122, 0x2122}, {0x2139, 0x2139},
    {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x231A, 0x231B},   {0x2328, 0x2328}, {0x2388, 0x2388}, {0x23CF, 0x23CF},
    {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},   {0x25AA, 0x25AB}, {0x25B6, 0x25B6}, {0x25C0, 0x25C0},
    {0x25FB, 0x25FE},   {0x2600, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50},
    {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297}, {0x3299, 0x3299}, {0x1F000, 0x1F1E5},
    {0x1F200, 0x1F3FA}, {0x1F400, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

bool inTable(const Range* begin, const Range* end, uint32_t cp) {
    // Finds the first range starting after cp, so only the one before it can hold cp. In
    // kPictographs, 0x2198 lands in 0x2194-0x2199, while 0x219A is past that range's end and is
    // not found.
    const Range* r = std::upper_bound(begin, end, cp, [](uint32_t c, const Range& x) { return c < x.lo; });
    return r != begin && cp <= (r - 1)->hi;
}

enum class Kind { Other, CR, LF, Control, Mark, Joiner, Regional, Pictograph, L, V, T, LV, LVT };

// The first match wins, so the order of the tests matters: CR, LF and the joiner get their own
// kinds before the broader tests can claim them.
Kind kindOf(uint32_t cp) {
    if (cp == '\r') return Kind::CR;
    if (cp == '\n') return Kind::LF;
    if (cp == 0x200D) return Kind::Joiner;
    if (utf8::isControl(cp) || cp == 0x2028 || cp == 0x2029) return Kind::Control;
    if (cp >= 0x1F1E6 && cp <= 0x1F1FF) return Kind::Regional;
    if ((cp >= 0x1100 && cp <= 0x115F) || (cp >= 0xA960 && cp <= 0xA97C)) return Kind::L;
    if ((cp >= 0x1160 && cp <= 0x11A7) || (cp >= 0xD7B0 && cp <= 0xD7C6)) return Kind::V;
    if ((cp >= 0x11A8 && cp <= 0x11FF) || (cp >= 0xD7CB && cp <= 0xD7FB)) return Kind::T;
    // Precomposed Hangul syllables come in blocks of 28, the first of each having no final
    // consonant. 0xAC00 and 0xAC1C (28 further on) are LV; 0xAC01 is LVT.
    if (cp >= 0xAC00 && cp <= 0xD7A3) return (cp - 0xAC00) % 28 == 0 ? Kind::LV : Kind::LVT;
    if (inTable(std::begin(kMarks), std::end(kMarks), cp)) return Kind::Mark;
    if (inTable(std::begin(kPictographs), std::end(kPictographs), cp)) return Kind::Pictograph;
    return Kind::Other;
}

}  // namespace

// `i` must be the start of a letter: from the middle of one, the joiner and flag memory would
// begin wrong.
size_t nextBoundary(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    Kind prev = kindOf(utf8::next(s, i));
    // Whether the letter so far is a pictograph followed by marks only (then a joiner
    // may join the next pictograph), and how many regional indicators it holds.
    bool pictograph = prev == Kind::Pictograph;
    bool joinedPictograph = false;
    int regionals = prev == Kind::Regional ? 1 : 0;
    while (i < s.size()) {
        // Looks ahead on a copy; `i` moves only once the code point is known to belong to the
        // letter.
        size_t at = i;
        Kind k = kindOf(utf8::next(s, at));
        bool joins;
        if (prev == Kind::CR) {
            joins = k == Kind::LF;
        } else if (prev == Kind::LF || prev == Kind::Control || k == Kind::CR || k == Kind::LF || k == Kind::Control) {
            joins = false;
        } else if (k == Kind::Mark || k == Kind::Joiner) {
            joins = true;
        } else if (prev == Kind::L) {
            joins = k == Kind::L || k == Kind::V || k == Kind::LV || k == Kind::LVT;
        } else if (prev == Kind::LV || prev == Kind::V) {
            joins = k == Kind::V || k == Kind::T;
        } else if (prev == Kind::LVT || prev == Kind::T) {
            joins = k == Kind::T;
        } else if (prev == Kind::Joiner && k == Kind::Pictograph) {
            joins = joinedPictograph;
        } else if (prev == Kind::Regional && k == Kind::Regional) {
            // Regional indicators pair up into flags. Of four in a row, the second joins the
            // first, the third finds two already and starts a new letter.
            joins = regionals % 2 == 1;
        } else {
            joins = false;
        }
        if (!joins) break;
        // Remembers whether the joiner followed a pictograph, marks between them allowed.
        // Pictograph, mark, joiner, pictograph is thus one letter, but after "a" and a joiner a
        // pictograph starts its own.
        if (k == Kind::Joiner) joinedPictograph = pictograph;
        if (k == Kind::Pictograph) pictograph = true;
        else if (k != Kind::Mark && k != Kind::Joiner) pictograph = false;
        if (k != Kind::Joiner && k != Kind::Pictograph) joinedPictograph = false;
        if (k == Kind::Regional) ++regionals;
        prev = k;
        i = at;
    }
    return i;
}

size_t count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = nextBoundary(s, i)) ++n;
    return n;
}

bool popBack(std::string& s) {
    if (s.empty()) return false;
    size_t last = 0;
    // Walks from the front because where the last letter starts depends on what precedes it, as
    // with paired flags.
    for (size_t i = 0; i < s.size();) {
        last = i;
        i = nextBoundary(s, i);
    }
    s.erase(last);
    return true;
}

bool insertLimited(std::string& current, std::string_view input, int maxLetters) {
    std::string clean;
    if (!utf8::insertLimited(clean, input, 0)) return false;
    // Zero or less means no limit.
    if (maxLetters <= 0) {
        current += clean;
        return true;
    }
    const auto limit = static_cast<size_t>(maxLetters);
    bool added = false;
    for (size_t i = 0; i < clean.size();) {
        const size_t start = i;
        utf8::next(clean, i);
        current.append(clean, start, i - start);
        // Recounting the whole text after each code point lets one that joins the last letter in
        // even at the limit. With a limit of 1, two regional indicators fit as one flag and a
        // third is taken back.
        if (count(current) > limit) {
            current.resize(current.size() - (i - start));
            break;
        }
        added = true;
    }
    return added;
}

}  // namespace eng::graphemes

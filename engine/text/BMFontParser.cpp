/*
 * Turns the text of a font file into a BMFontData in one pass, line by line. Each line is split
 * into a tag and key=value pairs, the numbers are read into named fields, and the ranges are
 * checked before anything is stored. The common line has to come before page and char lines,
 * because those are checked against its page count and sizes. The first fault ends the parse with
 * no result and a reason in the error string. Checks that need the whole file, such as pages that
 * never got a name, run after the last line.
 */
#include "engine/text/BMFontParser.h"

#include <charconv>
#include <limits>

namespace eng {

namespace {

// Both views point into the text being parsed, so a pair is valid only while that text lives. What
// must outlast the parse, such as a page's file name, is copied into a std::string.
struct Pair {
    std::string_view key;
    std::string_view value;
};

// Splits `line` into its tag and key=value pairs. Values may be quoted (with spaces inside).
// Answers false on an unterminated quote.
bool splitLine(std::string_view line, std::string_view& tag, std::vector<Pair>& pairs) {
    pairs.clear();
    size_t i = 0;
    // The carriage return counts as a blank, so a line ending in "\r\n" leaves no stray '\r' on
    // its last value.
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    tag = line.substr(start, i - start);
    while (true) {
        skipSpace();
        if (i >= line.size()) return true;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        // A bare word is kept with an empty value. That is harmless under an unknown key, but
        // toInt refuses it under a numeric one.
        if (i >= line.size() || line[i] != '=') {
            pairs.push_back({key, {}});
            continue;
        }
        ++i;  // '='
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // The value runs to the very next quote; there are no escapes. For file="my font.png"
            // it is my font.png, and reading goes on after the closing quote.
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t vs = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(vs, i - vs);
        }
        pairs.push_back({key, value});
    }
}

// Accepts a whole decimal number only and leaves `out` alone on failure. "12" and "+12" give 12;
// "12px" fails because characters are left over. The plus sign is dropped by hand because
// std::from_chars does not take one.
bool toInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    // Parsing into the wider type first lets 3000000000 be refused here instead of wrapping into a
    // wrong int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// Answers false so that a caller can report and return in one statement. The caller may pass no
// error string.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads the keys of `pairs` named in `keys` into `outs`; unknown keys are ignored, a listed
// key with a bad number fails.
template <size_t N>
bool readInts(const std::vector<Pair>& pairs, const char* const (&keys)[N], int* const (&outs)[N], bool (&seen)[N],
              std::string* error, int lineNo) {
    // The three arrays are matched by index, so keys, outs and seen must keep the same order; the
    // template only ensures equal lengths. When a key is repeated on a line, the last value wins:
    // x=1 x=2 gives 2.
    for (const Pair& p : pairs) {
        for (size_t k = 0; k < N; ++k) {
            if (p.key == keys[k]) {
                if (!toInt(p.value, *outs[k])) {
                    return fail(error, "line " + std::to_string(lineNo) + ": bad number for " + keys[k]);
                }
                seen[k] = true;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<BMFontData> BMFontParser::parse(std::string_view text, std::string* error) {
    BMFontData font;
    bool haveCommon = false;
    int pageCount = 0;
    std::vector<bool> pageSeen;
    std::vector<Pair> pairs;
    pairs.reserve(16);
    int lineNo = 0;
    size_t pos = 0;
    // The test is <= so that the piece after the last newline is also read, even when it is empty.
    // For "a\nb" (size 3) lines start at 0 and 2, then pos becomes 4 and the loop ends.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string_view tag;
        if (!splitLine(line, tag, pairs)) {
            fail(error, "line " + std::to_string(lineNo) + ": unterminated quote");
            return std::nullopt;
        }
        if (tag == "common") {
            // Another common line would reset the page list and the sizes that earlier glyphs were
            // already checked against.
            if (haveCommon) {
                fail(error, "line " + std::to_string(lineNo) + ": a second common line");
                return std::nullopt;
            }
            static const char* const keys[] = {"lineHeight", "base", "scaleW", "scaleH", "pages"};
            int* const outs[] = {&font.lineHeight, &font.base, &font.scaleW, &font.scaleH, &pageCount};
            bool seen[5] = {};
            if (!readInts(pairs, keys, outs, seen, error, lineNo)) return std::nullopt;
            // scaleW and scaleH may be absent. They then stay 0, which turns off the check of
            // glyphs against the page size in that direction.
            if (!seen[0] || !seen[1] || !seen[4]) {
                fail(error, "line " + std::to_string(lineNo) + ": common needs lineHeight, base and pages");
                return std::nullopt;
            }
            // This has to come before the assigns below: a negative page count cast to size_t
            // would ask for an enormous vector.
            if (font.lineHeight <= 0 || font.lineHeight > kMaxPageSize || font.base < 0 || font.base > kMaxPageSize ||
                font.scaleW < 0 || font.scaleW > kMaxPageSize || font.scaleH < 0 || font.scaleH > kMaxPageSize ||
                pageCount < 1 || pageCount > kMaxPages) {
                fail(error, "line " + std::to_string(lineNo) + ": common values out of range");
                return std::nullopt;
            }
            haveCommon = true;
            font.pages.assign(static_cast<size_t>(pageCount), std::string());
            pageSeen.assign(static_cast<size_t>(pageCount), false);
        } else if (tag == "page") {
            if (!haveCommon) {
                fail(error, "line " + std::to_string(lineNo) + ": page before common");
                return std::nullopt;
            }
            // -1 stands for a missing or unreadable id and is caught by the range check below.
            int id = -1;
            bool haveFile = false;
            std::string file;
            for (const Pair& p : pairs) {
                if (p.key == "id" && !toInt(p.value, id)) id = -1;
                if (p.key == "file") {
                    file = std::string(p.value);
                    haveFile = true;
                }
            }
            // The id's range is tested before it indexes pageSeen, and the short circuit depends
            // on that order. A second line for the same page is refused too.
            if (id < 0 || id >= pageCount || !haveFile || file.empty() || pageSeen[static_cast<size_t>(id)]) {
                fail(error, "line " + std::to_string(lineNo) + ": bad page line");
                return std::nullopt;
            }
            pageSeen[static_cast<size_t>(id)] = true;
            font.pages[static_cast<size_t>(id)] = std::move(file);
        } else if (tag == "char") {
            if (!haveCommon) {
                fail(error, "line " + std::to_string(lineNo) + ": char before common");
                return std::nullopt;
            }
            BMFontChar c;
            int id = -1;
            static const char* const keys[] = {"id",      "x",       "y",        "width", "height",
                                               "xoffset", "yoffset", "xadvance", "page"};
            int* const outs[] = {&id, &c.x, &c.y, &c.width, &c.height, &c.xOffset, &c.yOffset, &c.xAdvance, &c.page};
            bool seen[9] = {};
            if (!readInts(pairs, keys, outs, seen, error, lineNo)) return std::nullopt;
            // Only the first eight keys are required. The ninth, page, may be left out and then
            // stays 0, so it must remain last in the list.
            for (int k = 0; k < 8; ++k) {
                if (!seen[k]) {
                    fail(error, "line " + std::to_string(lineNo) + ": char without " + keys[k]);
                    return std::nullopt;
                }
            }
            const int limit = kMaxPageSize;
            // Capping each value at kMaxPageSize also keeps the sums below small: x + width is at
            // most 16384 and cannot overflow.
            if (id < 0 || id > 0x10FFFF || c.page < 0 || c.page >= pageCount || c.x < 0 || c.y < 0 || c.width < 0 ||
                c.height < 0 || c.x > limit || c.y > limit || c.width > limit || c.height > limit ||
                c.xOffset < -limit || c.xOffset > limit || c.yOffset < -limit || c.yOffset > limit ||
                c.xAdvance < -limit || c.xAdvance > limit) {
                fail(error, "line " + std::to_string(lineNo) + ": char values out of range");
                return std::nullopt;
            }
            // The right and bottom edges are exclusive. With scaleW 256, a glyph at x 250 may be 6
            // wide (256) but not 7 (257).
            if ((font.scaleW > 0 && c.x + c.width > font.scaleW) || (font.scaleH > 0 && c.y + c.height > font.scaleH)) {
                fail(error, "line " + std::to_string(lineNo) + ": glyph outside its page");
                return std::nullopt;
            }
            // Tested before the insert, so once the table is full even a repeated id is refused.
            // Below the limit a repeated id replaces the earlier glyph.
            if (font.chars.size() >= kMaxChars) {
                fail(error, "too many chars");
                return std::nullopt;
            }
            font.chars[static_cast<uint32_t>(id)] = c;
        } else if (tag == "kerning") {
            // Kerning lines may stand before the common line, and their two characters need not
            // exist in the font.
            int first = -1, second = -1, amount = 0;
            static const char* const keys[] = {"first", "second", "amount"};
            int* const outs[] = {&first, &second, &amount};
            bool seen[3] = {};
            if (!readInts(pairs, keys, outs, seen, error, lineNo)) return std::nullopt;
            if (!seen[0] || !seen[1] || !seen[2] || first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF ||
                amount < -kMaxPageSize || amount > kMaxPageSize) {
                fail(error, "line " + std::to_string(lineNo) + ": bad kerning line");
                return std::nullopt;
            }
            // Unlike too many chars, a full kerning table does not fail the font: further pairs
            // are dropped, and kerningAmount answers 0 for those not stored.
            if (font.kernings.size() < kMaxChars * 4) {
                font.kernings[BMFontData::kerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] =
                    amount;
            }
        }
        // info, chars, kernings and anything else carry nothing we need.
    }
    if (!haveCommon) {
        fail(error, "no common line");
        return std::nullopt;
    }
    // The common line only promised a number of pages. After this check each entry of font.pages
    // holds a non-empty name.
    for (size_t i = 0; i < pageSeen.size(); ++i) {
        if (!pageSeen[i]) {
            fail(error, "page " + std::to_string(i) + " has no file");
            return std::nullopt;
        }
    }
    if (font.chars.empty()) {
        fail(error, "no chars");
        return std::nullopt;
    }
    return font;
}

}  // namespace eng

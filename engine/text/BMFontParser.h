#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// One glyph of a bitmap font, in pixels of its page (y down from the page's top).
struct BMFontChar {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

// What a BMFont text file says, before any page image is loaded.
struct BMFontData {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // file names by page id, as written
    std::unordered_map<uint32_t, BMFontChar> chars;
    // (first << 32 | second) -> amount
    std::unordered_map<uint64_t, int> kernings;

    static uint64_t kerningKey(uint32_t first, uint32_t second) {
        return (static_cast<uint64_t>(first) << 32) | second;
    }
    int kerningAmount(uint32_t first, uint32_t second) const {
        if (kernings.empty()) return 0;
        auto it = kernings.find(kerningKey(first, second));
        return it == kernings.end() ? 0 : it->second;
    }
    const BMFontChar* findChar(uint32_t id) const {
        auto it = chars.find(id);
        return it == chars.end() ? nullptr : &it->second;
    }
};

// Reads the text form of the BMFont format. Input from disk may be damaged: a file without a
// "common" line, without pages, with a page id out of range, a char on a missing page, a
// glyph outside its page or a number that does not parse is refused as a whole, with the
// reason in `error`. Unknown lines and keys are skipped.
class BMFontParser {
public:
    static std::optional<BMFontData> parse(std::string_view text, std::string* error = nullptr);

    // Limits that keep a hostile file from asking for absurd amounts of memory.
    static constexpr int kMaxPages = 16;
    static constexpr int kMaxPageSize = 8192;
    static constexpr size_t kMaxChars = 65536;
};

}  // namespace eng

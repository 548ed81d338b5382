// Bitmap font files come from resources/ and could be damaged or replaced: the reader must
// refuse or accept any input without crashing, and whatever it accepts must be usable by a
// label (every char on an existing page, inside the page).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/BMFontParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto font = eng::BMFontParser::parse(text, &error);
    if (!font) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& [id, c] : font->chars) {
        if (c.page < 0 || static_cast<size_t>(c.page) >= font->pages.size()) std::abort();
        if (c.width < 0 || c.height < 0) std::abort();
        if (font->scaleW > 0 && c.x + c.width > font->scaleW) std::abort();
    }
    return 0;
}

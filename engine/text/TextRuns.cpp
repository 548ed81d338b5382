/*
 * Measures and renders one line of text whose letters may need several fonts or run right to left.
 * Both jobs split the line into runs of one font and one direction, listed from left to right as
 * they will appear, then add up or join the runs. Fallback fonts are looked up once the label's
 * font lacks a character, and are remembered in the object. The rendered surface belongs to the
 * caller.
 */
#include "engine/text/TextRuns.h"

#include <algorithm>
#include <string>

#include "engine/text/FontAliases.h"
#include "engine/text/TTFFontCache.h"
#include "engine/text/Utf8.h"

namespace eng {

TextRuns::TextRuns(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}

// Extends the list up to entry i, trying "Fallback", "Fallback 2", "Fallback 3" in turn. The first
// name that gives no font ends the search for good, so names after a gap are not tried.
TTF_Font* TextRuns::fallbackAt(size_t i) const {
    while (fallbacks_.size() <= i && !fallbacksEnd_) {
        const size_t n = fallbacks_.size();
        const std::string name = n == 0 ? "Fallback" : "Fallback " + std::to_string(n + 1);
        const std::string path = FontAliases::getInstance().resolve(name);
        TTF_Font* f = path.empty() ? nullptr : TTFFontCache::getInstance().get(path, pixelSize_);
        if (!f) {
            fallbacksEnd_ = true;
            break;
        }
        fallbacks_.push_back(f);
    }
    return i < fallbacks_.size() ? fallbacks_[i] : nullptr;
}

TTF_Font* TextRuns::fontFor(uint32_t cp) const {
    if (cp < 0x20 || cp == ' ' || TTF_GlyphIsProvided32(font_, cp)) return font_;
    // Ends at the first fallback with the glyph, or at the end of the list, where the label's own
    // font takes the character.
    for (size_t i = 0;; ++i) {
        TTF_Font* f = fallbackAt(i);
        if (!f) return font_;
        if (TTF_GlyphIsProvided32(f, cp)) return f;
    }
}

bool TextRuns::isRightToLeft(uint32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
           (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF);
}

std::vector<TextRuns::Run> TextRuns::split(const std::string& line) const {
    std::vector<Run> runs;
    // Stops at the first character that font_ lacks or that runs right to left; a line without one
    // stays a single run.
    bool whole = true;
    for (size_t i = 0; i < line.size() && whole;) {
        const uint32_t cp = utf8::next(line, i);
        whole = (cp < 0x20 || TTF_GlyphIsProvided32(font_, cp)) && !isRightToLeft(cp);
    }
    if (whole) {
        runs.push_back({font_, line});
        return runs;
    }
    bool startsRightToLeft = false, strongSeen = false;
    for (size_t i = 0; i < line.size();) {
        const size_t start = i;
        const uint32_t cp = utf8::next(line, i);
        const bool rtl = isRightToLeft(cp);
        // Spaces and marks go with the letters before them.
        const bool neutral = cp < 0x41 || (cp >= 0x0300 && cp <= 0x036F) || cp == 0x200D || cp == 0x200F;
        // The first letter that is not neutral sets the line's order; a leading quote or space
        // does not.
        if (!neutral && !strongSeen) {
            strongSeen = true;
            startsRightToLeft = rtl;
        }
        TTF_Font* f = neutral && !runs.empty() ? runs.back().font : fontFor(cp);
        const bool dir = neutral && !runs.empty() ? runs.back().rightToLeft : rtl;
        if (runs.empty() || runs.back().font != f || runs.back().rightToLeft != dir)
            runs.push_back({f, std::string(), dir});
        runs.back().text.append(line, start, i - start);
    }
    // Typed runs A, B, C are then placed as C, B, A; the text inside each stays in typed order for
    // renderRun.
    if (startsRightToLeft) std::reverse(runs.begin(), runs.end());
    return runs;
}

SDL_Surface* TextRuns::renderRun(const Run& r) const {
    const SDL_Color white{255, 255, 255, 255};
    if (!r.rightToLeft) {
        TTF_SetFontDirection(r.font, TTF_DIRECTION_LTR);
        return TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
    }
    // With the shaping library the font joins and orders the letters itself; without it
    // they are at least put in their order, right to left.
    if (TTF_SetFontDirection(r.font, TTF_DIRECTION_RTL) == 0) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
        // The cached font is shared, and the short path in render() sets no direction, so it has
        // to go back to left to right.
        TTF_SetFontDirection(r.font, TTF_DIRECTION_LTR);
        return s;
    }
    // Reversed by code point, since turning the bytes around would break multi-byte characters.
    std::vector<uint32_t> cps;
    utf8::decode(r.text, cps);
    std::reverse(cps.begin(), cps.end());
    std::string reversed;
    for (uint32_t cp : cps) utf8::append(reversed, cp);
    return TTF_RenderUTF8_Blended(r.font, reversed.c_str(), white);
}

int TextRuns::width(const std::string& line) const {
    int total = 0;
    for (const Run& r : split(line)) {
        int w = 0, h = 0;
        if (!r.text.empty() && TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

SDL_Surface* TextRuns::render(const std::string& line) const {
    const SDL_Color white{255, 255, 255, 255};
    std::vector<Run> runs = split(line);
    if (runs.size() == 1 && runs[0].font == font_ && !runs[0].rightToLeft)
        return TTF_RenderUTF8_Blended(font_, line.c_str(), white);
    std::vector<SDL_Surface*> parts;
    int w = 0;
    for (const Run& r : runs) {
        SDL_Surface* s = r.text.empty() ? nullptr : renderRun(r);
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        parts.push_back(rgba);
        if (rgba) w += rgba->w;
    }
    const int h = std::max(1, TTF_FontHeight(font_));
    SDL_Surface* out = w > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* p = parts[i];
        if (!p) continue;
        if (out) {
            // Copies alpha as it is instead of blending the part over the empty surface.
            SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
            // On the font's baseline: the fallback's letters may reach a little higher.
            SDL_Rect at{x, TTF_FontAscent(font_) - TTF_FontAscent(runs[i].font), p->w, p->h};
            // The blit clips to out and writes the clipped rectangle back into at, so x advances
            // by p->w instead.
            SDL_BlitSurface(p, nullptr, out, &at);
        }
        x += p->w;
        SDL_FreeSurface(p);
    }
    return out;
}

}  // namespace eng

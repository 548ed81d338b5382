/*
 * Measures and draws a line that may need two fonts. Both width() and render() cut the line with
 * split() first, so they work on the same pieces. split() asks for the fallback font only when the
 * main font lacks a letter, and the outcome of that lookup is kept for the life of the object.
 */
#include "engine/text/TextRuns.h"

#include <algorithm>

#include "engine/text/FontAliases.h"
#include "engine/text/TTFFontCache.h"
#include "engine/text/Utf8.h"

namespace eng {

TextRuns::TextRuns(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}

TTF_Font* TextRuns::fallback() const {
    // Marked as done before the lookup runs, so a missing fallback is remembered as nullptr and
    // not searched for again.
    if (!fallbackLooked_) {
        fallbackLooked_ = true;
        const std::string path = FontAliases::getInstance().resolve("Fallback");
        if (!path.empty()) fallback_ = TTFFontCache::getInstance().get(path, pixelSize_);
    }
    return fallback_;
}

std::vector<TextRuns::Run> TextRuns::split(const std::string& line) const {
    std::vector<Run> runs;
    bool whole = true;
    for (size_t i = 0; i < line.size() && whole;) {
        const uint32_t cp = utf8::next(line, i);
        whole = cp < 0x20 || TTF_GlyphIsProvided32(font_, cp);
    }
    TTF_Font* other = whole ? nullptr : fallback();
    if (!other) {
        runs.push_back({font_, line});
        return runs;
    }
    for (size_t i = 0; i < line.size();) {
        const size_t start = i;
        const uint32_t cp = utf8::next(line, i);
        // Spaces and the letters the font has stay in it; the rest goes to the fallback
        // where it has them, else stays (and shows as the font's missing-letter box).
        TTF_Font* f = cp < 0x20 || cp == ' ' || TTF_GlyphIsProvided32(font_, cp) || !TTF_GlyphIsProvided32(other, cp)
                          ? font_
                          : other;
        // Neighbouring letters in the same font share a run: if only B is missing from the main
        // font, "AAB A" becomes "AA", "B" and " A".
        if (runs.empty() || runs.back().font != f) runs.push_back({f, std::string()});
        runs.back().text.append(line, start, i - start);
    }
    return runs;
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
    if (runs.size() == 1 && runs[0].font == font_) return TTF_RenderUTF8_Blended(font_, line.c_str(), white);
    std::vector<SDL_Surface*> parts;
    int w = 0;
    for (const Run& r : runs) {
        SDL_Surface* s = r.text.empty() ? nullptr : TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        // An empty or failed piece is kept as nullptr so that parts and runs keep matching
        // indexes; it takes up no width.
        parts.push_back(rgba);
        if (rgba) w += rgba->w;
    }
    const int h = std::max(1, TTF_FontHeight(font_));
    SDL_Surface* out = w > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* p = parts[i];
        if (!p) continue;
        // Without an output surface the loop still has to run, because it frees the pieces.
        if (out) {
            // Copies colour and alpha as they are. Blending onto the clear surface would darken
            // the soft edges: a white pixel at alpha 128 would end up near grey 128.
            SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
            // On the font's baseline: the fallback's letters may reach a little higher.
            SDL_Rect at{x, TTF_FontAscent(font_) - TTF_FontAscent(runs[i].font), p->w, p->h};
            SDL_BlitSurface(p, nullptr, out, &at);
        }
        x += p->w;
        SDL_FreeSurface(p);
    }
    return out;
}

}  // namespace eng

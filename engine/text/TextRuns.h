#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace eng {

// A line of text in a font and, for the letters that font does not have (a name typed in
// Greek, Chinese or Arabic, say), in the first of the font table's fallbacks ("Fallback",
// "Fallback 2", ...) that has them, at the same size, on the same baseline. A fallback file
// is only opened when a letter the ones before it lack needs it; a letter no font has shows
// as the font's missing-letter box. Right-to-left letters (Hebrew, Arabic) run from right
// to left, and a line that starts with one is laid out from the right. A line the font
// covers whole is drawn by the font alone, as before.
class TextRuns {
public:
    TextRuns(TTF_Font* font, int pixelSize);

    // The line's width in pixels; 0 for an empty line.
    int width(const std::string& line) const;
    // The line drawn white on clear, with the font's height; nullptr when nothing can draw it.
    SDL_Surface* render(const std::string& line) const;

    // The font that draws `cp`: the line's own, else the first fallback that has it.
    TTF_Font* fontFor(uint32_t cp) const;
    static bool isRightToLeft(uint32_t cp);

private:
    struct Run {
        TTF_Font* font;
        std::string text;
        bool rightToLeft = false;
    };
    // One run when the font has every letter; the runs in the order they are drawn.
    std::vector<Run> split(const std::string& line) const;
    // The i-th fallback, opened at the first need; nullptr past the table's last.
    TTF_Font* fallbackAt(size_t i) const;
    SDL_Surface* renderRun(const Run& run) const;

    TTF_Font* font_;
    int pixelSize_;
    mutable std::vector<TTF_Font*> fallbacks_;
    mutable bool fallbacksEnd_ = false;
};

}  // namespace eng

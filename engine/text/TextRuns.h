#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace eng {

// A line of text in a font and, for the letters that font does not have (a name typed in
// Chinese or Japanese, say), in the font table's "Fallback" font at the same size, on the
// same baseline. A line the font covers whole is drawn by the font alone, as before.
class TextRuns {
public:
    TextRuns(TTF_Font* font, int pixelSize);

    // The line's width in pixels; 0 for an empty line.
    int width(const std::string& line) const;
    // The line drawn white on clear, with the font's height; nullptr when nothing can draw it.
    SDL_Surface* render(const std::string& line) const;

private:
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    // One run when the font has every letter (or there is no fallback).
    std::vector<Run> split(const std::string& line) const;
    TTF_Font* fallback() const;

    TTF_Font* font_;
    int pixelSize_;
    mutable TTF_Font* fallback_ = nullptr;
    mutable bool fallbackLooked_ = false;
};

}  // namespace eng

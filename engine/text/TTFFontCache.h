#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Outline fonts opened once per (file, pixel size) and kept for the run, so a label that
// changes its text never opens a font again. A font file is read into memory once and its
// sizes are opened from there: the font library reads glyphs as it first draws them, and
// from a file each glyph cost a seek and a read of the disk.
class TTFFontCache {
public:
    static TTFFontCache& getInstance();

    // The font for a resolved path at a pixel size; nullptr (logged once per path and size)
    // when it cannot be opened.
    TTF_Font* get(const std::string& path, int pixelSize);
    size_t size() const { return fonts_.size(); }
    size_t getOpenCount() const { return opens_; }
    void purge();

private:
    TTFFontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::string> files_;  // the bytes of each font file opened
    size_t opens_ = 0;
};

}  // namespace eng

#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Outline fonts opened once per (file, pixel size) and kept for the run, so a label that
// changes its text never opens a font again.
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
    size_t opens_ = 0;
};

}  // namespace eng

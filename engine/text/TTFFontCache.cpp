#include "engine/text/TTFFontCache.h"

#include <SDL_ttf.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

TTFFontCache& TTFFontCache::getInstance() {
    static TTFFontCache* c = new TTFFontCache();  // lives for the whole run
    return *c;
}

TTF_Font* TTFFontCache::get(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("TTF: cannot start the font library: %s", TTF_GetError());
        fonts_[key] = nullptr;
        return nullptr;
    }
    ++opens_;
    TTF_Font* font = nullptr;
    auto file = files_.find(path);
    if (file == files_.end()) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        if (in) bytes << in.rdbuf();
        if (in && !bytes.str().empty()) file = files_.emplace(path, bytes.str()).first;
    }
    // The bytes stay in files_ for as long as any size of the font is open.
    if (file != files_.end())
        font = TTF_OpenFontRW(SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size())), 1,
                              pixelSize);
    if (!font) log("TTF: cannot open font %s at %d px: %s", path.c_str(), pixelSize, TTF_GetError());
    // A failure is remembered too, so it is reported once.
    fonts_[key] = font;
    return font;
}

void TTFFontCache::purge() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    files_.clear();
}

}  // namespace eng

/*
 * Loads bitmap fonts and shares them through one cache. get() answers from the cache when it can;
 * otherwise it finds the file, parses it, loads the page images through TextureCache and stores
 * the finished font. A failure at any step caches no font, so the next call tries again, but only
 * the first failure of a name is logged until purgeCache.
 */
#include "engine/text/BMFontConfiguration.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

struct Cache {
    std::unordered_map<std::string, RefPtr<BMFontConfiguration>> fonts;
    std::unordered_set<std::string> reported;
};

Cache& cache() {
    static Cache* c = [] {
        auto* made = new Cache();  // lives for the whole run
        ResetRegistry::join("BMFontConfiguration", &BMFontConfiguration::purgeCache);
        return made;
    }();
    return *c;
}

// Logs a problem with a font file once per name.
void reportOnce(const std::string& name, const char* fmt, const std::string& detail) {
    if (!cache().reported.insert(name).second) return;
    // Every format must take two strings, so messages without a detail end in an extra %s that is
    // given "".
    log(fmt, name.c_str(), detail.c_str());
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::get(const std::string& fntFile) {
    Cache& c = cache();
    if (auto it = c.fonts.find(fntFile); it != c.fonts.end()) return it->second.get();
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fntFile);
    if (path.empty()) {
        reportOnce(fntFile, "BMFont: font file \"%s\" not found%s", "");
        return nullptr;
    }
    std::optional<std::string> text = files.getFileData(path);
    if (!text) {
        reportOnce(fntFile, "BMFont: cannot read \"%s\"%s", "");
        return nullptr;
    }
    std::string error;
    std::optional<BMFontData> data = BMFontParser::parse(*text, &error);
    if (!data) {
        reportOnce(fntFile, "BMFont: \"%s\" refused: %s", error);
        return nullptr;
    }
    // Page names are relative to the font file: "/data/fonts/a.fnt" gives "/data/fonts/", so page
    // "a.png" loads "/data/fonts/a.png".
    std::string dir;
    if (size_t slash = path.find_last_of('/'); slash != std::string::npos) dir = path.substr(0, slash + 1);
    auto* font = new BMFontConfiguration();
    font->path_ = path;
    for (const std::string& page : data->pages) {
        Texture* tex = TextureCache::getInstance().addImage(dir + page);
        if (!tex) {
            delete font;
            reportOnce(fntFile, "BMFont: \"%s\" has no page image %s", page);
            return nullptr;
        }
        font->pages_.emplace_back(tex);
    }
    // Moved only now, because the loop above walks data->pages.
    font->data_ = std::move(*data);
    // The cache's handle must hold the font before release() below gives up the creating
    // reference.
    c.fonts[fntFile] = font;
    font->release();  // the cache's handle holds it
    return font;
}

void BMFontConfiguration::purgeCache() {
    cache().fonts.clear();
    cache().reported.clear();
}

}  // namespace eng

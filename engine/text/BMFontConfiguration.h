#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/text/BMFontParser.h"

namespace eng {

// A bitmap font ready to draw: the parsed ".fnt" and its page textures. Loaded once per file
// and shared by every label of that font for the rest of the run (or until purged).
class BMFontConfiguration : public Ref {
public:
    // The cached font for a content name ("fonts/AardvarkBold.fnt"), loading it on first
    // use. nullptr when the file or a page is missing or the file is malformed; each such
    // name is logged once, however often it is asked for.
    static BMFontConfiguration* get(const std::string& fntFile);
    // Forgets every cached font (and which names were already reported missing).
    static void purgeCache();

    const BMFontData& getData() const { return data_; }
    Texture* getPage(int page) const {
        return page >= 0 && static_cast<size_t>(page) < pages_.size() ? pages_[static_cast<size_t>(page)].get()
                                                                      : nullptr;
    }
    const std::string& getPath() const { return path_; }

private:
    BMFontConfiguration() = default;
    BMFontData data_;
    std::vector<RefPtr<Texture>> pages_;
    std::string path_;
};

}  // namespace eng

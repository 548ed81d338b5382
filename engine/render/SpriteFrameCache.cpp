/*
 * Turns sprite sheet plists into named frames and remembers which sheet added which frame. Loading
 * has two stages: readSheet parses and validates the plist into a local Sheet without touching the
 * cache, then registerSheet gets the image, checks the frames against its size and fills frames_
 * and files_. Loading several sheets puts one preload of the images between the stages. Because
 * the maps change only after the checks, a refused sheet leaves no partial set of frames behind.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// One validated frame as plain values; it has no texture, since the image is not loaded until
// registerSheet.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size source;
};

// Reads one frame dictionary; answers false with the reason in `why`.
bool readFrame(const Value& d, FrameEntry& out, std::string& why) {
    if (!d.isDictionary()) {
        why = "is not a dictionary";
        return false;
    }
    for (const char* k : {"x", "y", "w", "h"}) {
        if (!d[k].isNumber()) {
            why = std::string("has no number \"") + k + "\"";
            return false;
        }
    }
    int x = d["x"].asInt(), y = d["y"].asInt(), w = d["w"].asInt(), h = d["h"].asInt();
    // Zero is a valid position but not a valid size.
    if (x < 0 || y < 0 || w <= 0 || h <= 0) {
        why = "has a negative or empty rectangle";
        return false;
    }
    const Value& rot = d["rotated"];
    if (!rot.isNull() && !rot.isBool()) {
        why = "has a \"rotated\" that is not true or false";
        return false;
    }
    // Without a source size the picture counts as untrimmed and its own width and height stand in;
    // a given size must be positive.
    int sw = d["sourceW"].isNull() ? w : d["sourceW"].asInt(-1);
    int sh = d["sourceH"].isNull() ? h : d["sourceH"].asInt(-1);
    if (sw <= 0 || sh <= 0) {
        why = "has a bad source size";
        return false;
    }
    out.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    out.rotated = rot.asBool(false);
    out.offset = Vec2(d["offsetX"].asFloat(0), d["offsetY"].asFloat(0));
    out.source = Size(static_cast<float>(sw), static_cast<float>(sh));
    return true;
}

// Keeps the trailing slash, so a file name can be appended directly: "a/b/x.plist" gives "a/b/",
// and "x.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = [] {
        auto* made = new SpriteFrameCache();  // lives for the whole run
        // The reset callback empties the cache but keeps the object, so references from
        // getInstance() stay valid.
        ResetRegistry::join("SpriteFrameCache", [] { getInstance().removeSpriteFrames(); });
        return made;
    }();
    return *cache;
}

// A sheet read from its plist: its frames and the full path of its image.
struct SpriteFrameCache::Sheet {
    std::vector<FrameEntry> entries;
    std::string texturePath;
};

bool SpriteFrameCache::readSheet(const std::string& plist, Sheet& sheet) const {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(plist);
    if (full.empty()) {
        log("SpriteFrameCache: sheet \"%s\" not found; no frames added", plist.c_str());
        return false;
    }
    auto data = fu.getFileData(full);
    std::string error;
    std::optional<Value> root = data ? Plist::parse(*data, &error) : std::nullopt;
    // Logs and answers false in one step, so each check below can return its result directly.
    auto refuse = [&](const std::string& why) {
        log("SpriteFrameCache: sheet \"%s\" refused: %s; no frames added", plist.c_str(), why.c_str());
        return false;
    };
    // Tested before root, which is also empty when the file could not be read; the other order
    // would report a parse problem instead.
    if (!data) return refuse("cannot read the file");
    if (!root) return refuse(error.empty() ? "not a property list" : error);
    if (!root->isDictionary()) return refuse("the top level is not a dictionary");
    if ((*root)["format"].getString() != "pelora-sheet-1") return refuse("format is not \"pelora-sheet-1\"");
    const std::string& textureName = (*root)["texture"].getString();
    if (textureName.empty()) return refuse("no \"texture\"");
    const Value& frames = (*root)["frames"];
    if (!frames.isDictionary()) return refuse("no \"frames\" dictionary");

    sheet.entries.reserve(frames.size());
    // One bad frame refuses the whole sheet. The entries gathered so far are in the caller's local
    // Sheet, so nothing needs undoing.
    for (const auto& [name, d] : frames.getDictionary()) {
        FrameEntry e;
        std::string why;
        if (name.empty()) return refuse("a frame has an empty name");
        if (!readFrame(d, e, why)) return refuse("frame \"" + name + "\" " + why);
        e.name = name;
        sheet.entries.push_back(std::move(e));
    }
    // The image is looked for beside the plist that was actually found, so it follows the plist's
    // resolved directory.
    sheet.texturePath = directoryOf(full) + textureName;
    if (!fu.isFileExist(sheet.texturePath)) return refuse("image \"" + textureName + "\" not found beside it");
    return true;
}

bool SpriteFrameCache::registerSheet(const std::string& plist, const Sheet& sheet) {
    Texture* texture = TextureCache::getInstance().addImage(sheet.texturePath);
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" refused: its image cannot be read; no frames added", plist.c_str());
        return false;
    }
    // The whole sheet is checked before the first frame is registered. A rotated frame swaps its
    // sides: a 30x50 picture at x = 100 takes 50x30 pixels in the texture, so the texture must be
    // at least 150 wide.
    for (const FrameEntry& e : sheet.entries) {
        float usedW = e.rotated ? e.rect.size.height : e.rect.size.width;
        float usedH = e.rotated ? e.rect.size.width : e.rect.size.height;
        if (e.rect.getMinX() + usedW > static_cast<float>(texture->getPixelsWide()) ||
            e.rect.getMinY() + usedH > static_cast<float>(texture->getPixelsHigh())) {
            log("SpriteFrameCache: sheet \"%s\" refused: frame \"%s\" lies outside its image; no frames added",
                plist.c_str(), e.name.c_str());
            return false;
        }
    }
    // This creates the record that marks the sheet as loaded. It exists even when the names below
    // are all taken and the list stays empty.
    auto& added = files_[plist];
    for (const FrameEntry& e : sheet.entries) {
        // The frame stays out of this sheet's list too, so removing this sheet leaves the earlier
        // owner's frame alone.
        if (frames_.count(e.name)) continue;
        SpriteFrame* f = SpriteFrame::createWithTexture(texture, e.rect, e.rotated, e.offset, e.source);
        if (!f) continue;
        frames_[e.name] = f;
        added.emplace_back(e.name, f);
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Sheets are keyed by the name exactly as passed, not by the resolved path.
    if (files_.count(plist)) return true;
    Sheet sheet;
    return readSheet(plist, sheet) && registerSheet(plist, sheet);
}

// Reads the sheets first to learn their images, preloads those together, then registers in list
// order, so that the earlier sheet wins a shared frame name. A plist listed twice is read twice,
// but its second registration finds the names taken and adds nothing.
void SpriteFrameCache::addSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    std::vector<std::pair<std::string, Sheet>> sheets;
    std::vector<std::string> images;
    for (const std::string& plist : plists) {
        if (files_.count(plist)) continue;
        Sheet sheet;
        if (!readSheet(plist, sheet)) continue;
        images.push_back(sheet.texturePath);
        sheets.emplace_back(plist, std::move(sheet));
    }
    TextureCache::getInstance().preloadImages(images);
    // addImage finds the preloaded textures here; an image that failed to preload is tried again,
    // and its sheet is refused with a log line.
    for (const auto& [plist, sheet] : sheets) registerSheet(plist, sheet);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = files_.find(plist);
    if (it == files_.end()) return;
    for (const auto& [name, frame] : it->second) {
        auto f = frames_.find(name);
        // The name may have been given another frame through addSpriteFrame since; comparing
        // identity leaves that replacement in place. The stored pointer is only compared, not
        // dereferenced.
        if (f != frames_.end() && f->second.get() == frame) frames_.erase(f);
    }
    files_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !name.empty()) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the reference held by frames_ itself; files_ holds plain pointers, which
        // add nothing to the count.
        if (it->second->getReferenceCount() == 1) {
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps go together: with files_ empty, a later load reads its sheet again. Frames held
    // elsewhere live on through their own references.
    frames_.clear();
    files_.clear();
}

}  // namespace eng

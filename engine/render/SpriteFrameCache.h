#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

// Named frames from sprite sheets ("X.plist" beside its image; the pelora-sheet-1 format).
// A frame name already in the cache keeps its first frame; a sheet remembers exactly the
// frames it added, and removing the sheet removes those.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads a sheet. A sheet already loaded is not read again. A missing or malformed sheet
    // (or its image) logs one line and adds nothing; answers whether the frames are there.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Loads several sheets, in order, decoding their images in parallel; each sheet is
    // refused or added as addSpriteFramesWithFile would.
    void addSpriteFramesWithFiles(const std::vector<std::string>& plists);
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSpriteFramesFileLoaded(const std::string& plist) const { return files_.count(plist) != 0; }

    // Registers or replaces a frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when absent; no log line (the frame-or-file rule asks for frames that may not be
    // there).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    size_t size() const { return frames_.size(); }

private:
    struct Sheet;
    bool readSheet(const std::string& plist, Sheet& sheet) const;
    bool registerSheet(const std::string& plist, const Sheet& sheet);

    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // The frames each sheet added, by name and by identity.
    std::unordered_map<std::string, std::vector<std::pair<std::string, SpriteFrame*>>> files_;
};

}  // namespace eng

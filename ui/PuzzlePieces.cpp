/*
 * Answers the name of an untrimmed copy of a puzzle piece's frame, making the copy on the first
 * request and keeping it in the shared frame cache for later ones.
 */
#include "ui/PuzzlePieces.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

std::string PuzzlePieces::loadPuzzleResources(const std::string& folder, int n) {
    auto& cache = eng::SpriteFrameCache::getInstance();
    std::string key = folder + "_" + std::to_string(n) + ".png";
    if (cache.getSpriteFrameByName(key)) return key;
    cache.addSpriteFramesWithFile("AllCollects.plist");
    // Folder "city" and piece 3 give "city/3.png" here but "city_3.png" as the key. The names must
    // differ, or the lookup above could answer the trimmed frame.
    std::string sheetName = folder + "/" + std::to_string(n) + ".png";
    eng::SpriteFrame* piece = cache.getSpriteFrameByName(sheetName);
    if (!piece) {
        eng::log("PuzzlePieces: no puzzle piece \"%s\" in AllCollects.plist", sheetName.c_str());
        return {};
    }
    // Same picture without the trimming offset, so a piece is placed by its own position.
    eng::SpriteFrame* copy =
        eng::SpriteFrame::createWithTexture(piece->getTexture(), piece->getRectInPixels(), piece->isRotated(),
                                            eng::Vec2(0, 0), piece->getOriginalSizeInPixels());
    cache.addSpriteFrame(copy, key);
    return key;
}

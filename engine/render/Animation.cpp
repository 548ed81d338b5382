/*
 * Builds an animation's frame list from ready frames or from names. Both ways end in
 * addSpriteFrame, which drops null, so readers of the list need not test for it.
 */
#include "engine/render/Animation.h"

#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

Animation* Animation::create() { return finishCreate(new Animation(), true); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    auto* a = new Animation();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delay_ = delayPerUnit;
    a->loops_ = loops;
    return finishCreate(a, true);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    // A cached frame wins over an image file of the same name. The file is tried only when there
    // is no such frame, and is then shown whole.
    if (SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        addSpriteFrame(f);
        return;
    }
    Texture* tex = TextureCache::getInstance().addImage(name);
    if (!tex) {
        log("Animation: no frame or image named \"%s\", skipped", name.c_str());
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(
        tex, Rect(0, 0, static_cast<float>(tex->getPixelsWide()), static_cast<float>(tex->getPixelsHigh()))));
}

}  // namespace eng

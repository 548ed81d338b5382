/*
 * Holds a texture region in pixels and divides it by the director's content scale at each point
 * getter, so a later scale change needs no rebuilt frames.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Director.h"

namespace eng {
namespace {
float contentScale() {
    float s = Director::getInstance()->getContentScaleFactor();
    // A zero or negative scale counts as 1, which keeps the getters from dividing by zero.
    return s > 0 ? s : 1;
}
}  // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return finishCreate(f, true);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, {0, 0}, rect.size);
}

Rect SpriteFrame::getRect() const {
    float s = contentScale();
    // At scale 2, a 64x32 pixel rectangle at (100, 40) reads as 32x16 points at (50, 20).
    return Rect(rect_.origin / s, rect_.size / s);
}

Vec2 SpriteFrame::getOffset() const { return offset_ / contentScale(); }

Size SpriteFrame::getOriginalSize() const { return originalSize_ / contentScale(); }

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace eng

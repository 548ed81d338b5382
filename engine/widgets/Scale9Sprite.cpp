/*
 * Draws one sprite frame as a grid of up to nine textured rectangles. The factories turn a name or
 * frame into a SpriteFrame and hand it to initWithSpriteFrame(), which measures the frame to set
 * the caps and the starting content size. The grid is not stored: draw() works it out again from
 * the frame, the insets and the content size, so a change to one of them shows at the next draw.
 */
#include "engine/widgets/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/FrameQuad.h"

namespace eng {

namespace {

// Looks in the frame cache first, so a cached frame wins over an image file of the same name. With
// framesOnly a miss is logged and ends there. A null result makes initWithSpriteFrame() return
// false.
SpriteFrame* frameByName(const std::string& name, bool framesOnly) {
    if (SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) return f;
    if (framesOnly) {
        log("Scale9Sprite: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    Texture* tex = TextureCache::getInstance().addImage(name);
    if (!tex) return nullptr;  // the cache has logged the name
    return SpriteFrame::createWithTexture(
        tex, Rect(0, 0, static_cast<float>(tex->getPixelsWide()), static_cast<float>(tex->getPixelsHigh())));
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& name, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    return finishCreate(s, s->initWithSpriteFrame(frameByName(name, false), capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    return finishCreate(s, s->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    return finishCreate(s, s->initWithSpriteFrame(frameByName(name, true), capInsets));
}

// The frame must be stored before the two calls that follow, since both measure it through
// getOriginalSize().
bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    frame_ = frame;
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

// The content size is left alone, so the new picture is stretched to the size already in use. A
// null frame keeps the old one.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    setCapInsets(capInsets_);
}

Size Scale9Sprite::getOriginalSize() const { return frameTrimmedRectInPoints(frame_.get()).size; }

// One side of zero or less is enough to choose the middle third: a 30 x 60 picture then gets the
// rectangle (10, 20, 10, 20).
void Scale9Sprite::setCapInsets(const Rect& insets) {
    Size o = getOriginalSize();
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        capInsets_ = Rect(o.width / 3, o.height / 3, o.width / 3, o.height / 3);
    } else {
        capInsets_ = insets;
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!frame_ || !frame_->getTexture()) return;
    const Size o = getOriginalSize();
    // The fractions below divide by these sizes.
    if (o.width <= 0 || o.height <= 0) return;
    // Caps in points: left, right, top, bottom of the picture.
    float left = std::clamp(capInsets_.origin.x, 0.0f, o.width);
    // Limiting the right cap to what the left one leaves keeps their sum within the picture, even
    // for insets that reach outside it. With a width of 30 and insets from 25 to 35, left is 25
    // and right is 0.
    float right = std::clamp(o.width - capInsets_.getMaxX(), 0.0f, o.width - left);
    float top = std::clamp(capInsets_.origin.y, 0.0f, o.height);
    float bottom = std::clamp(o.height - capInsets_.getMaxY(), 0.0f, o.height - top);
    const float W = contentSize_.width, H = contentSize_.height;
    // Corners shrink together when the size cannot hold them.
    float kx = (left + right) > W && (left + right) > 0 ? W / (left + right) : 1;
    float ky = (top + bottom) > H && (top + bottom) > 0 ? H / (top + bottom) : 1;
    // Column edges in node space. Caps of 10 and 10 in a width of 15 give kx = 0.75 and edges 0,
    // 7.5, 7.5, 15, so the middle column vanishes.
    const float xs[4] = {0, left * kx, W - right * kx, W};
    const float ys[4] = {0, bottom * ky, H - top * ky, H};
    // The same edges as fractions of the picture. They use the unshrunk caps, so a shrunken corner
    // still shows its whole part of the picture.
    const float fx[4] = {0, left / o.width, (o.width - right) / o.width, 1};
    // Rows count from the bottom, as in ys, so the bottom cap comes first.
    const float fy[4] = {0, bottom / o.height, (o.height - top) / o.height, 1};
    Color4B color = quadColor(getDisplayedColor(), getDisplayedOpacity());
    Texture* tex = frame_->getTexture();
    Vec2 uv[4];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect local(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            // Empty cells are normal here, for example when a cap is 0 or the corners fill the
            // whole size.
            if (local.size.width <= 0 || local.size.height <= 0) continue;
            if (!frameSubUV(frame_.get(), fx[col], fy[row], fx[col + 1], fy[row + 1], uv)) return;
            renderer.drawTexturedRect(tex, world, local, uv, color);
        }
    }
}

}  // namespace eng

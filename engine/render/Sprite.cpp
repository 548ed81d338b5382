/*
 * Shows a rectangle of a texture as a node, with support for trimmed and turned sheet frames,
 * mirroring and a grey version. The create functions that take a picture end in one of the two
 * init methods, and these and the later setters pass through setFrameValues, which keeps rect,
 * rotation, offset and content size in step. Rect and offset are held in pixels, the content size
 * in points. On draw, getDrawnRect gives the place in node space and the texture coordinates
 * follow from the pixel rect.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {
// Pixels per point. The result is used as a divisor, so a scale of 0 or less counts as 1.
float contentScale() {
    float s = Director::getInstance()->getContentScaleFactor();
    return s > 0 ? s : 1;
}
}  // namespace

Sprite::Sprite() { anchorPoint_ = {0.5f, 0.5f}; }

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finishCreate(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    Texture* t = TextureCache::getInstance().addImage(file);
    if (!t) return nullptr;
    return createWithTexture(t);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    // Already in pixels, while the overload with a rect gets points and multiplies: at scale 2 a
    // width of 10 points reads 20 texels.
    Rect r(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    return finishCreate(s, s->initWithTexture(texture, r, false));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    float k = contentScale();
    return finishCreate(s, s->initWithTexture(texture, Rect(rect.origin * k, rect.size * k), false));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new Sprite();
    return finishCreate(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!f) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(f);
}

Sprite* Sprite::createWithName(const std::string& name) {
    // Frames win over files, so a cached frame hides an image of the same name. The path is
    // checked before loading, so a name that is neither gets the message below.
    if (SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) return createWithSpriteFrame(f);
    auto& fu = FileUtils::getInstance();
    if (!name.empty() && !fu.fullPathForFilename(name).empty()) {
        if (Texture* t = TextureCache::getInstance().addImage(name)) return createWithTexture(t);
        return nullptr;  // the texture cache said why
    }
    log("Sprite: \"%s\" is neither a cached sprite frame nor an image file", name.c_str());
    return nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated) {
    if (!init()) return false;
    setFrameValues(texture, rectInPixels, rotated, {0, 0}, rectInPixels.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setFrameValues(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                            const Size& untrimmed) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // The node takes the size of the untrimmed picture, so frames trimmed differently keep the
    // same layout: 100 by 60 pixels at scale 2 are 50 by 30 points.
    setContentSize(untrimmed / contentScale());
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    setFrameValues(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(), frame->getOffsetInPixels(),
                   frame->getOriginalSizeInPixels());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!f) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return;
    }
    setDisplayFrame(f);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    // Another frame object counts as shown if texture, rect, rotation and offset agree; the
    // untrimmed size is not compared.
    return frame->getTexture() == texture_.get() && frame->getRectInPixels() == rect_ &&
           frame->isRotated() == rotated_ && frame->getOffsetInPixels() == offset_;
}

SpriteFrame* Sprite::displayFrame() const {
    if (frame_ && isFrameDisplayed(frame_.get())) return frame_.get();
    if (!texture_) return nullptr;
    float k = contentScale();
    // With no frame object to answer, one is built from the current values, the content size going
    // back from points to pixels.
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rotated_, offset_, contentSize_ * k);
}

void Sprite::setTextureRect(const Rect& r) { setTextureRect(r, false, r.size); }

void Sprite::setTextureRect(const Rect& r, bool rotated, const Size& untrimmed) {
    float k = contentScale();
    setFrameValues(texture_.get(), Rect(r.origin * k, r.size * k), rotated, {0, 0}, untrimmed * k);
}

Rect Sprite::getTextureRect() const {
    float k = contentScale();
    return Rect(rect_.origin / k, rect_.size / k);
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        texture_.reset();
        return;
    }
    frame_.reset();
    setFrameValues(
        texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())),
        false, {0, 0}, texture->getContentSizeInPixels());
}

Rect Sprite::getDrawnRect() const {
    float k = contentScale();
    float w = rect_.size.width / k, h = rect_.size.height / k;
    Vec2 off = offset_ / k;
    // The trimmed picture sits in the middle of the content area, moved by its offset, and
    // mirroring turns the offset around. With 100 pixels untrimmed, 60 trimmed, offset 10 and
    // scale 2, x is (50 - 30) / 2 + 5 = 15, and 5 when flipped.
    if (flipX_) off.x = -off.x;
    if (flipY_) off.y = -off.y;
    return Rect((contentSize_.width - w) / 2 + off.x, (contentSize_.height - h) / 2 + off.y, w, h);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Texture* tex = grey_ ? texture_->getGreyTexture() : texture_.get();
    auto tw = static_cast<float>(texture_->getPixelsWide()), th = static_cast<float>(texture_->getPixelsHigh());
    float rx = rect_.origin.x, ry = rect_.origin.y, rw = rect_.size.width, rh = rect_.size.height;
    // Texture coordinates of the picture's bottom-left, bottom-right, top-left, top-right.
    Vec2 uv[4];
    if (!rotated_) {
        float u0 = rx / tw, u1 = (rx + rw) / tw, v0 = ry / th, v1 = (ry + rh) / th;
        uv[0] = {u0, v1};
        uv[1] = {u1, v1};
        uv[2] = {u0, v0};
        uv[3] = {u1, v0};
    } else {
        // Stored turned clockwise: the picture's top edge runs down the stored right edge.
        float u0 = rx / tw, u1 = (rx + rh) / tw, v0 = ry / th, v1 = (ry + rw) / th;
        // rect_ keeps the upright size, so on the sheet the picture takes rh across and rw down: a
        // 30 by 20 picture fills 20 by 30 texels. Here u changes from bottom to top, by which
        // drawQuad knows a turned picture.
        uv[0] = {u0, v0};
        uv[1] = {u0, v1};
        uv[2] = {u1, v0};
        uv[3] = {u1, v1};
    }
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    Color4B c{displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    BlendMode blend = blend_;
    // A fully opaque picture, drawn unturned at full opacity, needs no blending; the grey
    // copy has the same alpha as its picture.
    if (blend == BlendMode::Normal && c.a == 255 && world.b == 0 && world.c == 0 && renderer.canCopyOpaque()) {
        // The answer is kept with the texture, rect and rotation it was found for, and is worked
        // out again only when one of them differs.
        if (opaqueFor_ != texture_.get() || !(opaqueRect_ == rect_) || opaqueRotated_ != rotated_) {
            const int w = static_cast<int>(rotated_ ? rh : rw), h = static_cast<int>(rotated_ ? rw : rh);
            // isOpaqueIn is asked in whole texels, so a rect with a fraction counts as not opaque
            // and is blended. A turned picture asks with its sides exchanged.
            opaque_ = rx == std::floor(rx) && ry == std::floor(ry) && rw == std::floor(rw) && rh == std::floor(rh) &&
                      texture_->isOpaqueIn(static_cast<int>(rx), static_cast<int>(ry), w, h);
            opaqueFor_ = texture_.get();
            opaqueRect_ = rect_;
            opaqueRotated_ = rotated_;
        }
        if (opaque_) blend = BlendMode::Opaque;
    }
    renderer.drawTexturedRect(tex, world, getDrawnRect(), uv, c, blend);
}

}  // namespace eng

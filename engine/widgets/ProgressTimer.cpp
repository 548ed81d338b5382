/*
 * Draws part of a sprite's picture as a bar that grows with a percentage. The sprite is not added
 * as a child; it supplies the size, frame and colour, and this node draws the quad itself. The
 * setters clamp their input, getVisibleRect() turns it into a rectangle in the node's space, and
 * draw() maps that rectangle to texture coordinates with frameSubUV().
 */
#include "engine/widgets/ProgressTimer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/widgets/FrameQuad.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    return finishCreate(p, p->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is read only here; without a sprite it is zero.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    barChangeRate_ = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::getVisibleRect() const {
    // At 0 nothing shows, even with a change rate below 1, which would otherwise leave part of the
    // bar visible.
    if (!sprite_ || percentage_ <= 0) return {};
    const float alpha = percentage_ / 100.0f;
    // Along an axis that changes, the shown fraction is alpha; along one that does not, 1.
    Vec2 shown{(1 - barChangeRate_.x) + alpha * barChangeRate_.x, (1 - barChangeRate_.y) + alpha * barChangeRate_.y};
    // The midpoint is the spot the bar grows from. At 25% with a full change rate on x, midpoint 0
    // shows 0 to 0.25, 0.5 shows 0.375 to 0.625, and 1 shows 0.75 to 1.
    Vec2 lo{midpoint_.x * (1 - shown.x), midpoint_.y * (1 - shown.y)};
    Vec2 hi{lo.x + shown.x, lo.y + shown.y};
    const Size& s = contentSize_;
    Rect bar(lo.x * s.width, lo.y * s.height, (hi.x - lo.x) * s.width, (hi.y - lo.y) * s.height);
    // Only where the sprite has pixels.
    Rect drawn = sprite_->getDrawnRect();
    float x0 = std::max(bar.getMinX(), drawn.getMinX()), x1 = std::min(bar.getMaxX(), drawn.getMaxX());
    float y0 = std::max(bar.getMinY(), drawn.getMinY()), y1 = std::min(bar.getMaxY(), drawn.getMaxY());
    // The bar may so far cover only the sprite's empty margin, which leaves nothing to draw.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world) {
    if (!sprite_ || !sprite_->getTexture()) return;
    if (type_ == Type::Radial) {
        // Shared by all timers, so the message is logged once per run and not on each frame.
        static bool told = false;
        if (!told) log("ProgressTimer: radial timers are drawn as bars");
        told = true;
    }
    Rect shown = getVisibleRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    RefPtr<SpriteFrame> frame = sprite_->displayFrame();
    Rect drawn = sprite_->getDrawnRect();
    if (drawn.size.width <= 0 || drawn.size.height <= 0) return;
    // Fractions of the drawn picture, not of the whole node: if the picture spans x = 10 to 90 and
    // the bar shows 10 to 50, fx0 is 0 and fx1 is 0.5.
    float fx0 = (shown.getMinX() - drawn.getMinX()) / drawn.size.width;
    float fx1 = (shown.getMaxX() - drawn.getMinX()) / drawn.size.width;
    float fy0 = (shown.getMinY() - drawn.getMinY()) / drawn.size.height;
    float fy1 = (shown.getMaxY() - drawn.getMinY()) / drawn.size.height;
    Vec2 uv[4];
    // Also catches a null frame or one without a texture, so the frame can be used below.
    if (!frameSubUV(frame.get(), fx0, fy0, fx1, fy1, uv)) return;
    const Color3B& c = sprite_->getColor();
    const Color3B& own = getDisplayedColor();
    // Multiplies the sprite's colour by the node's, with 255 as neutral: 200 with 128 gives 100.
    // Opacity is combined the same way.
    Color4B color{static_cast<uint8_t>(c.r * own.r / 255), static_cast<uint8_t>(c.g * own.g / 255),
                  static_cast<uint8_t>(c.b * own.b / 255),
                  static_cast<uint8_t>(sprite_->getOpacity() * getDisplayedOpacity() / 255)};
    renderer.drawTexturedRect(frame->getTexture(), world, shown, uv, color);
}

}  // namespace eng

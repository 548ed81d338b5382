#include "engine/widgets/FrameQuad.h"

#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace eng {

bool frameSubUV(const SpriteFrame* frame, float fx0, float fy0, float fx1, float fy1, Vec2 uv[4]) {
    if (!frame || !frame->getTexture()) return false;
    const Texture* tex = frame->getTexture();
    float tw = static_cast<float>(tex->getPixelsWide());
    float th = static_cast<float>(tex->getPixelsHigh());
    if (tw <= 0 || th <= 0) return false;
    const Rect& r = frame->getRectInPixels();
    float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    if (!frame->isRotated()) {
        // Picture fraction fy (y up) sits at texture row y + (1 - fy) h.
        float u0 = (x + fx0 * w) / tw, u1 = (x + fx1 * w) / tw;
        float vb = (y + (1 - fy0) * h) / th, vt = (y + (1 - fy1) * h) / th;
        uv[0] = {u0, vb};
        uv[1] = {u1, vb};
        uv[2] = {u0, vt};
        uv[3] = {u1, vt};
    } else {
        // Stored turned clockwise in an h x w area: the picture's left edge runs along the
        // area's top, its bottom edge down the area's left side.
        auto map = [&](float fx, float fy) { return Vec2{(x + fy * h) / tw, (y + fx * w) / th}; };
        uv[0] = map(fx0, fy0);
        uv[1] = map(fx1, fy0);
        uv[2] = map(fx0, fy1);
        uv[3] = map(fx1, fy1);
    }
    return true;
}

Rect frameTrimmedRectInPoints(const SpriteFrame* frame) {
    if (!frame) return {};
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0) scale = 1;
    const Rect& r = frame->getRectInPixels();
    const Size& orig = frame->getOriginalSizeInPixels();
    const Vec2& off = frame->getOffsetInPixels();
    float x = (orig.width - r.size.width) / 2 + off.x;
    float y = (orig.height - r.size.height) / 2 + off.y;
    return {x / scale, y / scale, r.size.width / scale, r.size.height / scale};
}

Color4B quadColor(const Color3B& c, unsigned char opacity) { return {c.r, c.g, c.b, opacity}; }

}  // namespace eng

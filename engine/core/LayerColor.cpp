/*
 * Fills a rectangle with a single colour. The create functions and init all lead to the
 * three-argument initWithColor, which splits the colour into node colour and opacity and stores
 * the size. draw then reads the displayed values, so fades and parent cascades need no extra state
 * here.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"

namespace eng {

LayerColor* LayerColor::create() {
    auto* l = new LayerColor();
    return finishCreate(l, l->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    return finishCreate(l, l->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return finishCreate(l, l->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color) {
    // The size is read once, so a later change of the design size does not resize the layer.
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize({w, contentSize_.height}); }
void LayerColor::changeHeight(float h) { setContentSize({contentSize_.width, h}); }
void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    // Under normal blending a fully transparent fill changes nothing; other modes are still
    // submitted at opacity 0.
    if (displayedOpacity_ == 0 && blend_ == BlendMode::Normal) return;
    Color4B c{displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    renderer.drawSolidRect(world, Rect(0, 0, contentSize_.width, contentSize_.height), c, blend_);
}

}  // namespace eng

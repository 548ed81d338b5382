/*
 * Pairs an off-screen texture with a child sprite that shows it, so nodes drawn into the texture
 * at run time appear as one picture. A begin that succeeds makes the texture the renderer's target
 * and sets drawing_; drawNode works only while that flag is set, and end pops the target again.
 */
#include "engine/render/RenderTexture.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

RenderTexture* RenderTexture::create(float width, float height) {
    auto* r = new RenderTexture();
    return finishCreate(r, r->initWithSize(width, height));
}

bool RenderTexture::initWithSize(float width, float height) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    float k = Director::getInstance()->getContentScaleFactor();
    // Rounded up so that part of a pixel still gets a whole one: 10.3 points at scale 2 need 20.6
    // pixels and get 21.
    texture_ =
        Texture::createRenderTarget(static_cast<int>(std::ceil(width * k)), static_cast<int>(std::ceil(height * k)));
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite_->getContentSize());
    sprite_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
    addChild(sprite_.get());
    if (Renderer* r = Director::getInstance()->getRenderer(); r && r->pushRenderTarget(texture_.get())) {
        r->clear({0, 0, 0, 0});
        r->popRenderTarget();
    }
    return true;
}

AffineTransform RenderTexture::getTargetTransform() const {
    float k = Director::getInstance()->getContentScaleFactor();
    // Points count y upward and pixels downward, hence the minus and the offset: at scale 2 with
    // 100 pixel rows, point (10, 30) lands at pixel (20, 40).
    return {k, 0, 0, -k, 0, static_cast<float>(texture_->getPixelsHigh())};
}

bool RenderTexture::begin() {
    Renderer* r = Director::getInstance()->getRenderer();
    if (drawing_ || !r || !r->pushRenderTarget(texture_.get())) return false;
    // Set only once the push has succeeded, so end() pops nothing that begin() did not push.
    drawing_ = true;
    return true;
}

bool RenderTexture::beginWithClear(Color4B color) {
    if (!begin()) return false;
    Director::getInstance()->getRenderer()->clear(color);
    return true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    if (Renderer* r = Director::getInstance()->getRenderer()) r->popRenderTarget();
}

void RenderTexture::drawNode(Node* node) {
    if (!node || !drawing_) return;
    if (Renderer* r = Director::getInstance()->getRenderer()) node->visit(*r, getTargetTransform());
}

}  // namespace eng

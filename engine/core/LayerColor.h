#pragma once
#include "engine/core/Layer.h"
#include "engine/render/Renderer.h"

namespace eng {

// A layer that fills its content size with one colour. The colour's alpha becomes the
// layer's opacity, so fading the layer fades the fill; the fill is drawn with the displayed
// colour and opacity (a parent that cascades passes its own on). Default size: the design
// size; position is the bottom-left corner.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);

    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng

#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace eng {

// A textured rectangle. Its content size is its frame's untrimmed size in points; a trimmed
// frame is drawn shifted by its offset inside that size; rotated frames are turned back on
// drawing. Anchor (0.5, 0.5). Consecutive sprites of one texture batch by themselves.
class Sprite : public Node {
public:
    // An empty sprite with no texture (draws nothing until given a frame).
    static Sprite* create();
    // An image file through the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    // `rect` in points.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // nullptr with a log line when no frame of that name is cached.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // The frame-or-file rule: the cached frame of that name, else the image file of that
    // name, else nullptr with one log line.
    static Sprite* createWithName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame; the content size follows the frame's untrimmed size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // By name from the frame cache; an unknown name is logged and changes nothing.
    void setSpriteFrame(const std::string& name);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame in use (a fresh one when the sprite was made from a texture rectangle).
    SpriteFrame* displayFrame() const;

    // Part of the texture, in points; the content size becomes its size, untrimmed.
    virtual void setTextureRect(const Rect& rectInPoints);
    void setTextureRect(const Rect& rectInPoints, bool rotated, const Size& untrimmedSizeInPoints);
    Rect getTextureRect() const;
    bool isTextureRectRotated() const { return rotated_; }
    Texture* getTexture() const { return texture_.get(); }
    // Shows the whole texture (keeps nothing of the old frame).
    virtual void setTexture(Texture* texture);

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }
    void setAdditiveBlend(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Normal; }
    // Grey sprite mode: draws the texture desaturated.
    void setGrey(bool grey) { grey_ = grey; }
    bool isGrey() const { return grey_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

    // The trimmed rectangle in node space (points) where the texture pixels land.
    Rect getDrawnRect() const;

protected:
    Sprite();
    void setFrameValues(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                        const Size& untrimmedInPixels);

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;  // pixels, as in SpriteFrame
    bool rotated_ = false;
    // Whether the picture's region is opaque throughout, worked out for this texture and
    // region (a weak pointer: only compared).
    const Texture* opaqueFor_ = nullptr;
    Rect opaqueRect_;
    bool opaqueRotated_ = false;
    bool opaque_ = false;
    Vec2 offset_;  // pixels, y up
    bool flipX_ = false, flipY_ = false;
    bool grey_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng

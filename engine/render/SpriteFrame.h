#pragma once
#include "engine/core/Create.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

// A picture inside a texture. All values are pixels: the rectangle in the texture (y down
// from the top; width and height of the picture before rotation), whether it is stored
// turned 90 degrees clockwise (then it occupies height x width pixels), the offset of the
// trimmed rectangle's centre from the untrimmed picture's centre (y up), and the untrimmed
// size. The *InPoints getters divide by the content scale.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    // A whole-rectangle frame: no rotation, no trimming.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rectInPixels);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offset_; }
    const Size& getOriginalSizeInPixels() const { return originalSize_; }

    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng

#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

// A picture stretched to any size without stretching its border: the cap insets (a
// rectangle in points inside the picture, measured from its top-left corner) mark the
// centre that stretches both ways; the corners keep their size and the edges stretch along
// their length. A zero cap rectangle means the middle third. When the size is smaller than
// the corners they shrink together. Anchor (0.5, 0.5); the content size is the drawn size.
class Scale9Sprite : public Node {
public:
    // The frame-or-file rule: a cached frame of that name, else the image file.
    static Scale9Sprite* create(const std::string& name, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});

    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return contentSize_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture's own size in points.
    Size getOriginalSize() const;
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setSpriteFrame(SpriteFrame* frame);

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    Scale9Sprite() = default;
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
};

}  // namespace eng

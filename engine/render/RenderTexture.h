#pragma once
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

// A node that shows a picture drawn at run time. Between begin() and end(), visit nodes with
// getTargetTransform() as their parent transform and they land in the texture (points map
// to pixels at the content scale, y up as everywhere). The picture is shown through a child
// sprite, anchored like a sprite at (0.5, 0.5). A lost drawing device blanks the picture.
class RenderTexture : public Node {
public:
    // Size in points.
    static RenderTexture* create(float width, float height);
    bool initWithSize(float width, float height);

    // Starts drawing into the texture, optionally clearing it first.
    bool begin();
    bool beginWithClear(Color4B color);
    void end();
    // Maps the texture's points to its pixels.
    AffineTransform getTargetTransform() const;
    // Convenience: draws `node` (as placed in this texture's space) between begin and end.
    void drawNode(Node* node);

    Sprite* getSprite() const { return sprite_.get(); }
    Texture* getTexture() const { return texture_.get(); }

private:
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
};

}  // namespace eng

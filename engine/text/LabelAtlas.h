#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// A label drawn from a digit atlas: one image of equally wide glyphs in character order from
// `startChar` (rows wrap when the image holds more than one). Sizes are given in pixels.
// A character outside the atlas leaves its cell empty. Anchor (0.5, 0.5).
class LabelAtlas : public Node, public LabelProtocol {
public:
    // nullptr (logged) when the image is missing or the glyph size does not fit it.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startChar);
    virtual bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    LabelAtlas() = default;
    void updateQuads();

    struct Cell {
        Rect rect;
        Vec2 uv[4];
    };
    RefPtr<Texture> texture_;
    std::string text_;
    int itemWidth_ = 0, itemHeight_ = 0;
    int startChar_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace eng

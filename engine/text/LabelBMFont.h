#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Renderer.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/TextAlignment.h"

namespace eng {

// A label drawn from a bitmap font (".fnt" with its page images). Lines break at '\n' and,
// with a width set, between words; each line is aligned within the widest one (or the
// width). Kerning pairs of the font apply. Content size in points; anchor (0.5, 0.5).
// Changing the text only lays the glyphs out again: fonts and pages are shared and cached.
class LabelBMFont : public Node, public LabelProtocol {
public:
    // nullptr when the font cannot be loaded (logged once per font name).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::Left, Vec2 imageOffset = {});
    static LabelBMFont* create();

    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                                TextHAlignment alignment = TextHAlignment::Left, Vec2 imageOffset = {});

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setAlignment(TextHAlignment a);
    TextHAlignment getAlignment() const { return alignment_; }
    // Lines longer than `width` points break between words; 0 means no limit.
    void setWidth(float width);
    float getWidth() const { return width_; }
    // Switches to another font file; false (keeping the old font) when it cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    BMFontConfiguration* getConfiguration() const { return font_.get(); }

    void draw(Renderer& renderer, const AffineTransform& world) override;

    // Laid-out glyphs, for tests and subclasses: the rectangle in node space (points).
    struct Glyph {
        Rect rect;
        Vec2 uv[4];
        int page;
        uint32_t codePoint;
    };
    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }

protected:
    LabelBMFont();
    void updateLayout();

    RefPtr<BMFontConfiguration> font_;
    std::string fntFile_;
    std::string text_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    std::vector<Glyph> glyphs_;
    // Scratch buffers kept between layouts so that a changing text allocates nothing once
    // they have grown to the longest text.
    std::vector<uint32_t> codes_;
    struct LineInfo {
        size_t firstGlyph;
        float width;
    };
    std::vector<LineInfo> lines_;
};

}  // namespace eng

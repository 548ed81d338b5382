#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/TextAlignment.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

// A label in an outline font. The font name goes through the alias table
// (fonts/FontAliases.plist), so "Arial" or "impact.ttf" find a font we ship. With
// dimensions the text wraps between words inside that box and is aligned in it both ways
// (a zero height grows with the text); without, the label is as large as its text. The text
// is drawn white and tinted by the node's colour, so colour changes cost nothing; a new text
// is drawn again from the cached font.
class LabelTTF : public Node, public LabelProtocol {
public:
    // nullptr when the font cannot be found (logged once per name).
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);

    // A label with the font, size, box, alignment and text of `source`, showing the text
    // `source` has drawn rather than drawing it again (outline and shadow copies).
    static LabelTTF* createLike(const LabelTTF& source);
    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Center,
                                TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text) override;
    // Takes the text of `source`, reusing what it has drawn when both share the font, size,
    // box and alignment (else the text is drawn again).
    void setStringFrom(const LabelTTF& source);
    const std::string& getString() const override { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    // A font that cannot be found keeps the current one (logged once).
    void setFontName(const std::string& name);
    void setFontSize(float size);
    const Size& getDimensions() const { return dimensions_; }
    void setDimensions(const Size& d);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setHorizontalAlignment(TextHAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setVerticalAlignment(TextVAlignment a);

    Texture* getTexture() const { return texture_.get(); }
    // The rectangle in node space (points) covered by the drawn text inside the box.
    const Rect& getTextRect() const { return textRect_; }
    // Where the text's pixels land, in node space; empty without a text.
    Rect getInkRect() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    LabelTTF();
    bool openFont(const std::string& name, float size);
    // The font's size in pixels at the content scale.
    static int pixelSizeFor(float size);
    int pixelSize() const { return pixelSizeFor(fontSize_); }
    bool drawsLike(const LabelTTF& other) const;
    void showDrawnTextOf(const LabelTTF& source);
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    TTF_Font* font_ = nullptr;
    RefPtr<Texture> texture_;
    // Where the texture lies in the box, in pixels from its top-left corner, and the box's
    // height in pixels.
    int texelsLeft_ = 0;
    int texelsTop_ = 0;
    int boxPixelsHigh_ = 0;
    Rect textRect_;
};

}  // namespace eng

/*
 * Turns text into positioned glyph rectangles taken from the pages of a bitmap font. Setters that
 * change the text, font, width or alignment run updateLayout, which decodes the text, turns spaces
 * into line breaks where the width demands it, places the glyphs line by line, and finally aligns
 * them and converts them to points. draw only walks the finished glyph list. All measuring happens
 * in font pixels, and the content scale is divided out in the last step.
 */
#include "engine/text/LabelBMFont.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/text/Utf8.h"

namespace eng {

namespace {

// Falls back to 1 so that the divisions in updateLayout stay valid.
float contentScale() {
    float s = Director::getInstance()->getContentScaleFactor();
    return s > 0 ? s : 1;
}

}  // namespace

LabelBMFont::LabelBMFont() = default;

LabelBMFont* LabelBMFont::create() {
    auto* l = new LabelBMFont();
    return finishCreate(l, l->init());
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, Vec2 imageOffset) {
    auto* l = new LabelBMFont();
    return finishCreate(l, l->initWithString(text, fntFile, width, alignment, imageOffset));
}

bool LabelBMFont::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, Vec2) {
    if (!init()) return false;
    BMFontConfiguration* font = BMFontConfiguration::get(fntFile);
    if (!font) return false;
    font_ = font;
    fntFile_ = fntFile;
    width_ = width;
    alignment_ = alignment;
    text_ = text;
    updateLayout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateLayout();
}

void LabelBMFont::setAlignment(TextHAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    updateLayout();
}

void LabelBMFont::setWidth(float width) {
    if (width == width_) return;
    width_ = width;
    updateLayout();
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    // The new font is looked up before any member changes, which is what lets a failure leave the
    // label as it was.
    BMFontConfiguration* font = BMFontConfiguration::get(fntFile);
    if (!font) return false;
    font_ = font;
    fntFile_ = fntFile;
    updateLayout();
    return true;
}

void LabelBMFont::updateLayout() {
    glyphs_.clear();
    lines_.clear();
    // A label made by the plain create() has no font yet; its text is kept and gets laid out once
    // setFntFile succeeds.
    if (!font_) {
        setContentSize({});
        return;
    }
    const BMFontData& f = font_->getData();
    const float scale = contentScale();
    // The wrap below edits this decoded copy, so getString still returns the text with its
    // original spaces.
    utf8::decode(text_, codes_);

    // Word wrap: a line that would pass the width breaks at its last space.
    if (width_ > 0) {
        const float limit = width_ * scale;
        float pen = 0;
        size_t lineStart = 0;
        size_t lastSpace = SIZE_MAX;
        uint32_t prev = 0;
        for (size_t i = 0; i < codes_.size(); ++i) {
            uint32_t c = codes_[i];
            if (c == '\n') {
                pen = 0;
                lineStart = i + 1;
                lastSpace = SIZE_MAX;
                prev = 0;
                continue;
            }
            const BMFontChar* g = f.findChar(c);
            if (!g) continue;
            float kern = static_cast<float>(f.kerningAmount(prev, c));
            // Uses whichever reaches further, the advance or the ink, so a glyph that hangs over
            // its advance cannot stick out past the limit unnoticed.
            float right = pen + kern + static_cast<float>(std::max(g->xAdvance, g->xOffset + g->width));
            // A space never causes a break itself, so spaces may hang over the limit. A word with
            // no space before it on its line stays whole and overruns.
            if (c == ' ') {
                lastSpace = i;
            } else if (right > limit && lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                // With a limit of 50, advances of 10 and no kerning, "abc def" reaches 60 at 'e'.
                // The space at index 3 becomes the break and measuring restarts at 'd' with the
                // pen at 0. Each break uses up one space, so the loop ends.
                codes_[lastSpace] = '\n';
                i = lastSpace;  // the loop resumes after the new break
                pen = 0;
                lineStart = lastSpace + 1;
                lastSpace = SIZE_MAX;
                prev = 0;
                continue;
            }
            pen += kern + static_cast<float>(g->xAdvance);
            prev = c;
        }
    }

    const float lineHeight = static_cast<float>(f.lineHeight);
    float pen = 0, lineTop = 0, lineRight = 0;
    uint32_t prev = 0;
    lines_.push_back({0, 0});
    for (uint32_t c : codes_) {
        if (c == '\n') {
            lines_.back().width = std::max(pen, lineRight);
            // Each line records the index of its first glyph; an empty line shares that index with
            // the line after it.
            lines_.push_back({glyphs_.size(), 0});
            pen = 0;
            lineRight = 0;
            lineTop -= lineHeight;
            // Keeps the last character of one line from being kerned against the first of the
            // next.
            prev = 0;
            continue;
        }
        const BMFontChar* g = f.findChar(c);
        if (!g) continue;  // a character the font lacks takes no room
        pen += static_cast<float>(f.kerningAmount(prev, c));
        prev = c;
        // A glyph without ink, such as a space, moves the pen but adds no rectangle.
        if (g->width > 0 && g->height > 0) {
            Texture* page = font_->getPage(g->page);
            // Without a page image the divisor is 1, so the layout still completes.
            float tw = page ? static_cast<float>(page->getPixelsWide()) : 1;
            float th = page ? static_cast<float>(page->getPixelsHigh()) : 1;
            Glyph gl;
            gl.page = g->page;
            gl.codePoint = c;
            float x = pen + static_cast<float>(g->xOffset);
            // The first line's top is at 0 and y grows upwards, so rectangles lie below zero until
            // the total height is added further down.
            float top = lineTop - static_cast<float>(g->yOffset);
            gl.rect = Rect(x, top - static_cast<float>(g->height), static_cast<float>(g->width),
                           static_cast<float>(g->height));
            float u0 = static_cast<float>(g->x) / tw, u1 = static_cast<float>(g->x + g->width) / tw;
            float v0 = static_cast<float>(g->y) / th, v1 = static_cast<float>(g->y + g->height) / th;
            gl.uv[0] = {u0, v1};
            gl.uv[1] = {u1, v1};
            gl.uv[2] = {u0, v0};
            gl.uv[3] = {u1, v0};
            glyphs_.push_back(gl);
            lineRight = std::max(lineRight, x + static_cast<float>(g->width));
        }
        pen += static_cast<float>(g->xAdvance);
    }
    lines_.back().width = std::max(pen, lineRight);

    float widest = 0;
    for (const LineInfo& l : lines_) widest = std::max(widest, l.width);
    const float boxWidth = width_ > 0 ? width_ * scale : widest;
    const float height = lineHeight * static_cast<float>(lines_.size());
    for (size_t li = 0; li < lines_.size(); ++li) {
        size_t end = li + 1 < lines_.size() ? lines_[li + 1].firstGlyph : glyphs_.size();
        float shift = 0;
        if (alignment_ == TextHAlignment::Center) shift = (boxWidth - lines_[li].width) / 2;
        if (alignment_ == TextHAlignment::Right) shift = boxWidth - lines_[li].width;
        for (size_t k = lines_[li].firstGlyph; k < end; ++k) {
            Rect& r = glyphs_[k].rect;
            // Adding the height puts the bottom of the last line at y = 0, the node's lower edge;
            // dividing by the scale then gives points.
            r = Rect((r.origin.x + shift) / scale, (r.origin.y + height) / scale, r.size.width / scale,
                     r.size.height / scale);
        }
    }
    setContentSize({boxWidth / scale, height / scale});
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& world) {
    if (!font_ || glyphs_.empty()) return;
    const Color3B& c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (const Glyph& g : glyphs_) {
        // The page is looked up per glyph, since one text may draw on several page images.
        renderer.drawTexturedRect(font_->getPage(g.page), world, g.rect, g.uv, color);
    }
}

}  // namespace eng

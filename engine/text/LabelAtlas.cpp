/*
 * Draws a string from a grid image of equally sized glyphs, one cell per byte of text. Loading
 * checks the image and derives the grid's columns and rows; that step and a change of text both
 * end in a rebuild of the cell list, which drawing then walks without further layout. The texture
 * and the grid must be set before the first rebuild, which divides by values taken from them.
 */
#include "engine/text/LabelAtlas.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    auto* l = new LabelAtlas();
    return finishCreate(l, l->initWithString(text, charMapFile, itemWidth, itemHeight, startChar));
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    Texture* tex = TextureCache::getInstance().addImage(charMapFile);
    if (!tex) return false;  // the cache has logged the name
    // Passing this check means columns_ and rows_ are at least 1, so updateQuads can divide by
    // columns_.
    if (itemWidth <= 0 || itemHeight <= 0 || itemWidth > tex->getPixelsWide() || itemHeight > tex->getPixelsHigh()) {
        log("LabelAtlas: glyphs of %dx%d px do not fit \"%s\"", itemWidth, itemHeight, charMapFile.c_str());
        return false;
    }
    texture_ = tex;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Whole glyphs only: a 100 px wide image with 12 px glyphs has 8 columns, and the last 4 px
    // are ignored.
    columns_ = tex->getPixelsWide() / itemWidth;
    rows_ = tex->getPixelsHigh() / itemHeight;
    text_ = text;
    updateQuads();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateQuads();
}

void LabelAtlas::updateQuads() {
    cells_.clear();
    float scale = Director::getInstance()->getContentScaleFactor();
    if (scale <= 0) scale = 1;
    const float w = static_cast<float>(itemWidth_) / scale, h = static_cast<float>(itemHeight_) / scale;
    const float tw = static_cast<float>(texture_->getPixelsWide()), th = static_cast<float>(texture_->getPixelsHigh());
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative. With startChar_ 48 and 4 columns,
        // '7' (55) gives index 7, so column 3 of row 1.
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || index >= columns_ * rows_) continue;
        int col = index % columns_, row = index / columns_;
        Cell c;
        // Placed by i rather than by cells_.size(), so a skipped character keeps its gap.
        c.rect = Rect(static_cast<float>(i) * w, 0, w, h);
        float u0 = static_cast<float>(col * itemWidth_) / tw, u1 = static_cast<float>((col + 1) * itemWidth_) / tw;
        float v0 = static_cast<float>(row * itemHeight_) / th, v1 = static_cast<float>((row + 1) * itemHeight_) / th;
        c.uv[0] = {u0, v1};
        c.uv[1] = {u1, v1};
        c.uv[2] = {u0, v0};
        c.uv[3] = {u1, v0};
        cells_.push_back(c);
    }
    setContentSize({w * static_cast<float>(text_.size()), h});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    const Color3B& c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (const Cell& cell : cells_) renderer.drawTexturedRect(texture_.get(), world, cell.rect, cell.uv, color);
}

}  // namespace eng

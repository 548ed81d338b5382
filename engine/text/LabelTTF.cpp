/*
 * Turns text into one white texture and places it in node space. A change of text, font, size, box
 * or alignment leads to a full redraw: the text is made valid UTF-8 and split into lines, the
 * lines are rendered through TextRuns, and the inked part is copied into a texture whose offset in
 * the box is kept. Drawing only tints and places that texture. Labels with equal settings can
 * share one, because a redraw makes a new texture and leaves the old one as it was.
 */
#include "engine/text/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontAliases.h"
#include "engine/text/TTFFontCache.h"
#include "engine/text/TextRuns.h"
#include "engine/text/Utf8.h"

namespace eng {

namespace {

// Callers multiply and divide by this, so a scale of zero or less counts as 1.
float contentScale() {
    float s = Director::getInstance()->getContentScaleFactor();
    return s > 0 ? s : 1;
}

void reportMissing(const std::string& name) {
    static std::unordered_set<std::string>* reported = new std::unordered_set<std::string>();
    if (reported->insert(name).second) log("LabelTTF: font \"%s\" not found", name.c_str());
}

int textWidth(const TextRuns& font, const std::string& s) { return s.empty() ? 0 : font.width(s); }

// Splits the text into lines at '\n' and, when maxWidth > 0, between words.
void breakLines(const TextRuns& font, const std::string& text, int maxWidth, std::vector<std::string>& lines) {
    // Each paragraph gives at least one line, even an empty one, so the list ends up with one
    // entry or more: "a\n" gives "a" and "".
    lines.clear();
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || textWidth(font, para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // The whole candidate is measured, spaces included. With 40 px words, 10 px spaces
                // and a 100 px box, "aa bb" (90) stays and adding "cc" (140) starts a new line. A
                // word wider than the box is not split: it is accepted while line is empty.
                if (!line.empty() && textWidth(font, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

// Invalid UTF-8 would make the font library refuse the whole line.
std::string sanitized(const std::string& s) {
    if (utf8::isValid(s)) return s;
    std::string out;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = utf8::next(s, i);
        utf8::append(out, cp);
    }
    return out;
}

}  // namespace

LabelTTF::LabelTTF() = default;

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* l = new LabelTTF();
    return finishCreate(l, l->initWithString(text, fontName, fontSize));
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* l = new LabelTTF();
    return finishCreate(l, l->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

LabelTTF* LabelTTF::createLike(const LabelTTF& source) {
    auto* l = new LabelTTF();
    const bool ok = l->init() && source.font_;
    if (ok) {
        l->font_ = source.font_;
        l->fontName_ = source.fontName_;
        l->fontSize_ = source.fontSize_;
        l->dimensions_ = source.dimensions_;
        l->hAlign_ = source.hAlign_;
        l->vAlign_ = source.vAlign_;
        l->showDrawnTextOf(source);
    }
    return finishCreate(l, ok);
}

// Size is compared besides font_, because 12 and 12.2 points can round to the same pixel size and
// so share a cached font. Colour is left out: it is applied in draw, not in the texture.
bool LabelTTF::drawsLike(const LabelTTF& other) const {
    return font_ == other.font_ && fontName_ == other.fontName_ && fontSize_ == other.fontSize_ &&
           dimensions_ == other.dimensions_ && hAlign_ == other.hAlign_ && vAlign_ == other.vAlign_;
}

// Copies the text and what render() works out from it. A new result field in render() has to be
// copied here too, or sharing labels would place the texture with stale values.
void LabelTTF::showDrawnTextOf(const LabelTTF& source) {
    text_ = source.text_;
    texture_ = source.texture_;
    texelsLeft_ = source.texelsLeft_;
    texelsTop_ = source.texelsTop_;
    boxPixelsHigh_ = source.boxPixelsHigh_;
    textRect_ = source.textRect_;
    setContentSize(source.getContentSize());
}

void LabelTTF::setStringFrom(const LabelTTF& source) {
    if (&source == this) return;
    if (!drawsLike(source)) {
        setString(source.getString());
        return;
    }
    // Equal text alone is not enough to stop: with another texture the label still switches to the
    // source's, so both share one.
    if (source.text_ == text_ && source.texture_ == texture_) return;
    showDrawnTextOf(source);
}

bool LabelTTF::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Rounds to the nearest whole pixel, at least 1: 12.3 points at scale 2 is 24.6, so 25 px.
int LabelTTF::pixelSizeFor(float size) { return std::max(1, static_cast<int>(std::lround(size * contentScale()))); }

// Replaces font_ only on success, so a setter that gets false can return with the old font, name
// and size still matching. The caller stores the new name or size afterwards.
bool LabelTTF::openFont(const std::string& name, float size) {
    std::string path = FontAliases::getInstance().resolve(name);
    if (path.empty()) {
        reportMissing(name);
        return false;
    }
    TTF_Font* f = TTFFontCache::getInstance().get(path, pixelSizeFor(size));
    if (!f) return false;
    font_ = f;
    return true;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!init()) return false;
    if (!openFont(fontName, fontSize)) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& name) {
    if (name == fontName_ || !openFont(name, fontSize_)) return;
    fontName_ = name;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == fontSize_ || !openFont(fontName_, size)) return;
    fontSize_ = size;
    render();
}

void LabelTTF::setDimensions(const Size& d) {
    if (d == dimensions_) return;
    dimensions_ = d;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    render();
}

// Drops the old texture first, so a text without ink, or one wholly outside its box, leaves the
// label with nothing to draw.
void LabelTTF::render() {
    texture_.reset();
    if (!font_) return;
    const float scale = contentScale();
    const int boxW = static_cast<int>(std::ceil(dimensions_.width * scale));
    const int boxH = static_cast<int>(std::ceil(dimensions_.height * scale));
    const int lineSkip = std::max(1, TTF_FontLineSkip(font_));
    const int fontHeight = std::max(1, TTF_FontHeight(font_));

    const TextRuns runs(font_, pixelSize());
    std::vector<std::string> lines;
    breakLines(runs, sanitized(text_), boxW, lines);
    // Parallel to lines. An empty line or a failed render leaves nullptr, yet the line keeps its
    // height because positions use the index.
    std::vector<SDL_Surface*> surfaces(lines.size(), nullptr);
    int textW = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = runs.render(lines[i]);
        if (!s) continue;
        // RGBA32 puts the bytes in R, G, B, A order on any platform, which the copy below relies
        // on when it reads alpha at offset 3.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        surfaces[i] = rgba;
        if (rgba) textW = std::max(textW, rgba->w);
    }
    // Three lines with a skip of 30 and a font height of 28 are 2 * 30 + 28 = 88 px high.
    const int textH = lineSkip * static_cast<int>(lines.size() - 1) + fontHeight;
    const int w = boxW > 0 ? boxW : textW;
    const int h = boxH > 0 ? boxH : textH;

    int top = 0;  // row of the first line's top inside the box
    // Text taller than the box gives a negative top: 88 px in a 50 px box starts at -19 and loses
    // both ends in the clipping below.
    if (vAlign_ == TextVAlignment::Center) top = (h - textH) / 2;
    if (vAlign_ == TextVAlignment::Bottom) top = h - textH;

    // Where each line goes, and the part of the box the lines ink: only that part becomes
    // the texture, since a box is mostly empty and its empty pixels would be blended for
    // nothing in every frame.
    auto lineLeft = [&](const SDL_Surface* s) {
        if (hAlign_ == TextHAlignment::Center) return (w - s->w) / 2;
        if (hAlign_ == TextHAlignment::Right) return w - s->w;
        return 0;
    };
    // The bounds start inside out, so the first drawn line sets them and later ones widen them;
    // parts outside the box are clamped away.
    int minX = w, maxX = 0, inkTop = h, inkBottom = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        const int x0 = lineLeft(s);
        const int y0 = top + lineSkip * static_cast<int>(i);
        minX = std::min(minX, std::max(0, x0));
        maxX = std::max(maxX, std::min(w, x0 + s->w));
        inkTop = std::min(inkTop, std::max(0, y0));
        inkBottom = std::max(inkBottom, std::min(h, y0 + s->h));
    }
    texelsLeft_ = texelsTop_ = 0;
    boxPixelsHigh_ = h;
    // One clear texel around the ink where the box has it, so that a filtered edge still
    // fades out to nothing rather than repeating the edge.
    const int left = std::max(0, minX - 1), right = std::min(w, maxX + 1);
    const int rowTop = std::max(0, inkTop - 1), rowBottom = std::min(h, inkBottom + 1);
    // False when no line was drawn or the ink lies wholly outside the box; texture_ then stays
    // empty.
    if (w > 0 && h > 0 && textW > 0 && minX < maxX && inkTop < inkBottom) {
        const int cw = right - left, ch = rowBottom - rowTop;
        std::vector<uint8_t> px(static_cast<size_t>(cw) * ch * 4, 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            SDL_Surface* s = surfaces[i];
            if (!s) continue;
            const int x0 = lineLeft(s);
            const int y0 = top + lineSkip * static_cast<int>(i);
            for (int y = 0; y < s->h; ++y) {
                int dy = y0 + y;
                if (dy < rowTop || dy >= rowBottom) continue;
                // Rows are pitch bytes apart, which can be more than w * 4.
                const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < s->w; ++x) {
                    int dx = x0 + x;
                    if (dx < left || dx >= right) continue;
                    uint8_t* d = &px[(static_cast<size_t>(dy - rowTop) * cw + (dx - left)) * 4];
                    // Lines may overlap by a pixel; the stronger coverage wins.
                    if (src[x * 4 + 3] > d[3]) {
                        d[0] = src[x * 4];
                        d[1] = src[x * 4 + 1];
                        d[2] = src[x * 4 + 2];
                        d[3] = src[x * 4 + 3];
                    }
                }
            }
        }
        texture_ = TextureCache::createTexture(px.data(), cw, ch);
        texelsLeft_ = left;
        texelsTop_ = rowTop;
    }
    for (SDL_Surface* s : surfaces) {
        if (s) SDL_FreeSurface(s);
    }
    // Without a drawn line minX is still w and maxX 0, which would make the width negative.
    if (minX > maxX) minX = maxX = 0;
    int clampedTop = std::max(0, top), clampedBottom = std::min(h, top + textH);
    // Node space counts up from the bottom, pixel rows down from the top: in a 100 px box at scale
    // 1, text from row 10 to row 40 has its lower edge at y = 60. The height covers whole lines,
    // not just their ink.
    textRect_ = Rect(static_cast<float>(minX) / scale, static_cast<float>(h - clampedBottom) / scale,
                     static_cast<float>(maxX - minX) / scale,
                     static_cast<float>(std::max(0, clampedBottom - clampedTop)) / scale);
    Size size(static_cast<float>(w) / scale, static_cast<float>(h) / scale);
    // A given box keeps its exact size in points: 33.3 at scale 2 became 67 px, which would read
    // back as 33.5.
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

Rect LabelTTF::getInkRect() const {
    if (!texture_) return {};
    const float scale = contentScale();
    // The texture is the inked part of the box (or of the text), placed where it lies in
    // it; with a box, pinned to the box's top in case of rounding.
    const float boxTop = dimensions_.height > 0 ? contentSize_.height : static_cast<float>(boxPixelsHigh_) / scale;
    const float w = static_cast<float>(texture_->getPixelsWide()) / scale;
    const float h = static_cast<float>(texture_->getPixelsHigh()) / scale;
    // With a 100 point box at scale 2, a texture 60 px high that starts 20 px down has its bottom
    // at 100 - 10 - 30 = 60.
    return {static_cast<float>(texelsLeft_) / scale, boxTop - static_cast<float>(texelsTop_) / scale - h, w, h};
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    const Color3B& c = getDisplayedColor();
    // Bottom-left, bottom-right, top-left, top-right. The texture's first row is its top, so the
    // bottom corners take v = 1.
    static const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const Rect local = getInkRect();
    renderer.drawTexturedRect(texture_.get(), world, local, uv, {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace eng

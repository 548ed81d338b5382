/*
 * Collects quads as vertices and indices and hands them to SDL in as few calls as it can. Quads
 * pass through drawQuad, which puts upright ones on whole pixels, settles the batch state and
 * appends to the batch; flush sends it. A batch is drawn with the clip and target the device has
 * at that moment, so changes of clip or target, clears and direct rectangle fills flush first.
 * With fingerprinting on, the same path hashes its data in place of the device calls. Drawing
 * belongs between beginFrame and endFrame, with pushes and pops paired.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/PixelGrid.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

SDL_BlendMode toSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Sides along the pixel axes, whichever way the picture is turned or mirrored.
bool isUpright(const QuadVertex c[4]) {
    const Vec2 &p0 = c[0].position, &p1 = c[1].position, &p2 = c[2].position, &p3 = c[3].position;
    // The first line matches an unturned quad, the second one turned by a quarter. The comparison
    // is exact, so a quad turned by some other angle fails it and is drawn at its fractional
    // position.
    return (p0.y == p1.y && p2.y == p3.y && p0.x == p2.x && p1.x == p3.x) ||
           (p0.x == p1.x && p2.x == p3.x && p0.y == p2.y && p1.y == p3.y);
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that do not meet give size 0 and not a negative one: spans 0 to 10 and 20 to 30
    // give x0 = 20, x1 = 10 and width 0, which drawQuad takes as nothing to draw.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* device) : device_(device) {
    SDL_RendererInfo info;
    software_ = device && SDL_GetRendererInfo(device, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vertices_.reserve(4096);
    indices_.reserve(6144);
    clips_.reserve(16);
    targets_.reserve(4);
}

Renderer::~Renderer() {
    for (Texture* t : scratch_) {
        if (t) t->release();
    }
}

void Renderer::setFingerprinting(bool on) {
    // Asking for the mode already set keeps the running hash. A real switch restarts it in either
    // direction, so the result has to be read before fingerprinting goes off.
    if (on == fingerprinting_) return;
    // The counters are saved on the way in and put back on the way out, because a fingerprinting
    // pass counts its quads and calls too.
    unsigned* counters[4] = {&drawCalls_, &quads_, &rectFillCount_, &opaqueCopyCount_};
    for (int i = 0; i < 4; ++i) {
        if (on) {
            savedCounters_[i] = *counters[i];
        } else {
            *counters[i] = savedCounters_[i];
        }
    }
    fingerprinting_ = on;
    fingerprint_ = 14695981039346656037ull;
}

void Renderer::mix(const void* bytes, size_t size) {
    // FNV-1a over 8-byte words: cheap next to the drawing it spares.
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint64_t h = fingerprint_;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    // The tail goes in byte by byte: a 20-byte value is two words and then four single bytes.
    for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    fingerprint_ = h;
}

void Renderer::beginFrame() {
    drawCalls_ = 0;
    quads_ = 0;
    rectFillCount_ = 0;
    opaqueCopyCount_ = 0;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    clips_.clear();
    targets_.clear();
    if (fingerprinting_) {
        // The target stack is empty by now, so this is the device's output size; a resize enters
        // the fingerprint even if the quads stay the same.
        const int size[2] = {getTargetWidth(), getTargetHeight()};
        mixValue(size);
        return;
    }
    SDL_SetRenderTarget(device_, nullptr);
    SDL_RenderSetClipRect(device_, nullptr);
    SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device_, 0, 0, 0, 255);
    SDL_RenderClear(device_);
}

void Renderer::endFrame() {
    // Sent before the stacks are emptied, so the last quads still land in the target and clip they
    // were drawn for.
    flush();
    if (!targets_.empty() || !clips_.empty()) {
        log("Renderer: %zu render targets and %zu clip rectangles were not popped this frame", targets_.size(),
            clips_.size());
        targets_.clear();
        clips_.clear();
        if (fingerprinting_) return;
        SDL_SetRenderTarget(device_, nullptr);
        SDL_RenderSetClipRect(device_, nullptr);
    }
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    if (fingerprinting_) {
        // The serial stands for the texture, since its address can be used again by another one.
        // Vertices and indices follow, so a moved, recoloured or reordered quad alters what is
        // hashed.
        const uint64_t state[2] = {batchSerial_, static_cast<uint64_t>(batchBlend_)};
        mixValue(state);
        mix(vertices_.data(), vertices_.size() * sizeof(DeviceVertex));
        mix(indices_.data(), indices_.size() * sizeof(int));
        ++drawCalls_;
        vertices_.clear();
        indices_.clear();
        return;
    }
    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // state when there is none.
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, toSdl(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(device_, toSdl(batchBlend_));
    }
    const DeviceVertex* v = vertices_.data();
    constexpr int stride = static_cast<int>(sizeof(DeviceVertex));
    SDL_RenderGeometryRaw(device_, batchTexture_, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->color), stride,
                          &v->u, stride, static_cast<int>(vertices_.size()), indices_.data(),
                          static_cast<int>(indices_.size()), static_cast<int>(sizeof(int)));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void Renderer::setBatchState(SDL_Texture* tex, uint64_t serial, BlendMode blend) {
    // Flushed before the fields change, because flush() reads them for the quads already waiting.
    // Comparing the serial as well catches a new texture at the address of an old one.
    if (!vertices_.empty() && (tex != batchTexture_ || serial != batchSerial_ || blend != batchBlend_)) flush();
    batchTexture_ = tex;
    batchSerial_ = serial;
    batchBlend_ = blend;
}

bool Renderer::placeOnPixels(Texture* texture, SDL_Texture* tex, const QuadVertex in[4], QuadVertex q[4]) const {
    for (int i = 0; i < 4; ++i) {
        q[i] = in[i];
        q[i].position = {pixelEdge(in[i].position.x), pixelEdge(in[i].position.y)};
    }
    // Corners 0 and 3 are opposite, so an equal x or y means no width or no height, also after a
    // quarter turn. A side from 10.6 to 11.4 moves to 11 at both ends: it holds no pixel centre,
    // and the quad is dropped.
    if (q[0].position.x == q[3].position.x || q[0].position.y == q[3].position.y) return false;
    if (!texture) return true;
    const int tw = texture->getPixelsWide(), th = texture->getPixelsHigh();
    if (software_) {
        for (int i = 0; i < 4; ++i) q[i].uv = {keepWholeTexel(q[i].uv.x, tw), keepWholeTexel(q[i].uv.y, th)};
        return true;
    }
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(tex, &mode) != 0 || mode == SDL_ScaleModeNearest) return true;
    auto texels = [&](Vec2 uv) { return std::hypot(uv.x * static_cast<float>(tw), uv.y * static_cast<float>(th)); };
    auto pixels = [](Vec2 p) { return std::hypot(p.x, p.y); };
    const Vec2 uvAcross = in[1].uv - in[0].uv, uvUp = in[2].uv - in[0].uv;
    // Each side gets its own inset. 10 texels on 20 pixels give 0.5 * 10 / 19 = 0.263 texels, a
    // fraction of 0.0263, and the first pixel centre then samples 0.263 + 9.474 / 40 = 0.5 texels
    // in.
    const float fa = filterInset(pixels(q[1].position - q[0].position), texels(uvAcross));
    const float fu = filterInset(pixels(q[2].position - q[0].position), texels(uvUp));
    if (fa == 0 && fu == 0) return true;
    for (int i = 0; i < 4; ++i) {
        const float s = (i & 1) ? 1 - fa : fa, t = (i & 2) ? 1 - fu : fu;
        q[i].uv = in[0].uv + uvAcross * s + uvUp * t;
    }
    return true;
}

void Renderer::drawQuad(Texture* texture, const QuadVertex corners[4], BlendMode blend) {
    if (!clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0)) return;
    SDL_Texture* tex = texture ? texture->getDeviceTexture() : nullptr;
    // Going on without a device texture would draw a solid colour, as for a null texture, so the
    // quad is skipped.
    if (texture && !tex) return;
    QuadVertex placed[4];
    const QuadVertex* c = corners;
    if (isUpright(corners)) {
        if (!placeOnPixels(texture, tex, corners, placed)) return;
        c = placed;
    }
    setBatchState(tex, texture ? texture->getSerial() : 0, blend);
    ++quads_;
    if (blend == BlendMode::Opaque) ++opaqueCopyCount_;
    // On an unturned picture u stays the same from bottom to top; where it changes, the picture is
    // stored turned. Solid quads from drawSolidRect have the same coordinate at each corner and
    // take the plain path.
    if (c[0].uv.x != c[2].uv.x) {
        addTurnedQuad(c);
        return;
    }
    // Split along the bottom-right/top-left diagonal.
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({c[i].position.x, c[i].position.y, c[i].color, c[i].uv.x, c[i].uv.y});
    }
    static constexpr int kStraight[6] = {0, 1, 2, 2, 1, 3};
    for (int i : kStraight) indices_.push_back(base + i);
}

// The texture runs turned a quarter (a rotated frame). SDL's software renderer takes the
// first split of a rectangle for a plain copy and then mirrors a turned picture instead of
// turning it, so the split runs along the other diagonal; and its triangle filler reads
// past the texture for triangles much over a thousand pixels, so a large quad goes in
// pieces. A quad is a parallelogram, so each piece's corners are exact blends of its own.
void Renderer::addTurnedQuad(const QuadVertex c[4]) {
    const Vec2 across = c[1].position - c[0].position, up = c[2].position - c[0].position;
    const Vec2 uvAcross = c[1].uv - c[0].uv, uvUp = c[2].uv - c[0].uv;
    auto pieces = [](Vec2 side) {
        // A side of 600 pixels gives ceil(600 / 256) = 3 pieces of 200. The minimum of 1 keeps a
        // side of no length from dividing by zero.
        return std::max(1, static_cast<int>(std::ceil(std::hypot(side.x, side.y) / kTurnedPieceSize)));
    };
    const int nx = pieces(across), ny = pieces(up);
    auto corner = [&](int i, int j) -> DeviceVertex {
        // Neighbouring pieces compute a shared corner from the same i and j, so they meet exactly.
        // The colour comes from corner 0, so a turned quad has to have one colour throughout.
        const float s = static_cast<float>(i) / static_cast<float>(nx),
                    t = static_cast<float>(j) / static_cast<float>(ny);
        const Vec2 p = c[0].position + across * s + up * t;
        const Vec2 uv = c[0].uv + uvAcross * s + uvUp * t;
        return {p.x, p.y, c[0].color, uv.x, uv.y};
    };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            int base = static_cast<int>(vertices_.size());
            vertices_.push_back(corner(i, j));
            vertices_.push_back(corner(i + 1, j));
            vertices_.push_back(corner(i, j + 1));
            vertices_.push_back(corner(i + 1, j + 1));
            static constexpr int kTurned[6] = {0, 1, 3, 0, 3, 2};
            for (int k : kTurned) indices_.push_back(base + k);
        }
    }
}

void Renderer::drawQuads(Texture* texture, const QuadVertex* corners, size_t quadCount, BlendMode blend) {
    if (!corners) return;
    // The array must hold 4 * quadCount corners. Dropping and pixel placement are decided per
    // quad, while the shared texture and blend mode keep them in one batch.
    for (size_t i = 0; i < quadCount; ++i) drawQuad(texture, corners + i * 4, blend);
}

void Renderer::drawTexturedRect(Texture* texture, const AffineTransform& world, const Rect& local, const Vec2 uv[4],
                                Color4B color, BlendMode blend) {
    QuadVertex q[4] = {
        {world.apply({local.getMinX(), local.getMinY()}), uv[0], color},
        {world.apply({local.getMaxX(), local.getMinY()}), uv[1], color},
        {world.apply({local.getMinX(), local.getMaxY()}), uv[2], color},
        {world.apply({local.getMaxX(), local.getMaxY()}), uv[3], color},
    };
    drawQuad(texture, q, blend);
}

void Renderer::drawSolidRect(const AffineTransform& world, const Rect& local, Color4B color, BlendMode blend) {
    // An opaque colour replaces the pixels, so the fill can go without blending, which the
    // software renderer does some thirty times faster; it is the same bytes as the
    // triangles wherever the edges are whole pixels. A translucent fill rounds its blend
    // differently from the triangles of some corner orders, so it stays a quad.
    if (rectFills_ && color.a == 255 && blend == BlendMode::Normal && world.b == 0 && world.c == 0) {
        // With no turn or skew, two opposite corners fix the rectangle; min and max put them in
        // order when the transform mirrors, as a flip from y up to y down does.
        Vec2 p0 = world.apply({local.getMinX(), local.getMinY()});
        Vec2 p1 = world.apply({local.getMaxX(), local.getMaxY()});
        float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
        float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        constexpr float kLimit = 1 << 24;  // whole floats, and safely inside an int
        if (x0 == std::floor(x0) && x1 == std::floor(x1) && y0 == std::floor(y0) && y1 == std::floor(y1) &&
            x0 > -kLimit && x1 < kLimit && y0 > -kLimit && y1 < kLimit) {
            fillOpaquePixelRect(x0, y0, x1, y1, color);
            return;
        }
    }
    const Vec2 uv[4] = {};
    drawTexturedRect(nullptr, world, local, uv, color, blend);
}

void Renderer::fillOpaquePixelRect(float x0, float y0, float x1, float y1, Color4B color) {
    if (!clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0)) return;
    if (x1 <= x0 || y1 <= y0) return;
    // The fill goes straight to the device, so quads batched earlier have to be sent first or they
    // would end up on top of it.
    flush();
    SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    if (fingerprinting_) {
        mixValue(r);
        mixValue(color);
    } else {
        SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(device_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(device_, &r);
    }
    ++drawCalls_;
    ++quads_;
    ++rectFillCount_;
}

void Renderer::drawTextureFullTarget(Texture* texture, uint8_t alpha) {
    if (!texture) return;
    auto w = static_cast<float>(getTargetWidth()), h = static_cast<float>(getTargetHeight());
    Color4B c{255, 255, 255, alpha};
    QuadVertex q[4] = {
        {{0, h}, {0, 1}, c},
        {{w, h}, {1, 1}, c},
        {{0, 0}, {0, 0}, c},
        {{w, 0}, {1, 0}, c},
    };
    drawQuad(texture, q, BlendMode::Normal);
}

Rect Renderer::getClipRect() const {
    if (!clips_.empty()) return clips_.back();
    return Rect(0, 0, static_cast<float>(getTargetWidth()), static_cast<float>(getTargetHeight()));
}

void Renderer::applyClip() {
    if (fingerprinting_) {
        const int marker = -1;
        mixValue(marker);
        if (!clips_.empty()) mixValue(clips_.back());
        return;
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(device_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Rounded outward so that partly covered pixels stay inside: a clip from 10.3 to 20.2 becomes
    // 10 to 21.
    int x0 = static_cast<int>(std::floor(r.getMinX())), y0 = static_cast<int>(std::floor(r.getMinY()));
    int x1 = static_cast<int>(std::ceil(r.getMaxX())), y1 = static_cast<int>(std::ceil(r.getMaxY()));
    SDL_Rect sr{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(device_, &sr);
}

void Renderer::pushClipRect(const Rect& windowPixels) {
    flush();
    Rect r = windowPixels;
    // A negative size is turned into the same area with a positive one: x 50 with width -20
    // becomes x 30 with width 20.
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
    applyClip();
}

void Renderer::popClipRect() {
    if (clips_.empty()) {
        log("Renderer: popClipRect without a matching push");
        return;
    }
    flush();
    clips_.pop_back();
    applyClip();
}

bool Renderer::pushRenderTarget(Texture* target) {
    if (!target || !target->isRenderTarget() || !target->getDeviceTexture()) return false;
    flush();
    // The pointer is not retained, so the texture must live until the pop. The swap stores the
    // outer clips with the target and leaves clips_ empty.
    targets_.push_back({target, {}});
    targets_.back().clips.swap(clips_);
    if (fingerprinting_) {
        mixValue(target->getSerial());
    } else if (SDL_SetRenderTarget(device_, target->getDeviceTexture()) != 0) {
        log("Renderer: cannot draw into a texture: %s", SDL_GetError());
        // The bookkeeping is undone here because a false return means that no popRenderTarget may
        // follow.
        clips_.swap(targets_.back().clips);
        targets_.pop_back();
        return false;
    }
    applyClip();
    return true;
}

void Renderer::popRenderTarget() {
    if (targets_.empty()) {
        log("Renderer: popRenderTarget without a matching push");
        return;
    }
    // The batch belongs to the target being left and has to go out while that one is still set.
    flush();
    clips_.swap(targets_.back().clips);
    Texture* drawn = targets_.back().target;
    targets_.pop_back();
    if (fingerprinting_) {
        const int marker = -2;
        mixValue(marker);
    } else {
        drawn->noteDrawnInto();
        // Targets nest: the one below comes back, or the window when none is left. The clip
        // follows after the switch, so that it applies to the restored target.
        SDL_SetRenderTarget(device_, targets_.empty() ? nullptr : targets_.back().target->getDeviceTexture());
    }
    applyClip();
}

void Renderer::clear(Color4B c) {
    flush();
    if (fingerprinting_) {
        const int marker = clips_.empty() ? -3 : -4;
        mixValue(marker);
        mixValue(c);
        return;
    }
    SDL_SetRenderDrawBlendMode(device_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device_, c.r, c.g, c.b, c.a);
    // SDL_RenderClear ignores the clip rectangle; a fill with blending off respects it and
    // still replaces the pixels.
    if (clips_.empty()) {
        SDL_RenderClear(device_);
    } else {
        SDL_RenderFillRect(device_, nullptr);
    }
}

int Renderer::getTargetWidth() const {
    if (!targets_.empty()) return targets_.back().target->getPixelsWide();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_, &w, &h);
    return w;
}

int Renderer::getTargetHeight() const {
    if (!targets_.empty()) return targets_.back().target->getPixelsHigh();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_, &w, &h);
    return h;
}

Texture* Renderer::getScratchTarget(int index) {
    if (index < 0) return nullptr;
    if (scratch_.size() <= static_cast<size_t>(index)) scratch_.resize(static_cast<size_t>(index) + 1, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_, &w, &h);
    Texture*& t = scratch_[static_cast<size_t>(index)];
    if (t && (t->getPixelsWide() != w || t->getPixelsHigh() != h)) {
        t->release();
        t = nullptr;
    }
    if (!t) {
        t = Texture::createRenderTarget(w, h);
        // This reference keeps the target for later frames. It is given up on a size change, a
        // device reset or destruction, so callers neither release the pointer nor hold on to it
        // across those.
        if (t) t->retain();
    }
    return t;
}

void Renderer::onDeviceReset() {
    flush();
    for (Texture*& t : scratch_) {
        if (t) t->release();
        t = nullptr;
    }
}

}  // namespace eng

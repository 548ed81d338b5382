#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;

// Normal blending is straight (non-premultiplied) alpha, which is what PNG files and our
// label rasteriser hand over: out = src * a + dst * (1 - a). Additive adds src * a.
// Opaque copies the source; drawing code picks it only where every source alpha is 255,
// which makes it the same as Normal.
enum class BlendMode : uint8_t { Normal, Additive, Opaque };

// One corner of a quad in window pixels with its texture coordinate (0..1) and colour.
struct QuadVertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

// Draws into the window (or an offscreen target) in window pixels, batching quads: quads
// that follow one another with the same texture and blend mode go to the device in one
// call. Buffers are kept between frames, so a steady frame allocates nothing.
// Nodes receive the node-to-pixel transform in draw() and hand the renderer their corners.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getDevice() const { return device_; }

    // Clears the window to opaque black; endFrame() sends what is batched. The backend
    // presents.
    void beginFrame();
    void endFrame();
    // Sends the batched quads now; every state change does this itself.
    void flush();

    // --- quads ---
    // Corners in the order bottom-left, bottom-right, top-left, top-right (of the picture
    // as it should appear). `texture` null draws a solid colour. A quad whose sides run
    // along the pixel axes is drawn on whole pixels, the ones whose centres it holds, so
    // that quads sharing an edge meet without a gap or an overlap at any offset.
    void drawQuad(Texture* texture, const QuadVertex corners[4], BlendMode blend = BlendMode::Normal);
    // Many quads of one texture (glyphs, particles): `quadCount` groups of four corners.
    void drawQuads(Texture* texture, const QuadVertex* corners, size_t quadCount, BlendMode blend = BlendMode::Normal);
    // A textured rectangle of node space (points) through `world`; `uv` gives the texture
    // coordinates of the same four corners.
    void drawTexturedRect(Texture* texture, const AffineTransform& world, const Rect& local, const Vec2 uv[4],
                          Color4B color, BlendMode blend = BlendMode::Normal);
    // A solid rectangle of node space through `world`. An opaque one that lands unturned on
    // whole window pixels is filled as a device rectangle with blending off, many times
    // faster than two triangles and to the same bytes; any other goes as a quad.
    void drawSolidRect(const AffineTransform& world, const Rect& local, Color4B color,
                       BlendMode blend = BlendMode::Normal);
    // Off, every solid rectangle goes as a quad: tests compare the two pictures.
    void setRectFillsEnabled(bool enabled) { rectFills_ = enabled; }
    bool isRectFillsEnabled() const { return rectFills_; }
    // Whether an unturned picture from an opaque region may be copied without blending:
    // on the software renderer, where that is the same picture many times faster. A GPU
    // filtering at the region's edge would read its neighbours, so there it stays off.
    // Tests switch it off to compare.
    bool canCopyOpaque() const { return opaqueCopies_ && software_; }
    void setOpaqueCopiesEnabled(bool enabled) { opaqueCopies_ = enabled; }
    // Draws `texture` whole over the current target's whole area (cross-fades, render
    // textures shown full screen).
    void drawTextureFullTarget(Texture* texture, uint8_t alpha);

    // --- clipping, in window pixels (y down) ---
    // The new clip is the intersection with the one in force.
    void pushClipRect(const Rect& windowPixels);
    void popClipRect();
    bool isClipping() const { return !clips_.empty(); }
    Rect getClipRect() const;

    // --- offscreen targets ---
    // Drawing goes into `target` (a render-target texture) until the matching pop. The
    // clip stack starts empty inside a target and comes back on pop.
    bool pushRenderTarget(Texture* target);
    void popRenderTarget();
    // Fills the current target (respecting the clip) with a colour, replacing what is there.
    void clear(Color4B color);
    // A window-sized render target kept for reuse (the cross-fade draws into it).
    Texture* getScratchTarget(int index);

    // Size of the current target in pixels.
    int getTargetWidth() const;
    int getTargetHeight() const;

    // Per-frame counters, reset by beginFrame(): device calls and quads sent.
    unsigned getDrawCalls() const { return drawCalls_; }
    unsigned getQuadCount() const { return quads_; }
    // Of those, the solid rectangles filled as device rectangles, and the quads copied
    // without blending.
    unsigned getRectFillCount() const { return rectFillCount_; }
    unsigned getOpaqueCopyCount() const { return opaqueCopyCount_; }

    // While on, a frame reaches no device: what it would send (quads, fills, clips,
    // targets, the output size) is folded into a fingerprint instead, so the caller can
    // tell an unchanged frame without drawing it. The per-frame counters are those of the
    // last frame really drawn.
    void setFingerprinting(bool on);
    bool isFingerprinting() const { return fingerprinting_; }
    uint64_t getFingerprint() const { return fingerprint_; }

    // Textures of a lost device are recreated elsewhere; the renderer only forgets the
    // scratch targets so they are made again at the next use.
    void onDeviceReset();

private:
    struct TargetState {
        Texture* target;
        std::vector<Rect> clips;
    };
    void applyClip();
    void setBatchState(SDL_Texture* tex, uint64_t serial, BlendMode blend);
    void mix(const void* bytes, size_t size);
    template <class T>
    void mixValue(const T& value) {
        mix(&value, sizeof value);
    }
    // Window pixels, whole numbers, y down.
    void fillOpaquePixelRect(float x0, float y0, float x1, float y1, Color4B color);
    void addTurnedQuad(const QuadVertex corners[4]);
    // Moves an upright quad's edges onto whole pixels and keeps its texture coordinates
    // inside its texels; false when it covers no pixel centre.
    bool placeOnPixels(Texture* texture, SDL_Texture* tex, const QuadVertex in[4], QuadVertex out[4]) const;
    // The longest side, in pixels, of the pieces a turned quad is drawn in.
    static constexpr float kTurnedPieceSize = 256;

    SDL_Renderer* device_;
    struct DeviceVertex {
        float x, y;
        Color4B color;  // laid out like SDL_Color
        float u, v;
    };
    std::vector<DeviceVertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    uint64_t batchSerial_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<Rect> clips_;
    std::vector<TargetState> targets_;
    std::vector<Texture*> scratch_;
    unsigned drawCalls_ = 0;
    unsigned quads_ = 0;
    unsigned rectFillCount_ = 0;
    unsigned opaqueCopyCount_ = 0;
    bool rectFills_ = true;
    bool opaqueCopies_ = true;
    // SDL's software renderer, which cuts every coordinate to whole numbers itself.
    bool software_ = false;
    bool fingerprinting_ = false;
    uint64_t fingerprint_ = 0;
    unsigned savedCounters_[4] = {};
};

}  // namespace eng

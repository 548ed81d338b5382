#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Create.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// A picture on the drawing device. Sizes are in pixels; getContentSize() is in points
// (pixels / the director's content scale). A texture made from a file can be rebuilt from
// that file after the device was lost; one made from pixels keeps a copy of them for that.
class Texture : public Ref {
public:
    // From an image file (a full path or a content name); nullptr with a log line on failure.
    static Texture* createWithFile(const std::string& path);
    // Reads an image file into RGBA pixels without touching the device, so it may run on
    // another thread; nullptr when it cannot be read. The caller frees the surface.
    static SDL_Surface* decodeFile(const std::string& fullPath);
    // From pixels decodeFile made of fullPath (taken over and freed); like createWithFile.
    static Texture* createWithDecodedFile(const std::string& fullPath, SDL_Surface* decoded);
    // From a surface of any pixel format; the caller keeps the surface.
    static Texture* createWithSurface(SDL_Surface* surface);
    // From tightly packed RGBA bytes (straight alpha), width * height * 4 of them.
    static Texture* createWithPixels(const uint8_t* rgba, int width, int height);
    // The desaturated copy of an RGBA32 surface (the caller frees both). Touches no device,
    // so it may run on another thread.
    static SDL_Surface* makeGreySurface(const SDL_Surface* rgba);
    // An offscreen target that the renderer can draw into.
    static Texture* createRenderTarget(int width, int height);
    ~Texture() override;

    SDL_Texture* getDeviceTexture() const { return texture_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    Size getContentSize() const;
    const std::string& getPath() const { return path_; }
    bool isRenderTarget() const { return renderTarget_; }

    // A desaturated copy, made on first use (grey sprite mode) unless it was given. A render
    // target answers itself, since its pixels live only on the device.
    Texture* getGreyTexture();
    // Gives the grey copy from pixels already at hand: a surface makeGreySurface made of
    // this texture's picture (taken over and freed).
    void setGreyFromSurface(SDL_Surface* grey);

    // Which pixels are fully opaque, a bit each, made from the decoded picture (touches no
    // device, so a decoding thread makes it). A picture drawn from a region that is opaque
    // throughout may go without blending: with every alpha at 255 the result is the same.
    struct OpaqueMask {
        int width = 0, height = 0, wordsPerRow = 0;
        std::vector<uint64_t> bits;
    };
    static std::shared_ptr<const OpaqueMask> makeOpaqueMask(const SDL_Surface* rgba);
    void setOpaqueMask(std::shared_ptr<const OpaqueMask> mask) { opaque_ = std::move(mask); }
    // True when every pixel of the region (texture pixels, inside the texture) is opaque;
    // false for a texture without a mask.
    bool isOpaqueIn(int x, int y, int width, int height) const;

    // Recreates the device texture after the device was lost. Render targets come back
    // blank.
    bool reload();

    // Differs between any two pictures this texture has held, and between textures: a frame
    // that draws the same serials in the same places looks the same.
    uint64_t getSerial() const { return serial_; }
    // A render target's pixels changed under the same texture.
    void noteDrawnInto() { serial_ = nextSerial(); }

    // Every texture alive, for reloading after a device reset.
    static const std::vector<Texture*>& getAllTextures();
    static void reloadAll();
    // Frees every device texture before its renderer goes away; the Texture objects stay
    // valid, draw nothing, and reload() brings them back on a new renderer.
    static void releaseAllDeviceTextures();

private:
    Texture();
    static uint64_t nextSerial();
    bool upload(SDL_Surface* rgbaSurface);
    // The picture's pixels as an RGBA32 surface (owned by the caller), or nullptr.
    SDL_Surface* loadPixels() const;
    // From an RGBA32 surface (taken over and freed) whose bytes it keeps for reloading.
    static Texture* createKeepingPixels(SDL_Surface* rgba);

    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string path_;
    std::vector<uint8_t> pixels_;  // for textures not made from a file
    bool renderTarget_ = false;
    uint64_t serial_ = nextSerial();
    RefPtr<Texture> grey_;
    std::shared_ptr<const OpaqueMask> opaque_;
};

}  // namespace eng

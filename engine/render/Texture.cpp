/*
 * Turns image files, raw RGBA pixels and blank render targets into device textures, and rebuilds
 * them when the device has lost its copies. The creation paths that start from a picture bring it
 * to an RGBA32 surface and pass it to upload(), which alone replaces the device texture and the
 * stored size together. Each object also keeps its source, either a path or a copy of the bytes,
 * so that reload() can repeat the upload through loadPixels(). Live objects sit in one shared
 * registry, which the reload and release passes walk. Grey copies and opacity masks are computed
 * on the CPU from the same RGBA layout.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// A function-local static exists from the first call on, so a Texture can register itself however
// early it is constructed.
std::vector<Texture*>& registry() {
    static std::vector<Texture*> all;
    return all;
}

SDL_Renderer* device() {
    Renderer* r = Director::getInstance()->getRenderer();
    return r ? r->getDevice() : nullptr;
}

// Converts to RGBA32 (R, G, B, A bytes in memory order); frees the input on success.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

Texture::Texture() { registry().push_back(this); }

// Counts up from 1, so 0 is never handed out as a serial.
uint64_t Texture::nextSerial() {
    static uint64_t last = 0;
    return ++last;
}

Texture::~Texture() {
    auto& all = registry();
    // The registry holds plain pointers, so the entry must go before the object does, or the next
    // reload or release pass would touch freed memory.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (texture_) SDL_DestroyTexture(texture_);
}

const std::vector<Texture*>& Texture::getAllTextures() { return registry(); }

Size Texture::getContentSize() const {
    float scale = Director::getInstance()->getContentScaleFactor();
    // A zero or negative scale counts as 1, which avoids dividing by zero. At scale 2 a 200x100
    // pixel texture measures 100x50 points.
    if (scale <= 0) scale = 1;
    return {static_cast<float>(width_) / scale, static_cast<float>(height_) / scale};
}

bool Texture::upload(SDL_Surface* rgba) {
    SDL_Renderer* dev = device();
    if (!dev || !rgba) return false;
    SDL_Texture* t = SDL_CreateTextureFromSurface(dev, rgba);
    if (!t) {
        log("Texture: the device refused a %dx%d texture: %s", rgba->w, rgba->h, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The old device texture goes only once the new one exists, so a refused upload leaves the
    // previous picture and size in place.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = t;
    width_ = rgba->w;
    height_ = rgba->h;
    return true;
}

SDL_Surface* Texture::loadPixels() const {
    // The path wins over kept bytes: a file texture is decoded again from disk, and only textures
    // without a path use pixels_.
    if (!path_.empty()) return toRgba(IMG_Load(path_.c_str()));
    if (pixels_.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height_; ++y) {
        // Copied row by row because the surface's pitch may be wider than width * 4, while pixels_
        // is packed without padding.
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    pixels_.data() + static_cast<size_t>(y) * width_ * 4, static_cast<size_t>(width_) * 4);
    }
    return s;
}

Texture* Texture::createWithFile(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        log("Texture: image \"%s\" not found", name.c_str());
        return nullptr;
    }
    if (!device()) {
        log("Texture: no renderer to load \"%s\"", name.c_str());
        return nullptr;
    }
    SDL_Surface* s = toRgba(IMG_Load(path.c_str()));
    if (!s) {
        log("Texture: cannot read image \"%s\": %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    auto* t = new Texture();
    // The resolved path is stored rather than the requested name, so a later reload opens the file
    // directly without another search.
    t->path_ = path;
    bool ok = t->upload(s);
    SDL_FreeSurface(s);
    return finishCreate(t, ok);
}

SDL_Surface* Texture::decodeFile(const std::string& fullPath) { return toRgba(IMG_Load(fullPath.c_str())); }

// Owns the decoded surface from here on: past the null check, each way out frees it, including the
// one without a renderer.
Texture* Texture::createWithDecodedFile(const std::string& fullPath, SDL_Surface* decoded) {
    if (!decoded) return nullptr;
    if (!device()) {
        log("Texture: no renderer to load \"%s\"", fullPath.c_str());
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    auto* t = new Texture();
    t->path_ = fullPath;
    bool ok = t->upload(decoded);
    SDL_FreeSurface(decoded);
    return finishCreate(t, ok);
}

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // The conversion yields a new surface even when the format already matches, so the one freed
    // below is never the caller's.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    auto* t = new Texture();
    t->pixels_.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(t->pixels_.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    }
    bool ok = t->upload(s);
    SDL_FreeSurface(s);
    return finishCreate(t, ok);
}

Texture* Texture::createWithPixels(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture();
    t->pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    // The size must be set before loadPixels(), which shapes its surface from width_ and height_
    // and finds the bytes through the empty path_.
    t->width_ = width;
    t->height_ = height;
    SDL_Surface* s = t->loadPixels();
    bool ok = t->upload(s);
    if (s) SDL_FreeSurface(s);
    return finishCreate(t, ok);
}

Texture* Texture::createRenderTarget(int width, int height) {
    SDL_Renderer* dev = device();
    if (!dev || width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture();
    // reload() does the actual creation, so the flag and the size have to be in place before it
    // runs.
    t->renderTarget_ = true;
    t->width_ = width;
    t->height_ = height;
    return finishCreate(t, t->reload());
}

bool Texture::reload() {
    // Dropped first, so the next request for a grey copy derives it from the reloaded picture.
    grey_.reset();
    if (renderTarget_) {
        SDL_Renderer* dev = device();
        if (!dev) return false;
        SDL_Texture* tex = SDL_CreateTexture(dev, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!tex) {
            log("Texture: cannot make a %dx%d render target: %s", width_, height_, SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = tex;
        // The new target does not hold what was drawn into the old one, so it needs a new serial
        // to be told apart from it.
        noteDrawnInto();
        return true;
    }
    SDL_Surface* s = loadPixels();
    if (!s) {
        log("Texture: cannot reload \"%s\"", path_.empty() ? "(pixels)" : path_.c_str());
        return false;
    }
    bool ok = upload(s);
    SDL_FreeSurface(s);
    return ok;
}

void Texture::reloadAll() {
    // Grey copies are dropped by reload() and made again on their next use.
    std::vector<Texture*> all = registry();
    // Reloading one texture drops its grey copy, which may be a later entry in this list. The
    // extra reference keeps each pointer valid until the last loop.
    for (Texture* t : all) t->retain();
    for (Texture* t : all) {
        if (std::find(registry().begin(), registry().end(), t) != registry().end()) t->reload();
    }
    for (Texture* t : all) t->release();
}

void Texture::releaseAllDeviceTextures() {
    for (Texture* t : registry()) {
        if (t->texture_) SDL_DestroyTexture(t->texture_);
        // Cleared so that neither the destructor nor the next upload() destroys the same device
        // texture again. Size and source stay, which is what reload() needs.
        t->texture_ = nullptr;
    }
}

SDL_Surface* Texture::makeGreySurface(const SDL_Surface* rgba) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, rgba->w, rgba->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!g) return nullptr;
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* from = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        uint8_t* to = static_cast<uint8_t*>(g->pixels) + y * g->pitch;
        for (int x = 0; x < rgba->w; ++x, from += 4, to += 4) {
            // Rec. 601 luma, in integers.
            auto l = static_cast<uint8_t>((from[0] * 299 + from[1] * 587 + from[2] * 114 + 500) / 1000);
            // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and
            // pure red gives (76245 + 500) / 1000 = 76.
            to[0] = to[1] = to[2] = l;
            to[3] = from[3];
        }
    }
    return g;
}

// The surface must already be RGBA32, since its bytes are kept without conversion. Having no path,
// the texture reloads from these bytes.
Texture* Texture::createKeepingPixels(SDL_Surface* s) {
    if (!s) return nullptr;
    auto* t = new Texture();
    t->pixels_.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(t->pixels_.data() + static_cast<size_t>(y) * s->w * 4,
                    static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    }
    bool ok = t->upload(s);
    SDL_FreeSurface(s);
    return finishCreate(t, ok);
}

std::shared_ptr<const Texture::OpaqueMask> Texture::makeOpaqueMask(const SDL_Surface* rgba) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || rgba->w <= 0 || rgba->h <= 0) return nullptr;
    auto mask = std::make_shared<OpaqueMask>();
    mask->width = rgba->w;
    mask->height = rgba->h;
    // Rounded up to whole words: a 100 pixel row takes (100 + 63) / 64 = 2 words, and the 28 spare
    // bits of the second stay 0.
    mask->wordsPerRow = (rgba->w + 63) / 64;
    mask->bits.assign(static_cast<size_t>(mask->wordsPerRow) * rgba->h, 0);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* px = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        uint64_t* row = mask->bits.data() + static_cast<size_t>(y) * mask->wordsPerRow;
        // A word of 64 pixels at a time, each pixel's alpha its fourth byte.
        for (int x0 = 0; x0 < rgba->w; x0 += 64) {
            const int n = std::min(64, rgba->w - x0);
            uint64_t word = 0;
            int b = 0;
#if defined(__SSE2__)
            // Four pixels a step: their alphas, shifted down, compared with 255.
            const __m128i full = _mm_set1_epi32(255);
            for (; b + 4 <= n; b += 4) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + (x0 + b) * 4));
                __m128i opaque = _mm_cmpeq_epi32(_mm_srli_epi32(v, 24), full);
                // The move mask gives one bit per pixel, lowest first, and shifting by b puts them
                // at their place in the word.
                word |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(opaque))) << b;
            }
#endif
            // Finishes the 0 to 3 pixels left after the steps of four, or handles the whole word
            // where SSE2 is not available.
            for (; b < n; ++b) word |= static_cast<uint64_t>(px[(x0 + b) * 4 + 3] == 255) << b;
            row[x0 >> 6] = word;
        }
    }
    return mask;
}

bool Texture::isOpaqueIn(int x, int y, int width, int height) const {
    // Without a mask, or with an empty or overhanging region, the answer is false, so a caller
    // keeps blending. The bounds test also keeps the masks below off the spare bits at a row's
    // end.
    if (!opaque_ || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > opaque_->width ||
        y + height > opaque_->height) {
        return false;
    }
    const int firstWord = x >> 6, lastWord = (x + width - 1) >> 6;
    const uint64_t firstBits = ~0ull << (x & 63);
    // For x = 60 and width = 10 the region covers words 0 and 1: firstBits keeps bits 60 to 63,
    // and lastBits, shifted by 63 - 5 = 58, keeps bits 0 to 5.
    const uint64_t lastBits = ~0ull >> (63 - ((x + width - 1) & 63));
    for (int r = y; r < y + height; ++r) {
        const uint64_t* row = opaque_->bits.data() + static_cast<size_t>(r) * opaque_->wordsPerRow;
        for (int w = firstWord; w <= lastWord; ++w) {
            uint64_t need = ~0ull;
            // When the region lies within one word, both masks apply to it and leave just the bits
            // between the two edges.
            if (w == firstWord) need &= firstBits;
            if (w == lastWord) need &= lastBits;
            if ((row[w] & need) != need) return false;
        }
    }
    return true;
}

Texture* Texture::getGreyTexture() {
    if (renderTarget_) return this;
    if (grey_) return grey_.get();
    SDL_Surface* s = loadPixels();
    if (!s) return this;
    SDL_Surface* g = makeGreySurface(s);
    SDL_FreeSurface(s);
    setGreyFromSurface(g);
    // If the grey copy could not be made, the coloured texture is returned, so callers never get a
    // null pointer.
    return grey_ ? grey_.get() : this;
}

void Texture::setGreyFromSurface(SDL_Surface* grey) {
    if (!grey) return;
    // A grey picture of another size would not match this texture's frame rectangles, so it is
    // freed and not used.
    if (grey->w != width_ || grey->h != height_ || renderTarget_) {
        SDL_FreeSurface(grey);
        return;
    }
    grey_ = createKeepingPixels(grey);
}

}  // namespace eng

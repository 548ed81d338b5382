#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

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

Texture::~Texture() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (texture_) SDL_DestroyTexture(texture_);
}

const std::vector<Texture*>& Texture::getAllTextures() { return registry(); }

Size Texture::getContentSize() const {
    float scale = Director::getInstance()->getContentScaleFactor();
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
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = t;
    width_ = rgba->w;
    height_ = rgba->h;
    return true;
}

SDL_Surface* Texture::loadPixels() const {
    if (!path_.empty()) return toRgba(IMG_Load(path_.c_str()));
    if (pixels_.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels_.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<size_t>(width_) * 4);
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
    t->path_ = path;
    bool ok = t->upload(s);
    SDL_FreeSurface(s);
    return finishCreate(t, ok);
}

SDL_Surface* Texture::decodeFile(const std::string& fullPath) { return toRgba(IMG_Load(fullPath.c_str())); }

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
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    auto* t = new Texture();
    t->pixels_.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(t->pixels_.data() + static_cast<size_t>(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    }
    bool ok = t->upload(s);
    SDL_FreeSurface(s);
    return finishCreate(t, ok);
}

Texture* Texture::createWithPixels(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture();
    t->pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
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
    t->renderTarget_ = true;
    t->width_ = width;
    t->height_ = height;
    return finishCreate(t, t->reload());
}

bool Texture::reload() {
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
    for (Texture* t : all) t->retain();
    for (Texture* t : all) {
        if (std::find(registry().begin(), registry().end(), t) != registry().end()) t->reload();
    }
    for (Texture* t : all) t->release();
}

void Texture::releaseAllDeviceTextures() {
    for (Texture* t : registry()) {
        if (t->texture_) SDL_DestroyTexture(t->texture_);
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
            to[0] = to[1] = to[2] = l;
            to[3] = from[3];
        }
    }
    return g;
}

Texture* Texture::createKeepingPixels(SDL_Surface* s) {
    if (!s) return nullptr;
    auto* t = new Texture();
    t->pixels_.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        std::memcpy(t->pixels_.data() + static_cast<size_t>(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    }
    bool ok = t->upload(s);
    SDL_FreeSurface(s);
    return finishCreate(t, ok);
}

Texture* Texture::getGreyTexture() {
    if (renderTarget_) return this;
    if (grey_) return grey_.get();
    SDL_Surface* s = loadPixels();
    if (!s) return this;
    SDL_Surface* g = makeGreySurface(s);
    SDL_FreeSurface(s);
    setGreyFromSurface(g);
    return grey_ ? grey_.get() : this;
}

void Texture::setGreyFromSurface(SDL_Surface* grey) {
    if (!grey) return;
    if (grey->w != width_ || grey->h != height_ || renderTarget_) {
        SDL_FreeSurface(grey);
        return;
    }
    grey_ = createKeepingPixels(grey);
}

}  // namespace eng

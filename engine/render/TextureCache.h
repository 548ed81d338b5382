#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace eng {

// Image files loaded once and shared, keyed by their full path (so "a.png" and the same
// file reached through another search path are one texture).
class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of an image file found through FileUtils; nullptr (logged) when the file
    // is missing or unreadable.
    Texture* addImage(const std::string& name);
    // Loads several images at once: the files are decoded in parallel (the decoding only;
    // every device call and the cache stay on the calling thread, which uploads each image
    // as soon as it is decoded, and all workers have finished when this returns). Names
    // already cached or missing are skipped; missing and unreadable ones are left for
    // addImage to report.
    void preloadImages(const std::vector<std::string>& names);
    // Images drawn grey from the start (grey sprite mode): when preloadImages decodes one,
    // its grey copy is made on the decoding thread too, instead of the first grey draw
    // decoding the whole file again.
    void wantGreyCopy(const std::string& name);
    // The cached texture for this name, without loading; nullptr when absent.
    Texture* getTextureForKey(const std::string& name) const;
    // Caches a texture under a key of the caller's choice (labels, generated pictures).
    void addTexture(Texture* texture, const std::string& key);

    // Uncached textures for labels and generated pictures.
    static Texture* createTexture(SDL_Surface* surface) { return Texture::createWithSurface(surface); }
    static Texture* createTexture(const uint8_t* rgba, int width, int height) {
        return Texture::createWithPixels(rgba, width, height);
    }

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // After the drawing device was lost: rebuilds every live texture, cached or not.
    void reloadAllTextures();

    size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> greyWanted_;  // by key
};

}  // namespace eng

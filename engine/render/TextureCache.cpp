#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = [] {
        auto* made = new TextureCache();  // lives for the whole run
        ResetRegistry::join("TextureCache", [] { getInstance().removeAllTextures(); });
        return made;
    }();
    return *cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    return full.empty() ? name : full;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string key = keyFor(name);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    Texture* t = Texture::createWithFile(name);
    if (!t) return nullptr;
    textures_[key] = t;
    return t;
}

void TextureCache::preloadImages(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        std::string key = keyFor(name);
        if (key == name && !FileUtils::getInstance().isFileExist(name)) continue;
        if (textures_.count(key) || std::find(paths.begin(), paths.end(), key) != paths.end()) continue;
        paths.push_back(key);
    }
    if (paths.empty()) return;
    // The image library sets itself up on first use; do that here, not in two workers at once.
    IMG_Init(IMG_INIT_PNG);
    std::vector<SDL_Surface*> decoded(paths.size(), nullptr);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++) decoded[i] = Texture::decodeFile(paths[i]);
    };
    size_t workers = std::min<size_t>(paths.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!decoded[i]) continue;  // addImage reports it when the image is asked for
        if (Texture* t = Texture::createWithDecodedFile(paths[i], decoded[i])) textures_[paths[i]] = t;
    }
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    if (it == textures_.end()) it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (texture && !key.empty()) textures_[key] = texture;
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (textures_.erase(keyFor(name)) == 0) textures_.erase(name);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() { Texture::reloadAll(); }

}  // namespace eng

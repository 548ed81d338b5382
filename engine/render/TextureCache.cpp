#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = [] {
        auto* made = new TextureCache();  // lives for the whole run
        ResetRegistry::join("TextureCache", [] {
            getInstance().removeAllTextures();
            getInstance().greyWanted_.clear();
        });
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
    // The largest files take longest to decode: start them first, so that the last image
    // to finish is a quick one and little upload work is left after it.
    std::vector<std::pair<std::uintmax_t, size_t>> bySize;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::error_code ec;
        std::uintmax_t size = std::filesystem::file_size(paths[i], ec);
        bySize.emplace_back(ec ? 0 : size, i);
    }
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The image library sets itself up on first use; do that here, not in two workers at once.
    IMG_Init(IMG_INIT_PNG);

    // Workers decode; this thread uploads each image as soon as it is decoded, so the
    // uploads (device calls, which stay on this thread) overlap the decoding of the rest.
    // With nothing to upload it decodes too.
    std::mutex m;
    std::condition_variable ready;
    struct Decoded {
        size_t index;
        SDL_Surface* picture;
        SDL_Surface* grey;
        std::shared_ptr<const Texture::OpaqueMask> opaque;
    };
    std::vector<Decoded> done;  // guarded by m
    std::atomic<size_t> next{0};
    auto decodeOne = [&]() -> bool {
        size_t k = next++;
        if (k >= bySize.size()) return false;
        size_t i = bySize[k].second;
        SDL_Surface* s = Texture::decodeFile(paths[i]);
        SDL_Surface* grey = s && greyWanted_.count(paths[i]) ? Texture::makeGreySurface(s) : nullptr;
        auto opaque = Texture::makeOpaqueMask(s);
        {
            std::lock_guard<std::mutex> lock(m);
            done.push_back({i, s, grey, std::move(opaque)});
        }
        ready.notify_one();
        return true;
    };
    size_t workers = std::min<size_t>(paths.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    // SDL threads, not std::threads: a decoder that fails leaves its error text in SDL's
    // per-thread storage, which only SDL's own threads free when they end.
    auto run = [](void* decode) -> int {
        auto& one = *static_cast<decltype(decodeOne)*>(decode);
        while (one()) {
        }
        return 0;
    };
    std::vector<SDL_Thread*> threads;
    for (size_t w = 0; w < workers; ++w) {
        if (SDL_Thread* t = SDL_CreateThread(run, "image-decode", &decodeOne)) threads.push_back(t);
    }
    for (size_t handled = 0; handled < paths.size();) {
        std::vector<Decoded> batch;
        {
            std::unique_lock<std::mutex> lock(m);
            if (done.empty() && next.load() < bySize.size()) {
                lock.unlock();
                decodeOne();
                continue;
            }
            ready.wait(lock, [&] { return !done.empty(); });
            batch.swap(done);
        }
        for (const Decoded& d : batch) {
            ++handled;
            if (!d.picture) continue;  // addImage reports it when the image is asked for
            Texture* t = Texture::createWithDecodedFile(paths[d.index], d.picture);
            if (t) {
                textures_[paths[d.index]] = t;
                t->setOpaqueMask(d.opaque);
            }
            if (t && d.grey) {
                t->setGreyFromSurface(d.grey);
            } else if (d.grey) {
                SDL_FreeSurface(d.grey);
            }
        }
    }
    for (SDL_Thread* t : threads) SDL_WaitThread(t, nullptr);
}

void TextureCache::wantGreyCopy(const std::string& name) {
    if (!name.empty()) greyWanted_.insert(keyFor(name));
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

/*
 * Runs a particle effect as a scene node: it takes settings from a file or a caller, steps an
 * emitter and draws one textured quad per particle. Parsed files are cached by name, and each
 * system's emitter holds its own copy of the settings. emitterOrigin() picks the space particles
 * are born in and draw() maps that space back to the node's, so their two switches must agree.
 * Updates are scheduled between onEnter and onExit. An effect without a usable picture falls back
 * to a generated dot.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/FrameQuad.h"

namespace eng {

namespace {

constexpr const char* kSoftDotKey = "engine:particle-soft-dot";

// A small white disc fading to transparent at its rim, made once.
Texture* softDot() {
    TextureCache& cache = TextureCache::getInstance();
    // Asking the cache each time, with no static pointer kept, means a dot the cache has dropped
    // is made again.
    if (Texture* t = cache.getTextureForKey(kSoftDotKey)) return t;
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The half pixel samples pixel centres, so columns 0 to 31 map to -0.96875 to 0.96875
            // and the disc is symmetric.
            float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy);
            // Corner pixels lie outside the disc at d of about 1.37. Without the clamp, squaring
            // the negative remainder below would make them visible again, with an alpha near 34.
            float a = std::max(0.0f, 1.0f - d);
            uint8_t* p = &px[static_cast<size_t>(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * a * 255.0f);
        }
    }
    Texture* t = TextureCache::createTexture(px.data(), n, n);
    if (t) cache.addTexture(t, kSoftDotKey);
    return t;
}

// Effects by file name, parsed once: a daub starts one, and reading and parsing its file
// every time cost more than the rest of the frame.
std::unordered_map<std::string, ParticleConfig>& parsedEffects() {
    static auto* cache = [] {
        auto* made = new std::unordered_map<std::string, ParticleConfig>();  // lives for the whole run
        // Joined once, together with the map's creation. The callback must not run during join
        // itself, as it would re-enter this static's initialisation.
        ResetRegistry::join("ParticleEffects", [] { parsedEffects().clear(); });
        return made;
    }();
    return *cache;
}

// nullptr, with one log line, when the file is missing or malformed.
const ParticleConfig* effectOf(const std::string& plistFile) {
    auto& cache = parsedEffects();
    if (auto it = cache.find(plistFile); it != cache.end()) return &it->second;
    std::optional<std::string> data = FileUtils::getInstance().getFileData(plistFile);
    // Failures are not cached, so each further attempt reads the file and logs again.
    if (!data) {
        log("ParticleSystem: effect \"%s\" not found", plistFile.c_str());
        return nullptr;
    }
    std::string error;
    std::optional<ParticleConfig> config = ParticleConfigParser::parse(*data, &error);
    if (!config) {
        log("ParticleSystem: effect \"%s\" refused: %s", plistFile.c_str(), error.c_str());
        return nullptr;
    }
    // Map nodes stay put when the table grows, so the pointer survives later inserts, but not the
    // clear() on reset. Use it at once and don't store it.
    return &cache.emplace(plistFile, std::move(*config)).first->second;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    return finishCreate(p, p->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* p = new ParticleSystem();
    return finishCreate(p, p->initWithConfig(config));
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const ParticleConfig* config = effectOf(plistFile);
    return config && initWithConfig(*config);
}

bool ParticleSystem::preload(const std::string& plistFile) {
    const ParticleConfig* config = effectOf(plistFile);
    if (!config) return false;
    // Same order as initWithConfig: a sprite frame of this name wins over an image file. A picture
    // that fails to load does not change the result.
    if (!config->texture.empty() && !SpriteFrameCache::getInstance().getSpriteFrameByName(config->texture))
        TextureCache::getInstance().addImage(config->texture);
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    emitter_ = std::make_unique<ParticleEmitter>(config);
    blend_ = config.additive ? BlendMode::Additive : BlendMode::Normal;
    // Stays null when no texture is named or none loads, which makes setTextureFrame use the dot;
    // only the failed load is logged.
    SpriteFrame* frame = nullptr;
    if (!config.texture.empty()) {
        frame = SpriteFrameCache::getInstance().getSpriteFrameByName(config.texture);
        if (!frame) {
            if (Texture* tex = TextureCache::getInstance().addImage(config.texture)) {
                frame = SpriteFrame::createWithTexture(tex, Rect(0, 0, static_cast<float>(tex->getPixelsWide()),
                                                                 static_cast<float>(tex->getPixelsHigh())));
            } else {
                log("ParticleSystem: texture \"%s\" not found, drawing dots", config.texture.c_str());
            }
        }
    }
    setTextureFrame(frame);
    return true;
}

void ParticleSystem::setTextureFrame(SpriteFrame* frame) {
    if (!frame) {
        if (Texture* dot = softDot()) {
            frame = SpriteFrame::createWithTexture(
                dot, Rect(0, 0, static_cast<float>(dot->getPixelsWide()), static_cast<float>(dot->getPixelsHigh())));
        }
    }
    frame_ = frame;
    // uv_ is paired index by index with the corner offsets in draw(). Zeroing it on failure keeps
    // a previous frame's coordinates from lingering.
    if (!frameSubUV(frame, 0, 0, 1, 1, uv_)) {
        for (Vec2& v : uv_) v = {};
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    if (emitter_) emitter_->stop();
}

void ParticleSystem::resetSystem() {
    if (emitter_) emitter_->reset();
}

Vec2 ParticleSystem::emitterOrigin() const {
    // Stored in each particle at birth, so switching the type while particles are alive
    // reinterprets their old start positions.
    switch (positionType_) {
        case PositionType::Grouped: return {};
        case PositionType::Free: return convertToWorldSpace({});
        case PositionType::Relative:
        default: return position_;
    }
}

void ParticleSystem::update(float dt) {
    if (!emitter_) return;
    emitter_->update(dt, emitterOrigin());
    // Checked after the step, so the last particle's death counts in the same frame. An effect
    // that emits forever never finishes until stopSystem() is called.
    if (autoRemove_ && emitter_->isFinished() && parent_) {
        unscheduleUpdate();
        // The parent's reference goes to the release pool, so this object outlives the call.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (!emitter_ || emitter_->getParticleCount() == 0 || !frame_) return;
    Texture* tex = frame_->getTexture();
    // Maps a particle's space to this node's: the parent's space, less our own placement.
    AffineTransform toNode;
    switch (positionType_) {
        case PositionType::Grouped: break;
        case PositionType::Free: toNode = worldToNodeTransform(); break;
        case PositionType::Relative:
        default: toNode = parentToNodeTransform(); break;
    }
    // Under Relative, a particle at 105 in the parent stays there as the node moves: with the node
    // at 100 toNode gives 5 and world adds 100; with it at 200, -95 and 200.
    const AffineTransform m = world * toNode;
    const Particle* ps = emitter_->particles();
    const int n = emitter_->getParticleCount();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B tint = getDisplayedColor();
    QuadVertex q[4];
    for (int i = 0; i < n; ++i) {
        const Particle& p = ps[i];
        Vec2 c = p.startPos + p.pos;
        if (positionType_ == PositionType::Grouped) c = p.pos;
        float h = p.size / 2;
        float rad = -p.rotation * 3.14159265f / 180.0f;  // clockwise degrees, y up
        // The half size is already multiplied in, so the corners need only sums. Size 8 with no
        // spin gives cs = 4, sn = 0 and a first corner of (-4,-4); a spin of 90 gives cs = 0, sn =
        // -4 and turns that corner to (-4,4), clockwise.
        float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        // Corner offsets (-h,-h), (h,-h), (-h,h), (h,h) turned by the spin.
        const Vec2 off[4] = {{-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {-cs - sn, -sn + cs}, {cs - sn, sn + cs}};
        // Clamps first, because a channel above 1 could exceed what uint8_t holds, then rounds to
        // nearest: 0.5 of 255 becomes 128.
        auto ch = [](float v, uint8_t t) {
            float x = std::max(0.0f, std::min(1.0f, v));
            return static_cast<uint8_t>(x * t + 0.5f);
        };
        // The node's colour scales red, green and blue, while its opacity scales alpha alone.
        Color4B col{ch(p.color.r, tint.r), ch(p.color.g, tint.g), ch(p.color.b, tint.b), ch(p.color.a * opacity, 255)};
        for (int k = 0; k < 4; ++k) {
            q[k].position = m.apply(c + off[k]);
            q[k].uv = uv_[k];
            q[k].color = col;
        }
        renderer.drawQuad(tex, q, blend_);
    }
}

}  // namespace eng

#pragma once
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace eng {

class SpriteFrame;
class Texture;

// A particle effect on the scene graph. By default particles live in the space of the
// emitter's parent: moving the emitter leaves the particles already born where they are.
// A finite effect with auto-remove on removes itself from its parent once its last
// particle has died.
class ParticleSystem : public Node {
public:
    enum class PositionType {
        Relative,  // particles stay in the parent's space (the default)
        Grouped,   // particles move with the emitter
        Free,      // particles stay in world space
    };

    // From a ".plist" (docs/formats.md). nullptr, with one log line, when the file is
    // missing or malformed.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    bool initWithFile(const std::string& plistFile);
    // Reads the effect's file and loads its picture ahead of the first create, which then
    // costs no file access. Effects are parsed once per file name in any case. False, with
    // one log line, when the file is missing or malformed.
    static bool preload(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

    void stopSystem();
    void resetSystem();
    bool isActive() const { return emitter_ && emitter_->isActive(); }
    int getParticleCount() const { return emitter_ ? emitter_->getParticleCount() : 0; }
    const ParticleEmitter* getEmitter() const { return emitter_.get(); }

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }

    // Live tuning; values take effect for particles born afterwards.
    void setStartSize(float s) { emitter_->config().startSize = s; }
    void setStartSizeVar(float s) { emitter_->config().startSizeVariance = s; }
    void setEndSize(float s) { emitter_->config().endSize = s; }
    void setEndSizeVar(float s) { emitter_->config().endSizeVariance = s; }
    void setStartColor(const Color4F& c) { emitter_->config().startColor = c; }
    void setStartColorVar(const Color4F& c) { emitter_->config().startColorVariance = c; }
    void setEndColor(const Color4F& c) { emitter_->config().endColor = c; }
    void setEndColorVar(const Color4F& c) { emitter_->config().endColorVariance = c; }
    void setDuration(float d) { emitter_->config().duration = d; }
    void setEmissionRate(float r) { emitter_->config().emissionRate = r; }
    void setGravity(const Vec2& g) { emitter_->config().gravity = g; }
    void setSpeed(float s) { emitter_->config().speed = s; }
    void setLife(float l) { emitter_->config().life = l; }
    void setPosVar(const Vec2& v) { emitter_->config().positionVariance = v; }
    const ParticleConfig& getConfig() const { return emitter_->getConfig(); }

    // The picture every particle shows; nullptr draws the soft dot.
    void setTextureFrame(SpriteFrame* frame);
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Normal; }
    bool isBlendAdditive() const { return blend_ == BlendMode::Additive; }

    ~ParticleSystem() override;

protected:
    ParticleSystem();
    // Where new particles are born, in the space they live in.
    Vec2 emitterOrigin() const;

private:
    std::unique_ptr<ParticleEmitter> emitter_;
    RefPtr<SpriteFrame> frame_;
    Vec2 uv_[4];
    BlendMode blend_ = BlendMode::Normal;
    PositionType positionType_ = PositionType::Relative;
    bool autoRemove_ = false;
};

}  // namespace eng

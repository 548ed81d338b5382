#pragma once
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/particles/ParticleConfig.h"

namespace eng {

struct Particle {
    Vec2 pos;       // relative to where the emitter stood when it was born
    Vec2 startPos;  // the emitter's position at birth
    Vec2 dir;       // velocity, points per second
    Color4F color;
    Color4F deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    float radialAccel = 0, tangentialAccel = 0;
};

// The simulation of one effect, without drawing: births at the emission rate, motion under
// gravity and radial/tangential acceleration, size, spin and colour over life. The pool is
// sized once from maxParticles, so a running effect allocates nothing. Randomness comes from
// the effects' own stream, never from the game's.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config);

    // Advances by dt; new particles are born at `emitterPos` (in the space particles live in).
    void update(float dt, Vec2 emitterPos);
    // Stops emitting; live particles run out their lives.
    void stop();
    // Starts again from the beginning of the duration, keeping live particles.
    void reset();

    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && count_ == 0; }
    int getParticleCount() const { return count_; }
    const Particle* particles() const { return pool_.data(); }
    const ParticleConfig& getConfig() const { return config_; }
    ParticleConfig& config() { return config_; }
    float getElapsed() const { return elapsed_; }

private:
    void spawn(Vec2 emitterPos);

    ParticleConfig config_;
    std::vector<Particle> pool_;
    int count_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace eng

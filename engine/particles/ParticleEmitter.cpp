/*
 * Simulates a particle effect in a pool of fixed size whose first count_ slots are the live
 * particles. An update first turns banked time into births, then checks the duration, then ages
 * and moves the live slots, so a newborn already gets a full step in the update that creates it.
 * Stopping and resetting touch the emission state alone and leave the particles to run on.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace eng {

namespace {

// Uniform in [-1, 1] from the effects' stream.
float rand11() { return static_cast<float>(effectRandom32()) / 4294967295.0f * 2.0f - 1.0f; }

float clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) : config_(config) {
    // At least one slot, whatever maxParticles says. Changing maxParticles in the config later
    // does not resize the pool.
    pool_.resize(static_cast<size_t>(std::max(1, config_.maxParticles)));
}

void ParticleEmitter::stop() {
    active_ = false;
    // Elapsed jumps to the full duration even on an early stop; clearing the counter below drops a
    // partly earned birth.
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleEmitter::reset() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Takes the slot at count_, so the caller must have checked that the pool has room. Each field is
// written anew, since the slot may still hold a dead particle's values.
void ParticleEmitter::spawn(Vec2 emitterPos) {
    Particle& p = pool_[static_cast<size_t>(count_++)];
    const ParticleConfig& c = config_;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * rand11());
    p.pos = {c.positionVariance.x * rand11(), c.positionVariance.y * rand11()};
    p.startPos = emitterPos;

    Color4F s{clamp01(c.startColor.r + c.startColorVariance.r * rand11()),
              clamp01(c.startColor.g + c.startColorVariance.g * rand11()),
              clamp01(c.startColor.b + c.startColorVariance.b * rand11()),
              clamp01(c.startColor.a + c.startColorVariance.a * rand11())};
    Color4F e{clamp01(c.endColor.r + c.endColorVariance.r * rand11()),
              clamp01(c.endColor.g + c.endColorVariance.g * rand11()),
              clamp01(c.endColor.b + c.endColorVariance.b * rand11()),
              clamp01(c.endColor.a + c.endColorVariance.a * rand11())};
    p.color = s;
    // Rates are per second of life: alpha going from 1 to 0 over 2 seconds changes by -0.5. A life
    // of zero gets rate 0 instead of a division by zero.
    float inv = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.deltaColor = {(e.r - s.r) * inv, (e.g - s.g) * inv, (e.b - s.b) * inv, (e.a - s.a) * inv};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * rand11());
    p.size = startSize;
    // Tested before any variance is added, so endSizeVariance has no effect while the start size
    // is kept.
    if (c.endSize < 0) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * rand11());
        p.deltaSize = (endSize - startSize) * inv;
    }
    float startSpin = c.startSpin + c.startSpinVariance * rand11();
    float endSpin = c.endSpin + c.endSpinVariance * rand11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    float a = (c.angle + c.angleVariance * rand11()) * kDegToRad;
    float speed = c.speed + c.speedVariance * rand11();
    p.dir = {std::cos(a) * speed, std::sin(a) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVariance * rand11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * rand11();
}

void ParticleEmitter::update(float dt, Vec2 emitterPos) {
    if (dt <= 0) return;
    const int maxCount = static_cast<int>(pool_.size());
    if (active_ && config_.emissionRate > 0) {
        // Seconds per birth. At a rate of 100 this is 0.01, so a dt of 0.035 on an empty counter
        // gives three births and carries about 0.005 over.
        float rate = 1.0f / config_.emissionRate;
        if (count_ < maxCount) emitCounter_ += dt;
        while (count_ < maxCount && emitCounter_ > rate) {
            spawn(emitterPos);
            emitCounter_ -= rate;
        }
        // A full pool does not bank births for later.
        if (count_ >= maxCount) emitCounter_ = 0;
    }
    if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) stop();
    }

    const Vec2 gravity = config_.gravity;
    int i = 0;
    while (i < count_) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Swap-remove keeps the live ones packed at the front.
            if (i != count_ - 1) p = pool_[static_cast<size_t>(count_ - 1)];
            --count_;
            // Stays at the same index, which may now hold the particle moved from the end, not yet
            // stepped.
            continue;
        }
        Vec2 radial;
        float len = p.pos.length();
        // A particle exactly on its birth point has no outward direction, and dividing by its
        // distance would give NaN.
        if (len > 0) radial = p.pos / len;
        // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

}  // namespace eng

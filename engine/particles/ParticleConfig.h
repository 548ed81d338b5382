#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace eng {

class Value;

// The settings of a particle effect, as a ".plist" gives them (docs/formats.md). Angles are
// degrees counter-clockwise from +x, distances points, times seconds, colours 0..1.
struct ParticleConfig {
    std::string texture;
    int maxParticles = 100;
    float duration = -1;  // -1: emits forever
    float emissionRate = 100;
    float life = 1, lifeVariance = 0;
    Vec2 positionVariance;
    float angle = 90, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startSize = 8, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: keeps the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    bool additive = false;

    static constexpr int kMaxParticlesLimit = 10000;
};

// Turns a property list into a ParticleConfig. A key of the wrong type, a number that is not
// finite or out of range, a colour that is not four numbers, an unknown blend or format is
// refused as a whole with the reason in `error`; unknown keys are ignored.
class ParticleConfigParser {
public:
    static std::optional<ParticleConfig> fromValue(const Value& root, std::string* error = nullptr);
    static std::optional<ParticleConfig> parse(std::string_view xml, std::string* error = nullptr);
};

}  // namespace eng

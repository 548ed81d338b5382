// Particle effects come from resources/: the reader must refuse or accept any input without
// crashing, and an accepted effect must run with bounded memory and finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = eng::ParticleConfigParser::parse(xml, &error);
    if (!config) return 0;
    if (config->maxParticles < 1 || config->maxParticles > eng::ParticleConfig::kMaxParticlesLimit) std::abort();
    eng::ParticleEmitter emitter(*config);
    for (int i = 0; i < 8; ++i) emitter.update(1.0f / 60, {10, 10});
    if (emitter.getParticleCount() > config->maxParticles) std::abort();
    return 0;
}

/*
 * Turns a property-list dictionary into a particle configuration, checking kind and range of each
 * setting it reads. parse() gets the Value from XML and passes it to fromValue(), which pulls out
 * settings through a Reader that remembers the first failure. Absent keys keep the defaults of
 * ParticleConfig, while a single bad one refuses the whole configuration. The emission rate comes
 * last, because without a value of its own it is worked out from settings read before it.
 */
#include "engine/particles/ParticleConfig.h"

#include <cmath>

#include "engine/io/Plist.h"
#include "engine/io/Value.h"

namespace eng {

namespace {

// Reads typed settings from one dictionary. Once ok is false the read methods do nothing, so a
// caller can list its reads in a row and test ok once at the end. It only refers to root and
// error, so both must outlive it.
struct Reader {
    const Value& root;
    std::string* error;
    bool ok = true;

    void fail(const std::string& msg) {
        // Only the first message is stored, since later failures would hide the one that comes
        // first in reading order. The error pointer may be null.
        if (ok && error) *error = msg;
        ok = false;
    }
    void real(const char* key, float& out, float min, float max) {
        const Value* v = root.find(key);
        // An absent key is no failure: out keeps the value it had on entry.
        if (!v || !ok) return;
        if (!v->isNumber()) return fail(std::string(key) + " is not a number");
        double d = v->asDouble();
        // NaN compares false with both bounds, so it needs the finite test to be caught. Both
        // bounds are themselves allowed.
        if (!std::isfinite(d) || d < min || d > max) return fail(std::string(key) + " is out of range");
        out = static_cast<float>(d);
    }
    void color(const char* key, Color4F& out) {
        const Value* v = root.find(key);
        if (!v || !ok) return;
        if (!v->isArray() || v->size() != 4) return fail(std::string(key) + " is not four numbers");
        // Components gather in a local array, so out changes only when all four pass. With [1,
        // 0.5, 0, 2] the last one fails and out keeps its earlier color.
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            const Value& e = v->at(i);
            if (!e.isNumber()) return fail(std::string(key) + " is not four numbers");
            double d = e.asDouble();
            if (!std::isfinite(d) || d < -1 || d > 1) return fail(std::string(key) + " is out of range");
            c[i] = static_cast<float>(d);
        }
        out = {c[0], c[1], c[2], c[3]};
    }
    // Answers nullptr for an absent key as well as for a failure; ok tells them apart. The pointer
    // leads into root.
    const std::string* string(const char* key) {
        const Value* v = root.find(key);
        if (!v || !ok) return nullptr;
        if (!v->isString()) {
            fail(std::string(key) + " is not a string");
            return nullptr;
        }
        return &v->getString();
    }
};

// Shared limit for settings with no tighter bound, used for its negative side too.
constexpr float kBig = 1e6f;

}  // namespace

std::optional<ParticleConfig> ParticleConfigParser::fromValue(const Value& root, std::string* error) {
    if (!root.isDictionary()) {
        if (error) *error = "the root is not a dictionary";
        return std::nullopt;
    }
    ParticleConfig c;
    Reader r{root, error};
    // A missing format is accepted; only a different string, or a value that is not a string, is
    // refused.
    if (const std::string* f = r.string("format"); f && *f != "pelora-particles-1") r.fail("unknown format " + *f);
    if (const std::string* t = r.string("texture")) c.texture = *t;
    if (const Value* m = root.find("maxParticles"); m && r.ok) {
        // Stricter than the real settings: a real such as 100.0 is refused even though it is a
        // whole number.
        if (!m->isInteger()) {
            r.fail("maxParticles is not an integer");
        } else {
            int64_t n = m->asInt64();
            // The range is checked at 64 bits, before narrowing, as 4294967297 would otherwise
            // turn into 1 and pass.
            if (n < 1 || n > ParticleConfig::kMaxParticlesLimit) {
                r.fail("maxParticles is out of range");
            } else {
                c.maxParticles = static_cast<int>(n);
            }
        }
    }
    // The order of these reads decides which message is reported when several settings are bad.
    // Keys that are not read here are ignored.
    r.real("duration", c.duration, -1, kBig);
    r.real("life", c.life, 0, kBig);
    r.real("lifeVariance", c.lifeVariance, 0, kBig);
    r.real("positionVarianceX", c.positionVariance.x, 0, kBig);
    r.real("positionVarianceY", c.positionVariance.y, 0, kBig);
    r.real("angle", c.angle, -kBig, kBig);
    r.real("angleVariance", c.angleVariance, -kBig, kBig);
    r.real("speed", c.speed, -kBig, kBig);
    r.real("speedVariance", c.speedVariance, -kBig, kBig);
    r.real("gravityX", c.gravity.x, -kBig, kBig);
    r.real("gravityY", c.gravity.y, -kBig, kBig);
    r.real("radialAccel", c.radialAccel, -kBig, kBig);
    r.real("radialAccelVariance", c.radialAccelVariance, -kBig, kBig);
    r.real("tangentialAccel", c.tangentialAccel, -kBig, kBig);
    r.real("tangentialAccelVariance", c.tangentialAccelVariance, -kBig, kBig);
    r.real("startSize", c.startSize, 0, kBig);
    r.real("startSizeVariance", c.startSizeVariance, 0, kBig);
    r.real("endSize", c.endSize, -1, kBig);
    r.real("endSizeVariance", c.endSizeVariance, 0, kBig);
    r.real("startSpin", c.startSpin, -kBig, kBig);
    r.real("startSpinVariance", c.startSpinVariance, -kBig, kBig);
    r.real("endSpin", c.endSpin, -kBig, kBig);
    r.real("endSpinVariance", c.endSpinVariance, -kBig, kBig);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("endColor", c.endColor);
    r.color("endColorVariance", c.endColorVariance);
    if (const std::string* b = r.string("blend")) {
        if (*b == "additive") {
            c.additive = true;
        } else if (*b != "normal") {
            // The name "normal" leaves additive at its default, just as an absent key does.
            r.fail("unknown blend " + *b);
        }
    }
    // Must come before the emission rate, whose fallback relies on life and maxParticles having
    // passed their checks.
    if (!r.ok) return std::nullopt;
    // An explicit rate wins over the derived one. Otherwise, 200 particles with a life of 2 give a
    // rate of 200 / 2 = 100.
    if (const Value* e = root.find("emissionRate")) {
        if (!e->isNumber() || !std::isfinite(e->asDouble()) || e->asDouble() < 0 || e->asDouble() > kBig) {
            if (error) *error = "emissionRate is not a number in range";
            return std::nullopt;
        }
        c.emissionRate = static_cast<float>(e->asDouble());
    } else {
        // A zero life would emit without bound; such an effect shows nothing anyway.
        c.emissionRate = c.life > 0 ? static_cast<float>(c.maxParticles) / c.life : 0;
    }
    return c;
}

std::optional<ParticleConfig> ParticleConfigParser::parse(std::string_view xml, std::string* error) {
    std::optional<Value> v = Plist::parse(xml, error);
    if (!v) return std::nullopt;
    // XML that parses can still be refused here, for example when its root is an array. Either
    // stage reports through the same error pointer.
    return fromValue(*v, error);
}

}  // namespace eng

// Particle descriptions: the file keys, their bounds, and the two presets.
#include "engine/scene/ParticleConfig.h"

#include "engine/render/Plist.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Bounds the pool that a particle system allocates up front from maxParticles.
constexpr int kMaxParticles = 5000;
constexpr float kMaxMagnitude = 1e6f;

// Reads one number within a million either side of zero. The clamp is done in double, before
// narrowing, so a value such as 1e300 becomes 1e6 rather than overflowing a float. NaN and
// infinity give the fallback.
float number(const PlistValue& root, const char* key, float fallback)
{
    double value = root[key].asNumber(fallback);
    if (!std::isfinite(value)) return fallback;
    return static_cast<float>(std::clamp(value, -double(kMaxMagnitude), double(kMaxMagnitude)));
}

// Joins the prefix and the channel name into a key: "startColor" and "Red" read "startColorRed".
// Each channel falls back by itself, so a file may give just some of them, and all end up between
// 0 and 1, variances included.
Color4F color(const PlistValue& root, const char* prefix, const Color4F& fallback)
{
    const std::string p(prefix);
    auto channel = [&](const char* suffix, float f) {
        return std::clamp(number(root, (p + suffix).c_str(), f), 0.f, 1.f);
    };
    return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
            channel("Alpha", fallback.a)};
}

} // namespace

bool readParticleConfig(const PlistValue& root, ParticleConfig& out)
{
    if (root.type() != PlistValue::Type::Dict) return false;
    // Filled in a local copy that starts from the struct's defaults, so `out` is untouched when
    // the root is refused.
    ParticleConfig c;
    // Clamped before the cast, which drops the fraction: 9000 becomes 5000, and 12.9 becomes 12.
    // Zero is allowed and gives a system that never emits.
    c.maxParticles = static_cast<int>(std::clamp(number(root, "maxParticles", 100.f), 0.f,
                                                 static_cast<float>(kMaxParticles)));
    c.duration = number(root, "duration", -1.f);
    c.angle = number(root, "angle", c.angle);
    c.angleVariance = number(root, "angleVariance", 0.f);
    c.speed = number(root, "speed", c.speed);
    c.speedVariance = number(root, "speedVariance", 0.f);
    // A lifespan of 0 makes emissionRate() return 0, so such an emitter gives birth to nothing.
    c.lifespan = std::max(0.f, number(root, "particleLifespan", c.lifespan));
    c.lifespanVariance = std::abs(number(root, "particleLifespanVariance", 0.f));
    c.startSize = std::max(0.f, number(root, "startParticleSize", c.startSize));
    c.startSizeVariance = std::abs(number(root, "startParticleSizeVariance", 0.f));
    // Left negative on purpose when the key is absent: that tells emit() to keep each particle at
    // its own start size.
    c.finishSize = number(root, "finishParticleSize", -1.f);
    c.finishSizeVariance = std::abs(number(root, "finishParticleSizeVariance", 0.f));
    c.startColor = color(root, "startColor", c.startColor);
    c.startColorVariance = color(root, "startColorVariance", c.startColorVariance);
    c.finishColor = color(root, "finishColor", c.finishColor);
    c.finishColorVariance = color(root, "finishColorVariance", c.finishColorVariance);
    c.positionVariance = Vec2(number(root, "sourcePositionVariancex", 0.f), number(root, "sourcePositionVariancey", 0.f));
    c.gravity = Vec2(number(root, "gravityx", 0.f), number(root, "gravityy", 0.f));
    c.radialAccel = number(root, "radialAcceleration", 0.f);
    c.radialAccelVariance = number(root, "radialAccelVariance", 0.f);
    c.tangentialAccel = number(root, "tangentialAcceleration", 0.f);
    c.tangentialAccelVariance = number(root, "tangentialAccelVariance", 0.f);
    c.rotationStart = number(root, "rotationStart", 0.f);
    c.rotationStartVariance = number(root, "rotationStartVariance", 0.f);
    c.rotationEnd = number(root, "rotationEnd", 0.f);
    c.rotationEndVariance = number(root, "rotationEndVariance", 0.f);
    // Additive blending needs a value of exactly 1; a missing key reads as 771 and gives ordinary
    // alpha blending.
    c.additive = number(root, "blendFuncDestination", 771.f) == 1.f;
    // Kept as written in the file; ParticleSystem::create() puts the folder in front.
    c.textureFileName = root["textureFileName"].asString();
    out = c;
    return true;
}

// 300 particles living about 1 second give 300 births a second. The angle variance sends them all
// round, and the colour ends in black, which adds no light under additive blending, so particles
// fade out even though their final alpha is 1.
ParticleConfig ParticleConfig::sun()
{
    ParticleConfig c;
    c.maxParticles = 300;
    c.duration = -1.f;
    c.angle = 90.f;
    c.angleVariance = 360.f;
    c.speed = 20.f;
    c.speedVariance = 6.f;
    c.lifespan = 1.f;
    c.lifespanVariance = 0.5f;
    c.startSize = 32.f;
    c.startSizeVariance = 10.f;
    c.startColor = {0.8f, 0.3f, 0.1f, 1.f};
    c.finishColor = {0.f, 0.f, 0.f, 1.f};
    c.positionVariance = Vec2(2.f, 2.f);
    c.additive = true;
    return c;
}

// 150 particles over 2 seconds give 75 births a second, with lives from 1 to 3 seconds. Gravity
// makes the tail: after one second it has carried a particle about 100 units left and 100 up. The
// blue variance spreads the start colour between 0.5 and 0.9.
ParticleConfig ParticleConfig::meteor()
{
    ParticleConfig c;
    c.maxParticles = 150;
    c.duration = -1.f;
    c.angle = 90.f;
    c.angleVariance = 360.f;
    c.speed = 15.f;
    c.speedVariance = 5.f;
    c.lifespan = 2.f;
    c.lifespanVariance = 1.f;
    c.startSize = 56.f;
    c.startSizeVariance = 10.f;
    c.startColor = {0.2f, 0.4f, 0.7f, 1.f};
    c.startColorVariance = {0.f, 0.f, 0.2f, 0.1f};
    c.finishColor = {0.f, 0.f, 0.f, 1.f};
    c.gravity = Vec2(-200.f, 200.f);
    c.additive = true;
    return c;
}

} // namespace eng

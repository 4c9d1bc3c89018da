// The description of a particle emitter, as read from a particle .plist (gravity mode) or
// set up by one of the built-in presets. Every value read from a file is checked here:
// non-finite numbers fall back to their defaults, counts and times are clamped.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <string>

namespace eng {

class PlistValue;

struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1.f;          ///< seconds of emission; negative: forever
    float angle = 90.f, angleVariance = 0.f;   ///< degrees, 0 = +x, counter-clockwise
    float speed = 100.f, speedVariance = 0.f;
    float lifespan = 1.f, lifespanVariance = 0.f;
    float startSize = 16.f, startSizeVariance = 0.f;
    float finishSize = -1.f, finishSizeVariance = 0.f; ///< negative: the start size
    Color4F startColor{1.f, 1.f, 1.f, 1.f}, startColorVariance{0.f, 0.f, 0.f, 0.f};
    Color4F finishColor{1.f, 1.f, 1.f, 0.f}, finishColorVariance{0.f, 0.f, 0.f, 0.f};
    Vec2 positionVariance;
    Vec2 gravity;
    float radialAccel = 0.f, radialAccelVariance = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVariance = 0.f;
    float rotationStart = 0.f, rotationStartVariance = 0.f; ///< degrees, clockwise
    float rotationEnd = 0.f, rotationEndVariance = 0.f;
    bool additive = false;
    std::string textureFileName;    ///< relative to the .plist's folder; "" for the built-in dot

    /// Particles born per second while emitting.
    float emissionRate() const { return lifespan > 0.f ? static_cast<float>(maxParticles) / lifespan : 0.f; }

    /// A warm, glowing ball that burns in place (additive).
    static ParticleConfig sun();
    /// A ball trailing a tail up and to the left (additive).
    static ParticleConfig meteor();
};

/// Reads a particle .plist's root dictionary; false when `root` is not a dictionary.
bool readParticleConfig(const PlistValue& root, ParticleConfig& out);

} // namespace eng

// ParticleSystem: an emitter of textured, coloured quads in gravity mode, from a particle
// .plist or a built-in preset. Particles live in a pool sized once from the description
// (nothing is allocated per frame) and move under their own private random generator, so
// they never disturb the game's random sequence. In the free position type particles stay
// where they were born when the emitter moves; in the relative type they move with it.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleConfig.h"

#include <random>
#include <string>
#include <vector>

namespace eng {

class Texture;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative };

    /// An autoreleased system from the package file `plistFile`; null when the file is
    /// missing or not a particle description. A missing texture falls back to a soft dot.
    static ParticleSystem* create(const std::string& plistFile);
    /// An autoreleased system of `config` (its textureFileName is a package path).
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    /// The built-in presets.
    static ParticleSystem* createSun();
    static ParticleSystem* createMeteor();

    const ParticleConfig& getConfig() const { return config_; }
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setGravity(const Vec2& gravity) { config_.gravity = gravity; }
    void setPositionType(PositionType type) { positionType_ = type; }
    /// Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    /// Stops emitting; living particles run out.
    void stopSystem() { active_ = false; }
    /// Kills every particle and starts emitting again.
    void resetSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return alive_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 position;   // from its birth origin
        Vec2 origin;     // emitter position (parent space) at birth
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };

    explicit ParticleSystem(const ParticleConfig& config);
    void emit();
    float spread(float value, float variance);

    ParticleConfig config_;
    std::vector<Particle> pool_; // first alive_ entries are alive
    size_t alive_ = 0;
    Texture* texture_ = nullptr; // retained
    std::minstd_rand random_;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    bool autoRemove_ = false;
};

} // namespace eng

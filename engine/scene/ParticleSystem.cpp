// Particle emission, motion and drawing.
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Plist.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// The texture of systems without one: a soft white disc, made once.
Texture* defaultDot()
{
    static Texture* dot = [] {
        constexpr int kSide = 32;
        Image image = Image::filled(kSide, kSide, Color4B(255, 255, 255, 0));
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Maps pixel centres to -1..1 on both axes: x = 0 gives about -0.97 and x = 16
                // about 0.03. Alpha falls linearly with the distance from the middle, from 243 at
                // the four central pixels to 0 at the rim, and the clamp keeps the corners,
                // further out than 1, at 0.
                float dx = (x + 0.5f) / kSide * 2.f - 1.f, dy = (y + 0.5f) / kSide * 2.f - 1.f;
                float falloff = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                image.setPixel(x, y, Color4B(255, 255, 255, static_cast<uint8_t>(falloff * 255.f)));
            }
        }
        return Texture::create(std::move(image), "particle-dot");
    }();
    return dot;
}

unsigned nextSeed()
{
    // Each system gets a different seed, so two with the same config do not move in step. The
    // seeds are the same in every run for the same order of creation.
    static unsigned seed = 1;
    return seed++;
}

// The clamp matters because update() lets colours drift slightly outside 0..1, and a bare cast
// would wrap. Rounds to nearest: 0.5 gives 128.
uint8_t channel(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

} // namespace

// Returns null when the file cannot be read or is not a particle description, so callers have to
// check the result.
ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    std::string text;
    if (!FileUtils::instance().readFile(plistFile, text)) return nullptr;
    PlistValue root;
    ParticleConfig config;
    if (!parsePlist(text, root) || !readParticleConfig(root, config)) {
        logMessage(LogLevel::Warning, "\"%s\" is not a particle description", plistFile.c_str());
        return nullptr;
    }
    if (!config.textureFileName.empty()) {
        // The texture name is relative to the description's folder: "dot.png" named in
        // "fx/fire.plist" becomes "fx/dot.png". With no slash in the path the name stays as it is.
        // createWithConfig() does no such joining.
        size_t slash = plistFile.find_last_of('/');
        config.textureFileName = (slash == std::string::npos ? "" : plistFile.substr(0, slash + 1)) +
                                 config.textureFileName;
    }
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config)
{
    return autoreleased(new ParticleSystem(config));
}

ParticleSystem* ParticleSystem::createSun()
{
    return createWithConfig(ParticleConfig::sun());
}

ParticleSystem* ParticleSystem::createMeteor()
{
    return createWithConfig(ParticleConfig::meteor());
}

ParticleSystem::ParticleSystem(const ParticleConfig& config) : config_(config), random_(nextSeed())
{
    // The pool gets its full size once, and alive_ counts the used slots at its front. A config
    // filled in by code has not been through the reader's clamps, and a negative count would turn
    // into a huge size without the max.
    pool_.resize(static_cast<size_t>(std::max(config_.maxParticles, 0)));
    Texture* texture = nullptr;
    if (!config_.textureFileName.empty()) texture = TextureCache::instance().addImage(config_.textureFileName);
    // Called even with null, which selects the built-in dot, because draw() uses texture_ without
    // a test.
    setTexture(texture);
    setAnchorPoint(Vec2(0.f, 0.f));
    // The node is not running yet, so the update is registered paused and particles start to move
    // once the system enters a running scene.
    scheduleUpdate();
}

ParticleSystem::~ParticleSystem()
{
    if (texture_) texture_->release();
}

void ParticleSystem::setTexture(Texture* texture)
{
    assignRetained(texture_, texture ? texture : defaultDot());
}

void ParticleSystem::resetSystem()
{
    // Every living particle vanishes at once; the slots stay allocated and are filled again by
    // emit().
    alive_ = 0;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    active_ = true;
}

// Picks evenly from value - variance to value + variance: 90 with a variance of 360 gives -270 to
// 450. A zero variance returns the value without drawing a random number.
float ParticleSystem::spread(float value, float variance)
{
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    return variance == 0.f ? value : value + variance * unit(random_);
}

void ParticleSystem::emit()
{
    // Takes the first unused slot without a check, so the caller must make sure that alive_ is
    // below the pool size, as the loop in update() does.
    Particle& p = pool_[alive_++];
    const ParticleConfig& c = config_;
    // The variance may exceed the lifespan, so the result is held at 0.01 seconds or more; the
    // rates below divide by it.
    p.timeToLive = std::max(0.01f, spread(c.lifespan, c.lifespanVariance));
    p.position = Vec2(spread(0.f, c.positionVariance.x), spread(0.f, c.positionVariance.y));
    // The node's place at birth, which draw() needs to leave free particles behind when the node
    // moves.
    p.origin = getPosition();
    const float angle = spread(c.angle, c.angleVariance) * std::numbers::pi_v<float> / 180.f;
    const float speed = spread(c.speed, c.speedVariance);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = spread(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVariance);
    auto spreadColor = [this](const Color4F& base, const Color4F& variance) {
        return Color4F(std::clamp(spread(base.r, variance.r), 0.f, 1.f), std::clamp(spread(base.g, variance.g), 0.f, 1.f),
                       std::clamp(spread(base.b, variance.b), 0.f, 1.f), std::clamp(spread(base.a, variance.a), 0.f, 1.f));
    };
    p.color = spreadColor(c.startColor, c.startColorVariance);
    const Color4F end = spreadColor(c.finishColor, c.finishColorVariance);
    const float life = p.timeToLive;
    // Change per second, so that the end colour is reached just as life runs out: red going from
    // 0.8 to 0 over 0.5 seconds gives -1.6.
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);
    p.size = std::max(0.f, spread(c.startSize, c.startSizeVariance));
    // A negative finish size takes the start size after its variance was applied, so the rate is 0
    // and each particle keeps its own size.
    const float endSize = c.finishSize < 0.f ? p.size : std::max(0.f, spread(c.finishSize, c.finishSizeVariance));
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = spread(c.rotationStart, c.rotationStartVariance);
    p.deltaRotation = (spread(c.rotationEnd, c.rotationEndVariance) - p.rotation) / life;
}

void ParticleSystem::update(float dt)
{
    if (active_) {
        const float rate = config_.emissionRate();
        if (rate > 0.f) {
            // Time is banked and spent in whole births. At 300 a second the interval is about
            // 0.0033, so a frame of 0.016 seconds yields 4 births and carries about 0.0027 over to
            // the next frame.
            emitCounter_ += dt;
            const float interval = 1.f / rate;
            while (alive_ < pool_.size() && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
            // A full pool does not bank births for later.
            emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // Tested after the births, so a duration of 0 still emits during one update. Stopping ends
        // only the births; living particles play out below.
        if (config_.duration >= 0.f && elapsed_ >= config_.duration) active_ = false;
    }
    size_t i = 0;
    while (i < alive_) {
        Particle& p = pool_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last living particle fills the gap, which keeps the living ones packed at the
            // front. The index stays put because the moved particle has not been updated yet this
            // frame.
            p = pool_[--alive_];
            continue;
        }
        const float length = std::hypot(p.position.x, p.position.y);
        // A particle exactly on the emitter has no outward direction; the zero vector avoids
        // dividing by zero and leaves gravity alone to act.
        const Vec2 radial = length > 0.f ? Vec2(p.position.x / length, p.position.y / length) : Vec2();
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity is updated first and the move uses the new value, so the two lines are not
        // interchangeable.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Waits until the last particle has died, so a finished effect is not cut short. A system
    // without a parent has nothing to be removed from.
    if (!active_ && alive_ == 0 && autoRemove_ && getParent()) {
        // Stay alive until the frame ends: this call is still inside the scheduler.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world)
{
    if (alive_ == 0 || getOpacity() == 0) return;
    const Rect whole(0.f, 0.f, static_cast<float>(texture_->pixelWidth()), static_cast<float>(texture_->pixelHeight()));
    const BlendMode blend = config_.additive ? BlendMode::Additive : BlendMode::Alpha;
    const float opacity = getOpacity() / 255.f;
    for (size_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        Vec2 at = p.position;
        // `world` already contains the node's present position, so the distance moved since birth
        // is taken off. Born with the node at (100, 50) and drawn with it at (130, 50), a particle
        // shifts by (-30, 0) and stays where it was in the parent's space.
        if (positionType_ == PositionType::Free) at += p.origin - getPosition();
        AffineTransform local = AffineTransform::translation(at.x, at.y);
        // Applied before the translation, and the quad is centred on the origin, so each particle
        // turns about its own middle.
        if (p.rotation != 0.f) local = local * AffineTransform::rotation(p.rotation);
        const float half = p.size / 2.f;
        // Node opacity scales the alpha alone; the colour channels go through unchanged.
        const Color4B tint(channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a * opacity));
        renderer.drawTexturedQuad(*texture_, whole, Rect(-half, -half, p.size, p.size), world * local, tint, blend);
    }
}

} // namespace eng

// ProgressBar: shows part of a sprite by a percentage (0…100). As a bar, the shown part
// is a rectangle that grows from the midpoint along the axes whose change rate is 1 (rate
// 0 keeps the axis whole); as a radial bar, a pie swept clockwise from twelve o'clock
// around the midpoint. Midpoint and rates are in the sprite's unit box (0…1, y up).
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class Sprite;

class ProgressBar : public Node {
public:
    enum class Type { Bar, Radial };

    /// An autoreleased bar of `sprite` (retained, drawn by the bar, not a child); null
    /// without a sprite. Starts as a radial bar at 0 %, midpoint (0.5, 0.5), rates (1, 1).
    static ProgressBar* create(Sprite* sprite);
    ProgressBar();
    /// Shows `sprite` (retained, replacing any earlier one); false without a sprite.
    /// Subclasses made with `new` set themselves up through it.
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return rate_; }
    /// Sets the shown share, clamped to 0…100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ~ProgressBar() override;

private:
    TexVertex corner(float u, float v) const;
    void buildBar();
    void buildRadial();

    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
    float percentage_ = 0.f;
    std::vector<TexVertex> vertices_; // rebuilt each draw, capacity kept
};

} // namespace eng

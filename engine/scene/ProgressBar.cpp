// Progress geometry in the sprite's unit box, mapped onto its texture rectangle.
#include "engine/scene/ProgressBar.h"

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Each draw rebuilds a triangle list in the unit box and submits it with the wrapped sprite's
// texture and blend mode, tinted by both nodes' colours. draw empties vertices_, then buildBar or
// buildRadial appends to it, passing each point through corner to get a position and its texture
// coordinate. The content size is taken from the sprite in initWithSprite, while its texture
// rectangle is read on every draw.
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Clockwise angle from straight up of the direction (dx, dy), in [0, 2π).
float clockwiseAngle(float dx, float dy)
{
    // Passing dx before dy puts zero at straight up and makes angles grow clockwise: (1, 0) gives
    // π/2, and (-1, 0) gives -π/2, which becomes 3π/2.
    float angle = std::atan2(dx, dy);
    return angle < 0.f ? angle + kTwoPi : angle;
}

} // namespace

ProgressBar* ProgressBar::create(Sprite* sprite)
{
    ProgressBar* bar = autoreleased(new ProgressBar());
    return bar->initWithSprite(sprite) ? bar : nullptr;
}

ProgressBar::ProgressBar() = default;

bool ProgressBar::initWithSprite(Sprite* sprite)
{
    if (!sprite) return false;
    assignRetained(sprite_, sprite);
    setContentSize(sprite->getContentSize());
    return true;
}

ProgressBar::~ProgressBar()
{
    if (sprite_) sprite_->release();
}

void ProgressBar::setMidpoint(const Vec2& midpoint)
{
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

void ProgressBar::setBarChangeRate(const Vec2& rate)
{
    rate_ = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
}

void ProgressBar::setPercentage(float percent)
{
    // NaN would pass through clamp unchanged, so non-finite input becomes 0; that includes
    // +infinity, which does not count as 100.
    percentage_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

TexVertex ProgressBar::corner(float u, float v) const
{
    const Size& size = getContentSize();
    const Rect& rect = sprite_->getTextureRect();
    Vec2 uv;
    if (sprite_->isTextureRectRotated()) {
        // A rotated picture has its u axis running down the texture and its v axis running across.
        // The rectangle keeps its upright size, so 10 × 20 covers 20 across and 10 down.
        uv = Vec2(rect.minX() + v * rect.size.height, rect.minY() + u * rect.size.width);
    } else {
        // v points up but texture rows run down, hence 1 - v.
        uv = Vec2(rect.minX() + u * rect.size.width, rect.minY() + (1.f - v) * rect.size.height);
    }
    return TexVertex{Vec2(u * size.width, v * size.height), uv};
}

void ProgressBar::buildBar()
{
    const float p = percentage_ / 100.f;
    // Rate 1 makes the share equal p and rate 0 makes it 1. At 25 % with rate 0.5 it is 1 - 0.5 +
    // 0.125 = 0.625.
    const float shareX = 1.f - rate_.x + rate_.x * p;
    const float shareY = 1.f - rate_.y + rate_.y * p;
    // The midpoint divides the hidden part between the two sides: midpoint 0.5 and share 0.25 show
    // 0.375 to 0.625, while midpoint 0 grows from the left edge.
    const float u0 = midpoint_.x * (1.f - shareX), u1 = u0 + shareX;
    const float v0 = midpoint_.y * (1.f - shareY), v1 = v0 + shareY;
    if (u1 <= u0 || v1 <= v0) return;
    const TexVertex a = corner(u0, v0), b = corner(u1, v0), c = corner(u1, v1), d = corner(u0, v1);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void ProgressBar::buildRadial()
{
    const float sweep = percentage_ / 100.f * kTwoPi;
    if (sweep <= 0.f) return;
    const Vec2 m = midpoint_;
    // The point where the ray at `angle` from the midpoint leaves the unit box.
    auto boundary = [&m](float angle) {
        const float dx = std::sin(angle), dy = std::cos(angle);
        // The nearest edge the ray faces wins. The 1e-6 limits avoid dividing by almost zero, and
        // a unit direction always has one component above them, so this start value gets replaced.
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1.f - m.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -m.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1.f - m.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -m.y / dy);
        return Vec2(m.x + dx * t, m.y + dy * t);
    };
    std::array<std::pair<float, Vec2>, 4> corners = {{
        {clockwiseAngle(1.f - m.x, 1.f - m.y), Vec2(1.f, 1.f)},
        {clockwiseAngle(1.f - m.x, -m.y), Vec2(1.f, 0.f)},
        {clockwiseAngle(-m.x, -m.y), Vec2(0.f, 0.f)},
        {clockwiseAngle(-m.x, 1.f - m.y), Vec2(0.f, 1.f)},
    }};
    // The order depends on the midpoint: at x = 0 the top left corner has angle 0 and comes first,
    // though it is last for a centred midpoint.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const TexVertex center = corner(m.x, m.y);
    Vec2 previous = boundary(0.f);
    auto addWedge = [&](const Vec2& next) {
        vertices_.insert(vertices_.end(), {center, corner(previous.x, previous.y), corner(next.x, next.y)});
        previous = next;
    };
    for (const auto& [angle, point] : corners) {
        // Corners inside the sweep keep the outline on the box edge. Centred at 50 %, the corners
        // at π/4 and 3π/4 qualify, giving three wedges with the closing one.
        if (angle > 0.f && angle < sweep) addWedge(point);
    }
    // A full sweep closes on exactly the starting point, which rounding in sin(2π) could miss.
    addWedge(sweep >= kTwoPi ? boundary(0.f) : boundary(sweep));
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!sprite_) return;
    Texture* texture = sprite_->getTexture();
    if (!texture || getOpacity() == 0 || percentage_ <= 0.f) return;
    vertices_.clear();
    if (type_ == Type::Bar) {
        buildBar();
    } else {
        buildRadial();
    }
    const Color3B& own = getColor();
    const Color3B& tint = sprite_->getColor();
    const Color4B color(static_cast<uint8_t>(own.r * tint.r / 255), static_cast<uint8_t>(own.g * tint.g / 255),
                        static_cast<uint8_t>(own.b * tint.b / 255),
                        static_cast<uint8_t>(getOpacity() * sprite_->getOpacity() / 255));
    renderer.drawTexturedTriangles(*texture, vertices_.data(), vertices_.size(), world, color,
                                   sprite_->getBlendMode());
}

} // namespace eng

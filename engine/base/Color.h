// Colour value types: 8-bit RGB (node tint), 8-bit RGBA and float RGBA (renderer input).
// Depends on nothing.
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Color3B carries no alpha, so the caller has to give one: Color3B::black() with 128 becomes
    // {0, 0, 0, 128}.
    constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    // 1 corresponds to 255 in the 8-bit types; nothing clamps, so values outside 0..1 are kept as
    // given.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    /// Channel-wise conversion from 0..255 to 0..1.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // Compares the floats exactly: a channel converted from 128 is 128 / 255, about 0.50196, and
    // does not equal 0.5.
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace eng

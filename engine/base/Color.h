/*
 * Plain colour values, with byte channels for storage and float channels that convert down to
 * bytes. Each type defaults to white, opaque where it has alpha, and compares channel by channel.
 */
#pragma once

#include <cstdint>

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    /* Only declared here, because the type is still incomplete inside its own body and cannot be
       constructed yet. */
    static const Color3B kWhite, kBlack, kRed, kGreen, kBlue, kYellow, kGray;
};

/* Being inline, these definitions can sit in a header that many source files include without
   clashing at link time. */
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};
inline constexpr Color3B Color3B::kRed{255, 0, 0};
inline constexpr Color3B Color3B::kGreen{0, 255, 0};
inline constexpr Color3B Color3B::kBlue{0, 0, 255};
inline constexpr Color3B Color3B::kYellow{255, 255, 0};
inline constexpr Color3B Color3B::kGray{166, 166, 166};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

/* Channels are meant to run from 0 to 1, but values outside that are kept until the conversion
   clamps them. */
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    /* The comparison is exact, so colours that differ only by a rounding error are unequal. */
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    Color4B toColor4B() const {
        /* Adding 0.5 before the cast rounds to nearest: 0.5 gives 128 and 1 gives 255. Without the
           clamp, 1.2 would give 306.5, which does not fit a byte. */
        auto c = [](float v) { return static_cast<std::uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
        return {c(r), c(g), c(b), c(a)};
    }
};

#pragma once
// CIELAB colours of 8-bit sRGB values (D65 white), the space in which picture
// colours are matched to the game palette: equal distances there look about
// equally different.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace hq {

struct Lab {
    float lightness = 0; // L*, 0 (black) .. 100 (white)
    float a = 0;         // green (negative) .. red (positive)
    float b = 0;         // blue (negative) .. yellow (positive)
};

// Red, green and blue in linear light (sRGB's transfer function undone), each
// 0..1: the space in which colours side by side mix as the eye sees them from afar.
struct LinearRgb {
    float red = 0;
    float green = 0;
    float blue = 0;
};

// The CIELAB colour of an sRGB colour given as 0xRRGGBB.
Lab labFromRgb(std::uint32_t rgb);

// The linear light of an sRGB colour given as 0xRRGGBB.
LinearRgb linearFromRgb(std::uint32_t rgb);

namespace detail {
// CIELAB's companding curve at steps of 1/labCurveSteps over 0..1, the range of
// the relative values of colours within the sRGB cube; between steps the curve
// is nearly straight (its bend is greatest where it starts to be a cube root,
// and there a straight line between steps is off by less than 1e-5).
inline constexpr int labCurveSteps = 4096;
extern const std::array<float, labCurveSteps + 2> labCurveTable;

inline float tabledLabCurve(float t) {
    const float at = std::clamp(t, 0.0f, 1.0f) * labCurveSteps;
    const int step = static_cast<int>(at);
    const float within = at - static_cast<float>(step);
    return labCurveTable[static_cast<std::size_t>(step)] +
           (labCurveTable[static_cast<std::size_t>(step) + 1] -
            labCurveTable[static_cast<std::size_t>(step)]) *
               within;
}
} // namespace detail

// The CIELAB colour of a colour in linear light, each component taken within
// 0..1, by a table of CIELAB's curve: quicker than labFromRgb and within about
// 0.01 units of the exact value. For use once main has begun.
inline Lab labFromLinear(const LinearRgb& colour) {
    const float r = std::clamp(colour.red, 0.0f, 1.0f);
    const float g = std::clamp(colour.green, 0.0f, 1.0f);
    const float b = std::clamp(colour.blue, 0.0f, 1.0f);
    // As labFromRgb, in single precision.
    const float fx = detail::tabledLabCurve((0.4124564f * r + 0.3575761f * g + 0.1804375f * b) *
                                            (1.0f / 0.95047f));
    const float fy = detail::tabledLabCurve(0.2126729f * r + 0.7151522f * g + 0.0721750f * b);
    const float fz = detail::tabledLabCurve((0.0193339f * r + 0.1191920f * g + 0.9503041f * b) *
                                            (1.0f / 1.08883f));
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

// The same for red, green and blue in 0..255.
inline Lab labFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return labFromRgb(static_cast<std::uint32_t>(red) << 16 |
                      static_cast<std::uint32_t>(green) << 8 | blue);
}

// Squared CIE76 colour difference; cheaper to compare than the distance itself.
inline float squaredDeltaE(const Lab& p, const Lab& q) {
    const float dl = p.lightness - q.lightness;
    const float da = p.a - q.a;
    const float db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// The CIE76 colour difference (Euclidean distance in CIELAB).
inline float deltaE76(const Lab& p, const Lab& q) {
    return std::sqrt(squaredDeltaE(p, q));
}

} // namespace hq

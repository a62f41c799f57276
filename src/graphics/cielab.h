#pragma once
// CIELAB colours of 8-bit sRGB values (D65 white), the space in which picture
// colours are matched to the game palette: equal distances there look about
// equally different.
#include <cmath>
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

// The CIELAB colour of a colour in linear light, each component taken within
// 0..1, by a table of CIELAB's curve: quicker than labFromRgb and within about
// 0.01 units of the exact value.
Lab labFromLinear(const LinearRgb& colour);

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

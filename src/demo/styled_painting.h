#pragma once
// Shared by the painters of the picture styles beyond the demo's own: they
// paint in full colour where each pixel knows its hex's terrain, the river's
// band and how far the nearest road runs, and bring the result into the game
// palette at the end.
#include "demo/painting.h"
#include "demo/value_noise.h"
#include "graphics/palette_remap.h"

#include <cstdint>
#include <vector>

namespace hq::demo {

struct Rgb {
    float red = 0;
    float green = 0;
    float blue = 0;
};

constexpr Rgb rgb(std::uint32_t value) {
    return {static_cast<float>((value >> 16) & 0xff), static_cast<float>((value >> 8) & 0xff),
            static_cast<float>(value & 0xff)};
}

Rgb mix(Rgb a, Rgb b, float t);       // a at 0, b at 1
Rgb scaled(Rgb colour, float factor); // lighter above 1, darker below

// The scenario's layout, pixel by pixel.
class StyledLayout {
  public:
    explicit StyledLayout(const DemoScenario& scenario);

    const Painter& map() const { return painter_; }
    // Distance to the nearest road's centre line in quarter pixels, at most 255.
    int roadDistance(int x, int y) const {
        return roadDistance_[static_cast<std::size_t>(y) * fullPictureSide +
                             static_cast<std::size_t>(x)];
    }
    // The terrain a pixel shows: sea by the land level, else its hex's terrain.
    std::int16_t terrainAt(int x, int y) const;

  private:
    Canvas scratch_;
    Painter painter_;
    std::vector<std::uint8_t> roadDistance_;
};

// A full-colour picture being painted, 1920 x 1920.
class ColourPicture {
  public:
    ColourPicture();
    Rgb& at(int x, int y) {
        return pixels_[static_cast<std::size_t>(y) * fullPictureSide + static_cast<std::size_t>(x)];
    }
    void put(int x, int y, Rgb colour) {
        if (Painter::inside(x, y)) at(x, y) = colour;
    }
    // Box blur of the given radius, across and down.
    void blur(int radius);
    // In the game palette: each pixel the nearest colour, or dithered.
    Canvas inGamePalette(bool dither) const;

  private:
    std::vector<Rgb> pixels_;
};

// Calls visit(x, y, cellX, cellY) for one point at a place of its own in every
// square of `cell` pixels, row by row.
template <class Visit> void forEachScattered(int cell, std::uint32_t seed, Visit visit) {
    for (int cellY = -1; cellY <= fullPictureSide / cell + 1; ++cellY)
        for (int cellX = -1; cellX <= fullPictureSide / cell + 1; ++cellX)
            visit(cellX * cell + hashBelow(cellX, cellY, seed, cell),
                  cellY * cell + hashBelow(cellX, cellY, seed + 1, cell), cellX, cellY);
}

Canvas paintFlatPrint(const DemoScenario& scenario);
Canvas paintSoftColours(const DemoScenario& scenario);
Canvas paintMutedHatching(const DemoScenario& scenario);

} // namespace hq::demo

#pragma once
// Shared by the passes that draw the demo picture.
#include "demo/demo_scenario.h"
#include "demo/terrain_styles.h"
#include "graphics/canvas.h"

#include <cstdint>
#include <vector>

namespace hq::demo {

// Positions along lines are kept in sixteenths of a pixel; pixel (x, y) is the
// point (16 x, 16 y), so a line through a hex's centre pixel covers it exactly.
inline constexpr int subpixel = 16;

struct FinePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

FinePoint finePoint(PixelPoint point);

// Squared distance, in square sixteenths, from pixel (x, y) to the segment a-b.
std::int64_t squaredDistanceToSegment(int x, int y, FinePoint a, FinePoint b);

class Painter {
  public:
    Painter(const DemoScenario& scenario, Canvas& canvas);

    const DemoScenario& scenario() const { return scenario_; }
    static bool inside(int x, int y) {
        return x >= 0 && y >= 0 && x < fullPictureSide && y < fullPictureSide;
    }
    void put(int x, int y, std::uint8_t index) {
        if (inside(x, y)) canvas_.line(y)[x] = index;
    }

    // The terrain of the hex a pixel belongs to: the hex of the nearest centre,
    // with the borders roughened a few pixels so patches do not look cut out.
    std::int16_t ownerTerrain(int x, int y) const { return ownerTerrains_[at(x, y)]; }
    // landLevel of the pixel (terrain_fields.h).
    int level(int x, int y) const { return levels_[at(x, y)]; }
    bool isLand(int x, int y) const { return level(x, y) >= 0; }

    // The river's band, filled by paintRiver: the course hex a pixel's water
    // belongs to (-1 off the river) and whether it is bank rather than water.
    struct RiverPixel {
        std::int16_t courseIndex = -1;
        bool bank = false;
    };
    RiverPixel& river(int x, int y) { return river_[at(x, y)]; }
    const RiverPixel& river(int x, int y) const { return river_[at(x, y)]; }
    // True when (x, y) lies in the picture on the river's water or bank.
    bool onRiver(int x, int y) const { return inside(x, y) && river(x, y).courseIndex >= 0; }

  private:
    static std::size_t at(int x, int y) {
        return static_cast<std::size_t>(y) * fullPictureSide + static_cast<std::size_t>(x);
    }

    const DemoScenario& scenario_;
    Canvas& canvas_;
    std::vector<std::int16_t> ownerTerrains_;
    std::vector<std::int16_t> levels_;
    std::vector<RiverPixel> river_;
};

// A shade from a style's list for a pixel: low-frequency patches plus a little
// grain, so flat ground looks like a printed map rather than a flat hex.
std::uint8_t textured(const PaletteIndices& shades, int x, int y, std::uint32_t seed);

// The passes, in drawing order.
void paintGround(Painter& painter);
void paintTerrainFeatures(Painter& painter);
void paintRiver(Painter& painter);
void paintTowns(Painter& painter);
void paintRoads(Painter& painter);

} // namespace hq::demo

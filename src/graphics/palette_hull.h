#pragma once
// The colours a palette can mix. Dots of its colours side by side, seen from
// afar, add up as light does, so every mixture lies in the convex hull of the
// palette's colours in linear light. A colour outside can only be approached:
// dithering towards it piles up error that no choice of colours pays back.
#include "graphics/cielab.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace hq {

class PaletteHull {
  public:
    // The hull of the colours given; none when they span no solid (fewer than
    // four distinct colours, or all in one plane).
    explicit PaletteHull(std::span<const LinearRgb> colours);

    // Whether the colours span a solid.
    bool isSolid() const { return !faces_.empty(); }

    // Whether the colour lies in the hull (no colour does without a solid).
    bool contains(const LinearRgb& colour) { return room(colour) >= 0; }

    // How far at least a colour lies from the hull's surface when it lies in
    // the hull: any colour nearer to it than that lies in the hull too (0
    // where that is not known, near the surface); -1 when it lies outside.
    float room(const LinearRgb& colour);

    // Where a way ends that runs from a mixture as far towards a colour as the
    // hull reaches.
    struct Reach {
        LinearRgb colour;
        int face = -1; // the face it leaves the hull through; -1 when it stays inside
    };
    // How far the straight way from `from`, a mixture, towards `colour` stays
    // mixable: the colour itself when it lies in the hull, else where the way
    // leaves the hull; `from` itself without a solid. The colour is first taken
    // within 0..1 in each component.
    Reach reachToward(const LinearRgb& from, const LinearRgb& colour) {
        if (!isSolid()) return {from, -1};
        const LinearRgb end = {std::clamp(colour.red, 0.0f, 1.0f),
                               std::clamp(colour.green, 0.0f, 1.0f),
                               std::clamp(colour.blue, 0.0f, 1.0f)};
        // Most colours lie in a cell deep inside, which no face comes near.
        const Cell& cell = cellOf(end);
        return cell.known && cell.count == 0 ? Reach{end, -1} : reachOut(from, end);
    }

    // Whether the colour lies beyond the plane of the face (a face
    // reachToward gave).
    bool isBeyond(int face, const LinearRgb& colour) const {
        return planes_[static_cast<std::size_t>(face)].beyond(colour) > 0;
    }

    // contains, room and reachToward learn from what they are asked
    // (which faces matter where), so one object serves one thread; a copy
    // serves another.

  private:
    using Point = std::array<double, 3>;
    struct Face {
        std::array<int, 3> corners; // anticlockwise seen from outside
        Point normal;               // of length 1, outwards
        double offset = 0;          // a point p lies outside when normal . p > offset
    };
    // A face's plane, as the questions read it.
    struct Plane {
        float x = 0, y = 0, z = 0; // the normal
        float offset = 0;
        float beyond(const LinearRgb& c) const {
            return x * c.red + y * c.green + z * c.blue - offset;
        }
    };
    // Linear light is divided into cells of 1/cellsAlong a side; a colour in a
    // cell can only lie outside the faces listed for the cell, which are found
    // when a colour in it is first asked for. Deep inside the hull the list is
    // empty.
    static constexpr int cellsAlong = 32;
    struct Cell {
        std::uint32_t first = 0;
        std::uint16_t count = 0;
        bool known = false;
        float clearance = 0; // the least distance from any colour of the cell to a face's plane
    };
    Cell& cellOf(const LinearRgb& colour) {
        const auto along = [](float value) {
            return std::min(static_cast<int>(value * cellsAlong), cellsAlong - 1);
        };
        return cells_[(static_cast<std::size_t>(along(colour.red)) * cellsAlong +
                       static_cast<std::size_t>(along(colour.green))) *
                          cellsAlong +
                      static_cast<std::size_t>(along(colour.blue))];
    }
    // The cell of this colour (each component within 0..1), worked out: the
    // faces some colour of the cell lies outside of, in cellFaces_.
    const Cell& knownCell(const LinearRgb& colour);
    Reach reachOut(const LinearRgb& from, const LinearRgb& end);
    void addFace(int a, int b, int c);

    std::vector<Point> points_;
    std::vector<Face> faces_;
    std::vector<Plane> planes_; // one per face
    std::vector<Cell> cells_;
    std::vector<std::uint16_t> cellFaces_; // the lists of all cells, one after the other
};

} // namespace hq

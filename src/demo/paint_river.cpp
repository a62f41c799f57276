// The third pass: the river, a smooth band through the centres of its hexes,
// widening from a thin stream at the source to the mouth.
#include "demo/painting.h"
#include "demo/value_noise.h"

#include <algorithm>

namespace hq::demo {

namespace {

constexpr std::uint32_t meanderSeed = 211;
constexpr std::uint32_t waterSeed = 223;
// Each span between control points becomes this many straight pieces, so the curve is drawn as a
// polyline.
constexpr int stepsPerPiece = 12;
constexpr int sourceHalfWidth = 24; // sixteenths of a pixel: 1.5 pixels
constexpr int mouthHalfWidth = 80;  // 5 pixels
// Half width from which a one-pixel bank ring is drawn; at 2.25 pixels or less the river is all
// water.
constexpr int bankedHalfWidth = 36; // narrower water has no bank line
constexpr int meanderPixels = 7;

struct ControlPoint {
    FinePoint at;
    int courseIndex; // the hex the stretch after this point lies in
};

// Centres of the course hexes and, between two of them, a point on their
// shared side pushed along it a little, so the river winds.
std::vector<ControlPoint> controlPoints(const std::vector<HexPosition>& course) {
    // A course of n hexes gives 2n - 1 points alternating centre and midpoint; an empty course
    // gives none and a single hex one.
    std::vector<ControlPoint> points;
    for (std::size_t i = 0; i < course.size(); ++i) {
        const FinePoint centre = finePoint(hexCentrePixel(course[i]));
        points.push_back({centre, static_cast<int>(i)});
        if (i + 1 == course.size()) break;
        const FinePoint next = finePoint(hexCentrePixel(course[i + 1]));
        const std::int64_t dx = next.x - centre.x;
        const std::int64_t dy = next.y - centre.y;
        // The hash is keyed on the hex, so the push is -7..7 pixels and a course always bends the
        // same way. Dividing (-dy, dx) by the step's length of about 50 pixels leaves about one
        // pixel of fine units per unit of push, so push 7 moves the midpoint about 7 pixels.
        const int push =
            hashBelow(course[i].column, course[i].row, meanderSeed, 2 * meanderPixels + 1) -
            meanderPixels;
        // Perpendicular to the step, whose length is about 50 pixels.
        const FinePoint middle{(centre.x + next.x) / 2 - dy * push / 50,
                               (centre.y + next.y) / 2 + dx * push / 50};
        points.push_back({middle, static_cast<int>(i + 1)});
    }
    return points;
}

// Catmull-Rom spline through p1 and p2 at t = step / stepsPerPiece.
FinePoint spline(FinePoint p0, FinePoint p1, FinePoint p2, FinePoint p3, int step) {
    // The usual Catmull-Rom terms, which halve and use powers of t, are multiplied through by 2n³
    // so the arithmetic stays in integers. Step 0 gives p1 and step 12 gives exactly p2 (the sum
    // reduces to 2·p2·n³), so spans join; division truncates, so inner points can sit a fine unit
    // off.
    const std::int64_t n = stepsPerPiece;
    const std::int64_t t = step;
    auto blend = [&](std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        const std::int64_t sum = 2 * b * n * n * n + (c - a) * t * n * n +
                                 (2 * a - 5 * b + 4 * c - d) * t * t * n +
                                 (3 * b - a - 3 * c + d) * t * t * t;
        return sum / (2 * n * n * n);
    };
    return {blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)};
}

// One straight piece of the polyline, with the course hex whose colours it takes and its half
// width in fine units.
struct RiverPiece {
    FinePoint from;
    FinePoint to;
    int courseIndex;
    int halfWidth;
};

std::vector<RiverPiece> riverPieces(const std::vector<HexPosition>& course) {
    const std::vector<ControlPoint> points = controlPoints(course);
    std::vector<RiverPiece> pieces;
    // A course of one hex or none yields fewer than two points, so no river is drawn.
    if (points.size() < 2) return pieces;
    const auto pointAt = [&](std::ptrdiff_t i) {
        // Mirrored beyond both ends, so the spline runs straight out of them.
        const auto last = static_cast<std::ptrdiff_t>(points.size()) - 1;
        if (i < 0)
            return FinePoint{2 * points[0].at.x - points[1].at.x,
                             2 * points[0].at.y - points[1].at.y};
        if (i > last)
            return FinePoint{2 * points[last].at.x - points[last - 1].at.x,
                             2 * points[last].at.y - points[last - 1].at.y};
        return points[static_cast<std::size_t>(i)].at;
    };
    const int lastPiece = static_cast<int>(points.size()) - 2;
    for (int i = 0; i <= lastPiece; ++i) {
        // Half width grows linearly span by span: three hexes give five points and lastPiece 3, so
        // spans get 24, 42, 61 and 80 fine units.
        const int halfWidth =
            sourceHalfWidth + (mouthHalfWidth - sourceHalfWidth) * i / std::max(1, lastPiece);
        FinePoint previous = pointAt(i);
        for (int step = 1; step <= stepsPerPiece; ++step) {
            const FinePoint next =
                spline(pointAt(i - 1), pointAt(i), pointAt(i + 1), pointAt(i + 2), step);
            // Every piece of a span takes the course index of the span's starting point, so
            // centre-to-midpoint belongs to that hex and midpoint-to-centre to the next.
            pieces.push_back(
                {previous, next, points[static_cast<std::size_t>(i)].courseIndex, halfWidth});
            previous = next;
        }
    }
    return pieces;
}

} // namespace

// Works in two passes: each pixel within a piece's half width is first claimed by the piece
// nearest to it, recording hex and bank, and only then are claimed land pixels painted, so
// overlapping pieces at bends do not fight over a pixel's colour.
void paintRiver(Painter& painter) {
    const std::vector<HexPosition>& course = painter.scenario().riverCourse;
    // Squared fine distance to each pixel's closest piece so far; 0xFFFF lies above any claim,
    // since claims stay below mouthHalfWidth² = 6400.
    std::vector<std::uint16_t> nearest(static_cast<std::size_t>(fullPictureSide) * fullPictureSide,
                                       0xFFFF);
    // Pixels claimed at least once, repeated when a later piece wins; the second pass just paints
    // them again.
    std::vector<std::pair<int, int>> touched;
    for (const RiverPiece& piece : riverPieces(course)) {
        // The piece's bounding box, grown by its half width plus a pixel and converted to pixel
        // columns and rows.
        const std::int64_t reach = piece.halfWidth + subpixel;
        const int left = static_cast<int>((std::min(piece.from.x, piece.to.x) - reach) / subpixel);
        const int right = static_cast<int>((std::max(piece.from.x, piece.to.x) + reach) / subpixel);
        const int top = static_cast<int>((std::min(piece.from.y, piece.to.y) - reach) / subpixel);
        const int bottom =
            static_cast<int>((std::max(piece.from.y, piece.to.y) + reach) / subpixel);
        const std::int64_t inside = std::int64_t{piece.halfWidth} * piece.halfWidth;
        // Pixels more than one pixel inside the edge are water; the ring between this and the half
        // width is bank.
        const std::int64_t water =
            std::int64_t{piece.halfWidth - subpixel} * (piece.halfWidth - subpixel);
        for (int y = std::max(0, top); y <= std::min(fullPictureSide - 1, bottom); ++y) {
            for (int x = std::max(0, left); x <= std::min(fullPictureSide - 1, right); ++x) {
                const std::int64_t d2 = squaredDistanceToSegment(x, y, piece.from, piece.to);
                std::uint16_t& best = nearest[static_cast<std::size_t>(y) * fullPictureSide + x];
                // Strict comparisons: a tie keeps the earlier piece, and a pixel exactly on the
                // edge stays unclaimed.
                if (d2 >= inside || d2 >= best) continue;
                best = static_cast<std::uint16_t>(d2);
                Painter::RiverPixel& pixel = painter.river(x, y);
                pixel.courseIndex = static_cast<std::int16_t>(piece.courseIndex);
                pixel.bank = piece.halfWidth >= bankedHalfWidth && d2 > water;
                touched.emplace_back(x, y);
            }
        }
    }
    // Claimed pixels over the sea keep the sea's colours; only land pixels get river paint.
    for (const auto& [x, y] : touched) {
        if (!painter.isLand(x, y)) continue;
        const Painter::RiverPixel& pixel = painter.river(x, y);
        const HexPosition hex = course[static_cast<std::size_t>(pixel.courseIndex)];
        const std::int16_t type = painter.scenario().document.hex(hex.column, hex.row).terrain;
        // A stream hex gets stream colours; every other hex on the course, whatever its terrain,
        // is painted as river.
        const TerrainStyle& style =
            terrainStyle(type == terrain::stream ? terrain::stream : terrain::river);
        painter.put(x, y,
                    pixel.bank ? style.outline.front() : textured(style.ground, x, y, waterSeed));
    }
}

} // namespace hq::demo

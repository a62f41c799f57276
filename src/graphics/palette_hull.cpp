#include "graphics/palette_hull.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace hq {

namespace {

using Point = std::array<double, 3>;

// Distances below this, in linear light (0..1), count as none: far below what
// one step of an 8-bit value changes, far above rounding.
constexpr double tolerance = 1e-9;

Point minus(const Point& p, const Point& q) {
    return {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
}
Point times(const Point& p, double s) {
    return {p[0] * s, p[1] * s, p[2] * s};
}
double dot(const Point& p, const Point& q) {
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}
Point cross(const Point& p, const Point& q) {
    return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}
double length(const Point& p) {
    return std::sqrt(dot(p, p));
}

// The index of the point farthest by `distance`, and how far it is.
template <typename Distance>
std::pair<int, double> farthest(const std::vector<Point>& points, Distance distance) {
    std::pair<int, double> best{0, -1};
    for (std::size_t i = 0; i < points.size(); ++i)
        if (const double d = distance(points[i]); d > best.second) best = {static_cast<int>(i), d};
    return best;
}

Point pointOf(const LinearRgb& colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace

// Built one point at a time: a point outside the hull so far sees some of its
// faces; those go, and each edge between a face it sees and one it does not
// (its horizon) makes a new face with the point.
PaletteHull::PaletteHull(std::span<const LinearRgb> colours)
    : cells_(static_cast<std::size_t>(cellsAlong) * cellsAlong * cellsAlong) {
    std::set<Point> distinct;
    for (const LinearRgb& colour : colours)
        distinct.insert(pointOf(colour));
    points_.assign(distinct.begin(), distinct.end());
    if (points_.size() < 4) return;

    // A first solid of four points as far apart as can be found.
    const Point first = points_[0];
    const auto [second, spread] =
        farthest(points_, [&](const Point& p) { return length(minus(p, first)); });
    if (spread <= tolerance) return;
    const Point along = times(minus(points_[second], first), 1.0 / spread);
    const auto [third, width] = farthest(points_, [&](const Point& p) {
        const Point offset = minus(p, first);
        return length(minus(offset, times(along, dot(offset, along))));
    });
    if (width <= tolerance) return;
    Point across = cross(along, minus(points_[third], first));
    across = times(across, 1.0 / length(across));
    const auto [fourth, height] =
        farthest(points_, [&](const Point& p) { return std::abs(dot(minus(p, first), across)); });
    if (height <= tolerance) return;

    const int corners[4] = {0, second, third, fourth};
    // Each face of the first solid turned so that the corner it lacks lies behind it.
    for (int left = 0; left < 4; ++left) {
        int face[3];
        for (int i = 0, k = 0; i < 4; ++i)
            if (i != left) face[k++] = corners[i];
        addFace(face[0], face[1], face[2]);
        if (const Face& made = faces_.back();
            dot(made.normal, points_[corners[left]]) > made.offset) {
            faces_.pop_back();
            addFace(face[0], face[2], face[1]);
        }
    }

    for (int p = 0; p < static_cast<int>(points_.size()); ++p) {
        std::vector<Face> kept;
        std::set<std::pair<int, int>> seenEdges; // the directed edges of the faces p sees
        for (const Face& face : faces_) {
            if (dot(face.normal, points_[p]) - face.offset > tolerance) {
                for (int i = 0; i < 3; ++i)
                    seenEdges.insert({face.corners[i], face.corners[(i + 1) % 3]});
            } else {
                kept.push_back(face);
            }
        }
        if (seenEdges.empty()) continue; // inside
        faces_ = std::move(kept);
        for (const auto& [a, b] : seenEdges)
            if (!seenEdges.contains({b, a})) addFace(a, b, p);
    }
    for (const Face& face : faces_)
        planes_.push_back({static_cast<float>(face.normal[0]), static_cast<float>(face.normal[1]),
                           static_cast<float>(face.normal[2]), static_cast<float>(face.offset)});
}

void PaletteHull::addFace(int a, int b, int c) {
    const Point normal = cross(minus(points_[b], points_[a]), minus(points_[c], points_[a]));
    Face face{{a, b, c}, times(normal, 1.0 / length(normal)), 0};
    face.offset = dot(face.normal, points_[a]);
    faces_.push_back(face);
}

const PaletteHull::Cell& PaletteHull::knownCell(const LinearRgb& colour) {
    Cell& cell = cellOf(colour);
    if (cell.known) return cell;
    const auto along = [](float value) {
        return std::min(static_cast<int>(value * cellsAlong), cellsAlong - 1);
    };
    const int at[3] = {along(colour.red), along(colour.green), along(colour.blue)};
    cell = {static_cast<std::uint32_t>(cellFaces_.size()), 0, true, 0};
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t f = 0; f < faces_.size(); ++f) {
        // The farthest any colour of the cell lies out along the face's normal.
        double outmost = -faces_[f].offset;
        for (int axis = 0; axis < 3; ++axis) {
            const double low = static_cast<double>(at[axis]) / cellsAlong;
            const double high = static_cast<double>(at[axis] + 1) / cellsAlong;
            outmost += std::max(faces_[f].normal[axis] * low, faces_[f].normal[axis] * high);
        }
        nearest = std::min(nearest, -outmost);
        if (outmost > 0) {
            cellFaces_.push_back(static_cast<std::uint16_t>(f));
            ++cell.count;
        }
    }
    // Less a little for rounding: a colour so near is in the hull all the same.
    cell.clearance = static_cast<float>(std::max(0.0, nearest - 1e-6));
    return cell;
}

float PaletteHull::room(const LinearRgb& colour) {
    if (!isSolid()) return -1;
    const LinearRgb within = {std::clamp(colour.red, 0.0f, 1.0f),
                              std::clamp(colour.green, 0.0f, 1.0f),
                              std::clamp(colour.blue, 0.0f, 1.0f)};
    const Cell& cell = knownCell(within);
    const bool outside =
        std::any_of(cellFaces_.begin() + cell.first, cellFaces_.begin() + cell.first + cell.count,
                    [&](std::uint16_t f) { return planes_[f].beyond(colour) > 0; });
    return outside ? -1 : cell.clearance;
}

PaletteHull::Reach PaletteHull::reachOut(const LinearRgb& from, const LinearRgb& end) {
    // The way leaves the hull through the first face whose outside it enters;
    // only the faces the end lies outside of can be crossed.
    float share = 1;
    Reach reach{end, -1};
    const Cell& cell = knownCell(end);
    for (std::uint32_t i = cell.first; i < cell.first + cell.count; ++i) {
        const Plane& plane = planes_[cellFaces_[i]];
        const float beyond = plane.beyond(end);
        if (beyond <= 0) continue;
        const float before = std::max(0.0f, -plane.beyond(from));
        if (const float part = before / (before + beyond); part < share) {
            share = part;
            reach.face = cellFaces_[i];
        }
    }
    if (reach.face >= 0)
        reach.colour = {from.red + share * (end.red - from.red),
                        from.green + share * (end.green - from.green),
                        from.blue + share * (end.blue - from.blue)};
    return reach;
}

} // namespace hq

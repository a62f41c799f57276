/*
 * Measures every overlay hex, and every side between two neighbouring overlay hexes, of a
 * palette-indexed picture and turns them into feature vectors. A hex is described by the group
 * shares of its centre disc, its rim and its neighbours, plus scalars: mean colours, colour steps,
 * edge rates per direction and lightness spread. A side is described by strips along the middle of
 * the line joining the two centres. makeScaling then sets per-feature offsets and factors, scaled
 * copies are built, and linkSimilarHexes gives each hex weighted lattice neighbours and its most
 * similar hexes. The per-hex and per-side work runs in parallel, each task writing only its own
 * slot.
 */
#include "analysis/hex_features.h"

#include "common/parallel_work.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hq {

namespace {

// The centre region: pixels this close to the middle of the hexagon.
constexpr float centreRadius = 14.0f;
// Two neighbouring pixels this far apart in colour (CIE76) make an edge.
constexpr float edgeStep = 12.0f;

// Block weights of the distance between hexes: centre and rim colours count
// most, the scalars as one block, the surroundings a little.
constexpr float centreWeight = 1.0f;
constexpr float rimWeight = 0.8f;
constexpr float aroundWeight = 0.25f;
// Block weights act on squared distance, since makeScaling multiplies the block by their square
// root.
constexpr float hexScalarWeight = 0.6f;
constexpr float lineWeight = 1.0f;
constexpr float nearWeight = 0.8f;
constexpr float besideWeight = 0.6f;
constexpr float sideScalarWeight = 1.0f;

// Where a road joining two centres is looked for: the middle part of the line
// between them (near the centres other roads of the hex run close by), the
// line itself and strips beside it.
constexpr float lineStart = 0.25f;
constexpr float lineEnd = 0.75f;
// 11 slices from t = 0.25 to 0.75, 0.05 apart.
constexpr int lineSlices = 11;
constexpr int lineHalfWidth = 1;
// Offsets run from -8 to 8 across the line. |offset| ≤ 1 goes to the line strip (3 pixels a
// slice), 2 to 5 to near (8 pixels), and 6 to 8 to beside (6 pixels).
constexpr int besideNear = 6;
constexpr int besideFar = 8;

enum class Region : std::uint8_t { Outside, Centre, Rim };

// Which region of a hex each pixel of its box belongs to; the same for every
// hex, as every hex's box holds the same hexagon.
struct BoxRegions {
    std::array<Region, hexBoxWidth * hexBoxHeight> region{};
    BoxRegions() {
        const HexPosition reference{1, 0}; // its box lies at (0, 0)
        for (int y = 0; y < hexBoxHeight; ++y) {
            for (int x = 0; x < hexBoxWidth; ++x) {
                // Only pixels inside the hexagon get a region; the rest stay Outside.
                if (!hexagonHolds(reference, x, y)) continue;
                const float dx = static_cast<float>(x) - 30.5f;
                const float dy = static_cast<float>(y) - 24.5f;
                // A pixel within 14 pixels (squared 196) of the fixed point is in the centre
                // region.
                region[static_cast<std::size_t>(y * hexBoxWidth + x)] =
                    dx * dx + dy * dy <= centreRadius * centreRadius ? Region::Centre : Region::Rim;
            }
        }
    }
};

// The colour step between any two palette entries.
struct ColourSteps {
    // A 65536-entry table, so each pixel pair's colour step is a lookup.
    std::vector<float> step = std::vector<float>(256 * 256);
    explicit ColourSteps(const ColourGroups& groups) {
        for (std::size_t p = 0; p < 256; ++p)
            for (std::size_t q = 0; q < 256; ++q)
                step[p * 256 + q] = deltaE76(groups.lab[p], groups.lab[q]);
    }
    float operator()(std::uint8_t p, std::uint8_t q) const {
        return step[static_cast<std::size_t>(p) * 256 + q];
    }
};

const ColourSteps& colourSteps() {
    static const ColourSteps steps(paletteColourGroups());
    return steps;
}

struct RegionCounts {
    std::array<int, 256> histogram{};
    int pixels = 0;
    float stepSum = 0;
    int steps = 0;
    // Edges towards the next pixel across, down, down and across, down and back:
    // hatching and lines run one way, stipple and texture every way.
    std::array<int, 4> edges{};
    // pairs counts the neighbour pairs seen per direction; edges over pairs gives that direction's
    // edge rate.
    std::array<int, 4> pairs{};
};

using GroupShares = std::array<float, colourGroupCount>;

// Each pixel's weight is spread over groups by its entry's share row. Dividing by pixels gives
// fractions that sum to 1, and zero pixels gives all zeros.
GroupShares groupShares(const std::array<int, 256>& histogram, int pixels) {
    const ColourGroups& groups = paletteColourGroups();
    GroupShares shares{};
    if (pixels == 0) return shares;
    for (std::size_t index = 0; index < 256; ++index) {
        if (histogram[index] == 0) continue;
        const auto count = static_cast<float>(histogram[index]);
        for (std::size_t g = 0; g < shares.size(); ++g)
            shares[g] += count * groups.share[index][g];
    }
    for (float& share : shares)
        share /= static_cast<float>(pixels);
    return shares;
}

// The pixel-weighted mean CIELAB colour; zero pixels gives a default Lab.
Lab meanColour(const std::array<int, 256>& histogram, int pixels) {
    const ColourGroups& groups = paletteColourGroups();
    Lab mean;
    if (pixels == 0) return mean;
    for (std::size_t index = 0; index < 256; ++index) {
        const auto count = static_cast<float>(histogram[index]);
        mean.lightness += count * groups.lab[index].lightness;
        mean.a += count * groups.lab[index].a;
        mean.b += count * groups.lab[index].b;
    }
    const auto n = static_cast<float>(pixels);
    return {mean.lightness / n, mean.a / n, mean.b / n};
}

// Square roots of shares, so the squared Euclidean distance between two blocks is twice their
// squared Hellinger distance.
void putRoots(const GroupShares& shares, float* out) {
    for (std::size_t g = 0; g < shares.size(); ++g)
        out[g] = std::sqrt(shares[g]);
}

struct HexMeasure {
    HexFeatures features{};
    GroupShares whole{};
    int pixels = 0;
};

HexMeasure measureHex(const Canvas& canvas, int width, int height, HexPosition hex) {
    static const BoxRegions regions;
    const ColourSteps& steps = colourSteps();
    const ColourGroups& groups = paletteColourGroups();
    const HexBox box = hexBox(hex.column, hex.row);
    RegionCounts centre;
    RegionCounts rim;
    double lightnessSum = 0;
    double lightnessSquares = 0;
    // The box is clipped to the picture, so hexes at the edge measure fewer pixels.
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y) {
        const std::uint8_t* line = canvas.line(y);
        // below is null on the last row, so downward pairs are not counted there.
        const std::uint8_t* below = y + 1 < height ? canvas.line(y + 1) : nullptr;
        for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x) {
            const Region region =
                regions
                    .region[static_cast<std::size_t>((y - box.top) * hexBoxWidth + x - box.left)];
            if (region == Region::Outside) continue;
            // A pair is counted in the region of its first pixel, even when the second pixel lies
            // outside that region or outside the hexagon.
            RegionCounts& counts = region == Region::Centre ? centre : rim;
            const std::uint8_t pixel = line[x];
            ++counts.histogram[pixel];
            ++counts.pixels;
            const double lightness = groups.lab[pixel].lightness;
            lightnessSum += lightness;
            lightnessSquares += lightness * lightness;
            const std::array<const std::uint8_t*, 4> nextPixels{
                x + 1 < width ? line + x + 1 : nullptr, below ? below + x : nullptr,
                below && x + 1 < width ? below + x + 1 : nullptr,
                below && x > 0 ? below + x - 1 : nullptr};
            for (std::size_t direction = 0; direction < nextPixels.size(); ++direction) {
                if (!nextPixels[direction]) continue;
                const float step = steps(pixel, *nextPixels[direction]);
                counts.stepSum += step;
                ++counts.steps;
                ++counts.pairs[direction];
                counts.edges[direction] += step > edgeStep ? 1 : 0;
            }
        }
    }
    HexMeasure measure;
    measure.pixels = centre.pixels + rim.pixels;
    HexFeatures& features = measure.features;
    putRoots(groupShares(centre.histogram, centre.pixels), &features[hexfeature::centreGroups]);
    putRoots(groupShares(rim.histogram, rim.pixels), &features[hexfeature::rimGroups]);
    std::array<int, 256> whole{};
    for (std::size_t index = 0; index < 256; ++index)
        whole[index] = centre.histogram[index] + rim.histogram[index];
    measure.whole = groupShares(whole, measure.pixels);
    // The scalars are written in this order: the centre then the rim mean L, a, b; then per region
    // the mean step and four edge rates; then the lightness spread.
    float* scalar = &features[hexfeature::scalars];
    for (const RegionCounts* counts : {&centre, &rim}) {
        const Lab mean = meanColour(counts->histogram, counts->pixels);
        *scalar++ = mean.lightness;
        *scalar++ = mean.a;
        *scalar++ = mean.b;
    }
    for (const RegionCounts* counts : {&centre, &rim}) {
        *scalar++ = counts->stepSum / static_cast<float>(std::max(counts->steps, 1));
        for (std::size_t direction = 0; direction < counts->edges.size(); ++direction)
            *scalar++ = static_cast<float>(counts->edges[direction]) /
                        static_cast<float>(std::max(counts->pairs[direction], 1));
    }
    // max(pixels, 1) avoids dividing by zero, and max(0.0, …) stops rounding from giving a
    // negative variance.
    const auto n = static_cast<double>(std::max(measure.pixels, 1));
    const double meanLightness = lightnessSum / n;
    *scalar = static_cast<float>(
        std::sqrt(std::max(0.0, lightnessSquares / n - meanLightness * meanLightness)));
    return measure;
}

struct LineMeasure {
    SideFeatures features{};
    int pixels = 0;
};

Lab meanOf(const Lab& sum, int n) {
    const auto f = static_cast<float>(std::max(n, 1));
    return {sum.lightness / f, sum.a / f, sum.b / f};
}

void addColour(Lab& sum, const Lab& colour) {
    sum.lightness += colour.lightness;
    sum.a += colour.a;
    sum.b += colour.b;
}

// The pixels of one strip along the line: their palette entries, and per
// slice their summed colour and number.
struct Strip {
    std::array<int, 256> histogram{};
    int pixels = 0;
    std::array<Lab, lineSlices> sliceSum{};
    std::array<int, lineSlices> slicePixels{};
};

struct SliceStats {
    float mean = 0;
    float least = 0;
    float secondLeast = 0;
};

// How different two strips look slice by slice, over the slices both see.
SliceStats sliceDifferences(const Strip& a, const Strip& b) {
    std::vector<float> differences;
    for (std::size_t slice = 0; slice < static_cast<std::size_t>(lineSlices); ++slice)
        if (a.slicePixels[slice] > 0 && b.slicePixels[slice] > 0)
            differences.push_back(deltaE76(meanOf(a.sliceSum[slice], a.slicePixels[slice]),
                                           meanOf(b.sliceSum[slice], b.slicePixels[slice])));
    // No shared slice gives all zeros. With a single shared slice, least and secondLeast are
    // equal.
    if (differences.empty()) return {};
    std::sort(differences.begin(), differences.end());
    return {std::accumulate(differences.begin(), differences.end(), 0.0f) /
                static_cast<float>(differences.size()),
            differences[0], differences[std::min<std::size_t>(1, differences.size() - 1)]};
}

LineMeasure measureLine(const Canvas& canvas, int width, int height, HexPosition from,
                        HexPosition to) {
    const ColourGroups& groups = paletteColourGroups();
    const PixelPoint a = hexCentrePixel(from);
    const PixelPoint b = hexCentrePixel(to);
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    const float length = std::sqrt(dx * dx + dy * dy);
    // (nx, ny) is the unit normal to the line, along which the strips are laid out.
    const float nx = -dy / length;
    const float ny = dx / length;
    Strip line;
    Strip near;
    Strip beside;
    for (int slice = 0; slice < lineSlices; ++slice) {
        const float t = lineStart + (lineEnd - lineStart) * static_cast<float>(slice) /
                                        static_cast<float>(lineSlices - 1);
        const float cx = static_cast<float>(a.x) + t * dx;
        const float cy = static_cast<float>(a.y) + t * dy;
        for (int offset = -besideFar; offset <= besideFar; ++offset) {
            const int distance = std::abs(offset);
            Strip& strip = distance <= lineHalfWidth ? line : distance < besideNear ? near : beside;
            const int x = static_cast<int>(std::lround(cx + nx * static_cast<float>(offset)));
            const int y = static_cast<int>(std::lround(cy + ny * static_cast<float>(offset)));
            // Pixels off the picture are dropped, so the slices near an edge may hold fewer pixels
            // or none.
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::uint8_t pixel = canvas.line(y)[x];
            ++strip.histogram[pixel];
            ++strip.pixels;
            addColour(strip.sliceSum[static_cast<std::size_t>(slice)], groups.lab[pixel]);
            ++strip.slicePixels[static_cast<std::size_t>(slice)];
        }
    }
    LineMeasure measure;
    measure.pixels = line.pixels + near.pixels + beside.pixels;
    SideFeatures& features = measure.features;
    putRoots(groupShares(line.histogram, line.pixels), &features[sidefeature::lineGroups]);
    putRoots(groupShares(near.histogram, near.pixels), &features[sidefeature::nearGroups]);
    putRoots(groupShares(beside.histogram, beside.pixels), &features[sidefeature::besideGroups]);
    const SliceStats lineAgainstBeside = sliceDifferences(line, beside);
    const SliceStats nearAgainstBeside = sliceDifferences(near, beside);
    const Lab lineMean = meanColour(line.histogram, line.pixels);
    const Lab nearMean = meanColour(near.histogram, near.pixels);
    const Lab besideMean = meanColour(beside.histogram, beside.pixels);
    float change = 0;
    int seen = 0;
    // The mean difference between each seen slice and the whole line's mean colour: how much the
    // line's colour changes along its length.
    for (std::size_t slice = 0; slice < static_cast<std::size_t>(lineSlices); ++slice) {
        if (line.slicePixels[slice] == 0) continue;
        change += deltaE76(meanOf(line.sliceSum[slice], line.slicePixels[slice]), lineMean);
        ++seen;
    }
    float* scalar = &features[sidefeature::scalars];
    *scalar++ = lineAgainstBeside.mean;
    *scalar++ = lineAgainstBeside.least;
    *scalar++ = lineAgainstBeside.secondLeast;
    *scalar++ = nearAgainstBeside.mean;
    *scalar++ = nearAgainstBeside.least;
    *scalar++ = seen > 0 ? change / static_cast<float>(seen) : 0.0f;
    *scalar++ = lineMean.lightness - besideMean.lightness;
    *scalar++ = lineMean.a - besideMean.a;
    *scalar++ = lineMean.b - besideMean.b;
    *scalar = nearMean.lightness - besideMean.lightness;
    return measure;
}

// Offsets and factors: histogram blocks weighed as they are, scalars
// standardised over the items that show anything, each scalar block as heavy
// as its weight.
template <std::size_t N>
FeatureScaling<N>
makeScaling(const std::vector<std::array<float, N>>& items, const std::vector<int>& pixels,
            const std::vector<std::pair<int, float>>& blocks, int scalarStart, float scalarWeight) {
    // Each histogram block runs from its start to the next block's start, or to scalarStart for
    // the last block, so blocks must be given in rising order.
    FeatureScaling<N> scaling;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int end = b + 1 < blocks.size() ? blocks[b + 1].first : scalarStart;
        for (int i = blocks[b].first; i < end; ++i)
            scaling.factor[static_cast<std::size_t>(i)] = std::sqrt(blocks[b].second);
    }
    const int scalarCount = static_cast<int>(N) - scalarStart;
    for (int i = scalarStart; i < static_cast<int>(N); ++i) {
        double sum = 0;
        double squares = 0;
        int count = 0;
        for (std::size_t item = 0; item < items.size(); ++item) {
            // Items with no pixels are left out of the mean and spread.
            if (pixels[item] == 0) continue;
            const double value = items[item][static_cast<std::size_t>(i)];
            sum += value;
            squares += value * value;
            ++count;
        }
        const double mean = count > 0 ? sum / count : 0;
        const double spread =
            count > 0 ? std::sqrt(std::max(0.0, squares / count - mean * mean)) : 0;
        scaling.offset[static_cast<std::size_t>(i)] = static_cast<float>(mean);
        // Each scalar is standardised and then scaled by sqrt(w / (2·count)). Two independent
        // standardised values differ by 2 in expected square, so a scalar adds w/count and the
        // whole block adds about w. With w = 1 and 10 scalars the factor is about 0.224/spread.
        // The 1e-3 floor stops a constant scalar from getting a huge factor.
        scaling.factor[static_cast<std::size_t>(i)] = static_cast<float>(
            std::sqrt(scalarWeight / (2.0 * scalarCount)) / std::max(spread, 1e-3));
    }
    return scaling;
}

float median(std::vector<float> values) {
    // An empty list gives 1, and the floor of 1e-6 keeps the later division finite. For an even
    // count the upper middle value is taken.
    if (values.empty()) return 1.0f;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return std::max(*middle, 1e-6f);
}

void linkSimilarHexes(HexPictureFeatures& features) {
    const std::size_t count = features.scaledHexes.size();
    features.latticeNeighbours.assign(count, {});
    features.similarHexes.assign(count, {});
    std::vector<float> latticeDistances;
    for (std::size_t i = 0; i < count; ++i) {
        const HexPosition hex{overlayColumn(static_cast<int>(i)), overlayRow(static_cast<int>(i))};
        for (std::size_t s = 0; s < 6; ++s) {
            const HexPosition next = hexNeighbour(hex, hexSides[s]);
            if (!isOverlayHex(next)) continue;
            const int j = overlayIndex(next.column, next.row);
            // -1 marks a pair in which either hex has no pixels.
            const float d2 =
                features.pixelCounts[i] > 0 && features.pixelCounts[j] > 0
                    ? squaredDistance(features.scaledHexes[i],
                                      features.scaledHexes[static_cast<std::size_t>(j)])
                    : -1.0f;
            // weight holds the squared distance until it is rescaled below.
            features.latticeNeighbours[i][s] = {j, d2};
            if (d2 >= 0) latticeDistances.push_back(d2);
        }
    }
    const float latticeScale = median(latticeDistances);
    for (auto& neighbours : features.latticeNeighbours)
        for (SimilarHex& neighbour : neighbours)
            if (neighbour.index >= 0)
                neighbour.weight =
                    neighbour.weight < 0 ? 0.5f : std::exp(-neighbour.weight / latticeScale);

    runInParallel(count, processorCount(), [&](std::size_t i) {
        if (features.pixelCounts[i] == 0) return;
        std::array<std::pair<float, int>, similarHexCount> best;
        // Slots left at index -1 remain when fewer than similarHexCount other hexes have pixels.
        best.fill({std::numeric_limits<float>::max(), -1});
        for (std::size_t j = 0; j < count; ++j) {
            if (j == i || features.pixelCounts[j] == 0) continue;
            // The current worst kept distance is passed as the limit; any result not below it is
            // ignored.
            const float d2 = squaredDistanceBelow(features.scaledHexes[i], features.scaledHexes[j],
                                                  best.back().first);
            if (d2 >= best.back().first) continue;
            best.back() = {d2, static_cast<int>(j)};
            // Sorting keeps the list ascending, so back() is always the worst kept. Equal
            // distances order by index.
            std::sort(best.begin(), best.end());
        }
        for (std::size_t k = 0; k < best.size(); ++k)
            features.similarHexes[i][k] = {best[k].second, best[k].first};
    });
    std::vector<float> similarDistances;
    for (const auto& similar : features.similarHexes)
        for (const SimilarHex& hex : similar)
            if (hex.index >= 0) similarDistances.push_back(hex.weight);
    // As with the lattice, a similar hex at the median distance of all kept pairs gets weight
    // e^-1.
    const float similarScale = median(similarDistances);
    for (auto& similar : features.similarHexes)
        for (SimilarHex& hex : similar)
            if (hex.index >= 0) hex.weight = std::exp(-hex.weight / similarScale);
}

} // namespace

HexPictureFeatures hexPictureFeatures(const Canvas& canvas, int pictureWidth, int pictureHeight) {
    HexPictureFeatures features;
    // The measured area is clamped to the canvas; pixels past the given size count as absent.
    const int width = std::clamp(pictureWidth, 0, canvas.width);
    const int height = std::clamp(pictureHeight, 0, canvas.height);
    features.pictureWidth = width;
    features.pictureHeight = height;
    features.hexes.resize(overlayCount);
    features.pixelCounts.resize(overlayCount);
    std::vector<GroupShares> whole(overlayCount);
    runInParallel(overlayCount, processorCount(), [&](std::size_t i) {
        const int index = static_cast<int>(i);
        HexMeasure measure =
            measureHex(canvas, width, height, {overlayColumn(index), overlayRow(index)});
        features.hexes[i] = measure.features;
        features.pixelCounts[i] = measure.pixels;
        whole[i] = measure.whole;
    });
    features.wholeGroups.resize(overlayCount);
    for (std::size_t i = 0; i < whole.size(); ++i)
        putRoots(whole[i], features.wholeGroups[i].data());
    // around is the mean of the whole-hex shares of the overlay neighbours that have pixels. With
    // no such neighbour it stays all zeros.
    for (int i = 0; i < overlayCount; ++i) {
        const HexPosition hex{overlayColumn(i), overlayRow(i)};
        GroupShares around{};
        int seen = 0;
        for (HexSide side : hexSides) {
            const HexPosition next = hexNeighbour(hex, side);
            if (!isOverlayHex(next)) continue;
            const auto j = static_cast<std::size_t>(overlayIndex(next.column, next.row));
            if (features.pixelCounts[j] == 0) continue;
            for (std::size_t g = 0; g < around.size(); ++g)
                around[g] += whole[j][g];
            ++seen;
        }
        for (float& share : around)
            share /= static_cast<float>(std::max(seen, 1));
        putRoots(around, &features.hexes[static_cast<std::size_t>(i)][hexfeature::aroundGroups]);
    }

    // hexSides[i][direction] is the side index, or -1 where the neighbour is off the overlay.
    features.hexSides.assign(overlayCount, {-1, -1, -1, -1, -1, -1});
    for (int i = 0; i < overlayCount; ++i) {
        const HexPosition hex{overlayColumn(i), overlayRow(i)};
        // Links go only N, NE and SE, so each side is made once, and the hex across records it
        // under the opposite direction.
        for (HexSide side : {HexSide::N, HexSide::NE, HexSide::SE}) {
            const HexPosition next = hexNeighbour(hex, side);
            if (!isOverlayHex(next)) continue;
            const int j = overlayIndex(next.column, next.row);
            const int sideIndex = static_cast<int>(features.sides.size());
            features.sides.push_back({i, j, side});
            features.hexSides[static_cast<std::size_t>(i)][static_cast<std::size_t>(side)] =
                sideIndex;
            features.hexSides[static_cast<std::size_t>(j)]
                             [static_cast<std::size_t>(oppositeSide(side))] = sideIndex;
        }
    }
    features.lines.resize(features.sides.size());
    features.linePixelCounts.resize(features.sides.size());
    runInParallel(features.sides.size(), processorCount(), [&](std::size_t s) {
        const HexSideLink& link = features.sides[s];
        LineMeasure measure =
            measureLine(canvas, width, height, {overlayColumn(link.from), overlayRow(link.from)},
                        {overlayColumn(link.to), overlayRow(link.to)});
        features.lines[s] = measure.features;
        features.linePixelCounts[s] = measure.pixels;
    });

    // Scaling is learned over every hex and side with pixels before any scaled copy is made.
    features.hexScaling = makeScaling(features.hexes, features.pixelCounts,
                                      {{hexfeature::centreGroups, centreWeight},
                                       {hexfeature::rimGroups, rimWeight},
                                       {hexfeature::aroundGroups, aroundWeight}},
                                      hexfeature::scalars, hexScalarWeight);
    features.sideScaling = makeScaling(features.lines, features.linePixelCounts,
                                       {{sidefeature::lineGroups, lineWeight},
                                        {sidefeature::nearGroups, nearWeight},
                                        {sidefeature::besideGroups, besideWeight}},
                                       sidefeature::scalars, sideScalarWeight);
    features.scaledHexes.resize(features.hexes.size());
    for (std::size_t i = 0; i < features.hexes.size(); ++i)
        features.scaledHexes[i] = features.hexScaling.apply(features.hexes[i]);
    features.scaledLines.resize(features.lines.size());
    for (std::size_t s = 0; s < features.lines.size(); ++s)
        features.scaledLines[s] = features.sideScaling.apply(features.lines[s]);
    // linkSimilarHexes runs last because it reads the scaled hexes and the pixel counts.
    linkSimilarHexes(features);
    return features;
}

} // namespace hq

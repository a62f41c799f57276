/*
 * Picks example hexes from a fully known map the way a user might, and scores a TerrainGuess
 * against that map on every other overlay hex. chooseExamples draws everything from one mt19937
 * seeded by the caller, so the same seed gives the same examples. scoreGuess fills a GuessScore
 * with terrain counts and a confusion table, plus road counts per side between scored hexes. add
 * sums several scores, and precision, recall and F1 are derived from the summed road counts.
 */
#include "analysis/guess_evaluation.h"

#include <algorithm>
#include <random>

namespace hq {

namespace {

constexpr int firstOfEachKind = 3;
constexpr int blockSide = 3; // hexes a block of examples spans each way

// A road crosses the side when either hex has its bit for that side set.
bool roadAcross(const MapDocument& map, HexPosition from, HexSide side) {
    const HexPosition to = hexNeighbour(from, side);
    return (map.hex(from.column, from.row).roads & roadBit(side)) != 0 ||
           (map.hex(to.column, to.row).roads & roadBit(oppositeSide(side))) != 0;
}

// A number below `range` from the generator; the same on every library.
int below(std::mt19937& random, int range) {
    // Takes the raw mt19937 output modulo range, whose sequence the standard fixes. range must be
    // positive.
    return static_cast<int>(random() % static_cast<std::uint32_t>(range));
}

} // namespace

std::vector<HexExample> everyHexExample(const MapDocument& map) {
    std::vector<HexExample> examples;
    for (int i = 0; i < overlayCount; ++i) {
        const HexRecord& hex = map.hex(overlayColumn(i), overlayRow(i));
        examples.push_back({{overlayColumn(i), overlayRow(i)}, hex.terrain, hex.roads});
    }
    return examples;
}

std::vector<HexExample> chooseExamples(const MapDocument& map, int count, ExampleSpread spread,
                                       std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<bool> chosen(overlayCount, false);
    std::vector<int> order;
    // take ignores a hex already chosen and adds nothing once count examples are held.
    const auto take = [&](int index) {
        if (chosen[static_cast<std::size_t>(index)] || static_cast<int>(order.size()) >= count)
            return;
        chosen[static_cast<std::size_t>(index)] = true;
        order.push_back(index);
    };
    // std::map visits terrains in rising order, so the random draws happen in the same order every
    // run.
    std::map<int, std::vector<int>> byKind;
    for (int i = 0; i < overlayCount; ++i)
        byKind[map.hex(overlayColumn(i), overlayRow(i)).terrain].push_back(i);
    for (auto& [kind, hexes] : byKind) {
        // Each pick is erased from the kind's list, so no hex is drawn twice. A kind with fewer
        // than three hexes gives all of them.
        for (int n = 0; n < firstOfEachKind && !hexes.empty(); ++n) {
            const auto pick =
                static_cast<std::size_t>(below(random, static_cast<int>(hexes.size())));
            take(hexes[pick]);
            hexes.erase(hexes.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    // The loop ends only when count is reached, so count must not exceed overlayCount.
    while (static_cast<int>(order.size()) < count) {
        if (spread == ExampleSpread::Random) {
            take(below(random, overlayCount));
            continue;
        }
        // The top-left corner is drawn so the whole 3×3 block fits on the overlay. Hexes already
        // chosen are skipped, and a block can stop part way when count is reached.
        const int left = below(random, overlayColumns - blockSide + 1);
        const int top = below(random, overlayRows - blockSide + 1);
        for (int row = top; row < top + blockSide; ++row)
            for (int column = left; column < left + blockSide; ++column)
                take(overlayIndex(column, row));
    }
    std::vector<HexExample> examples;
    for (int index : order) {
        const HexRecord& hex = map.hex(overlayColumn(index), overlayRow(index));
        examples.push_back({{overlayColumn(index), overlayRow(index)}, hex.terrain, hex.roads});
    }
    return examples;
}

double GuessScore::roadPrecision() const {
    const int guessed = roadsFound + roadsInvented;
    // With no roads guessed, precision is 1.
    return guessed ? double(roadsFound) / guessed : 1.0;
}

double GuessScore::roadRecall() const {
    const int there = roadsFound + roadsMissed;
    // With no true roads, recall is 1.
    return there ? double(roadsFound) / there : 1.0;
}

double GuessScore::roadF1() const {
    const double p = roadPrecision();
    const double r = roadRecall();
    // Harmonic mean of the two: p = 0.5 and r = 1 give 2·0.5/1.5 ≈ 0.67.
    return p + r > 0 ? 2 * p * r / (p + r) : 0.0;
}

double GuessScore::recall(int terrain) const {
    const auto row = confusion.find(terrain);
    // Returns -1 when the terrain never appears as the truth.
    if (row == confusion.end()) return -1;
    int total = 0;
    for (const auto& [guessed, hexes] : row->second)
        total += hexes;
    const auto right = row->second.find(terrain);
    return total ? double(right == row->second.end() ? 0 : right->second) / total : -1;
}

void GuessScore::add(const GuessScore& other) {
    hexesScored += other.hexesScored;
    hexesRight += other.hexesRight;
    for (const auto& [truth, row] : other.confusion)
        for (const auto& [guessed, hexes] : row)
            confusion[truth][guessed] += hexes;
    roadsFound += other.roadsFound;
    roadsInvented += other.roadsInvented;
    roadsMissed += other.roadsMissed;
}

GuessScore scoreGuess(const MapDocument& truth, const TerrainGuess& guess) {
    GuessScore score;
    for (int i = 0; i < overlayCount; ++i) {
        const HexGuess& hex = guess.hexes[static_cast<std::size_t>(i)];
        // Examples are left out of every count.
        if (hex.example) continue;
        const int actual = truth.hex(overlayColumn(i), overlayRow(i)).terrain;
        ++score.hexesScored;
        score.hexesRight += hex.terrain == actual ? 1 : 0;
        ++score.confusion[actual][hex.terrain];
        if (!guess.roadsGuessed) continue;
        const HexPosition from{overlayColumn(i), overlayRow(i)};
        // Only three of the six sides are checked per hex, so each side between two hexes is
        // counted once, from one end.
        for (HexSide side : {HexSide::N, HexSide::NE, HexSide::SE}) {
            const HexPosition to = hexNeighbour(from, side);
            // A side is skipped when its other hex is off the overlay or is an example.
            if (!isOverlayHex(to) ||
                guess.hexes[static_cast<std::size_t>(overlayIndex(to.column, to.row))].example)
                continue;
            const bool there = roadAcross(truth, from, side);
            const bool guessed = (hex.roads & roadBit(side)) != 0;
            score.roadsFound += there && guessed ? 1 : 0;
            score.roadsInvented += !there && guessed ? 1 : 0;
            score.roadsMissed += there && !guessed ? 1 : 0;
        }
    }
    return score;
}

} // namespace hq

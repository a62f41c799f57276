// How well terrain and roads are guessed from the picture, on maps painted in
// four different styles: the demo's and three more. Every figure is measured on
// hexes that were not learned from. Prints the tables; --pictures DIR also
// writes each map's picture as a BMP for a look.
//
//   guess_quality [--maps N] [--trials N] [--pictures DIR]
#include "analysis/guess_evaluation.h"
#include "analysis/hex_features.h"
#include "analysis/terrain_guess.h"
#include "demo/picture_styles.h"
#include "document/catalogues.h"
#include "graphics/composite_bitmap.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace hq;

// scenario.document is the true map that guesses are scored against; canvas is its picture drawn
// in one style; features are derived from that canvas.
struct PaintedMap {
    demo::DemoScenario scenario;
    Canvas canvas;
    HexPictureFeatures features;
};

// Evaluation maps are seeds 1, 2, ...; the guess's settings were chosen on
// other seeds (1001 on), so no figure here was tuned on.
PaintedMap paintMap(demo::PictureStyle style, std::uint32_t seed) {
    // Features are computed here once per map and then reused by every setting, trial and transfer
    // run in main.
    PaintedMap map;
    map.scenario = demo::makeScenario(demo::variedRecipe(seed, static_cast<std::int16_t>(seed)));
    map.canvas = demo::drawStyledPicture(map.scenario, style);
    map.features = hexPictureFeatures(map.canvas, fullPictureSide, fullPictureSide);
    return map;
}

// The plain baseline: every hex takes the terrain of the example whose whole
// hex colour-group histogram is nearest; a side has a road when the example
// side with the nearest colours on and beside the line has one.
TerrainGuess nearestHistogramGuess(const HexPictureFeatures& features,
                                   const std::vector<HexExample>& examples, bool roads) {
    // exampleAt maps an overlay index to the index of the example on that hex, or -1 when there is
    // none; if two examples share a hex, the later one wins.
    TerrainGuess guess;
    guess.hexes.resize(overlayCount);
    guess.roadsGuessed = roads;
    std::vector<int> exampleAt(overlayCount, -1);
    for (std::size_t e = 0; e < examples.size(); ++e)
        exampleAt[static_cast<std::size_t>(
            overlayIndex(examples[e].hex.column, examples[e].hex.row))] = static_cast<int>(e);
    for (std::size_t i = 0; i < overlayCount; ++i) {
        HexGuess& hex = guess.hexes[i];
        // An example hex keeps its own terrain and roads, with confidence 1.0.
        if (exampleAt[i] >= 0) {
            const HexExample& example = examples[static_cast<std::size_t>(exampleAt[i])];
            hex = {example.terrain, 1.0f, example.terrain, 0, example.roads, true, {}, 0};
            continue;
        }
        // Brute force over all examples. The strict < keeps the first example among equally near
        // ones, and with no examples the hex keeps its default terrain.
        float best = std::numeric_limits<float>::max();
        for (const HexExample& example : examples) {
            const auto j =
                static_cast<std::size_t>(overlayIndex(example.hex.column, example.hex.row));
            const float d = squaredDistance(features.wholeGroups[i], features.wholeGroups[j]);
            if (d < best) {
                best = d;
                hex.terrain = example.terrain;
            }
        }
    }
    if (!roads) return guess;
    // Labelled sides: those with an example at an end.
    std::vector<std::pair<std::size_t, bool>> known;
    for (std::size_t s = 0; s < features.sides.size(); ++s) {
        const HexSideLink& link = features.sides[s];
        const int a = exampleAt[static_cast<std::size_t>(link.from)];
        const int b = exampleAt[static_cast<std::size_t>(link.to)];
        if (a < 0 && b < 0) continue;
        const bool road =
            (a >= 0 && (examples[static_cast<std::size_t>(a)].roads & roadBit(link.side)) != 0) ||
            (b >= 0 &&
             (examples[static_cast<std::size_t>(b)].roads & roadBit(oppositeSide(link.side))) != 0);
        known.emplace_back(s, road);
    }
    // Each unlabelled side takes the road flag of the labelled side whose sidefeature::scalars
    // line values are nearest by squared distance.
    for (std::size_t s = 0; s < features.sides.size(); ++s) {
        const HexSideLink& link = features.sides[s];
        // Sides that touch an example are left alone here; the road F1 printed in main counts only
        // sides between two non-example hexes.
        if (exampleAt[static_cast<std::size_t>(link.from)] >= 0 ||
            exampleAt[static_cast<std::size_t>(link.to)] >= 0)
            continue;
        float best = std::numeric_limits<float>::max();
        bool road = false;
        for (const auto& [k, isRoad] : known) {
            float d = 0;
            for (int f = 0; f < sidefeature::scalars; ++f) {
                const float diff = features.lines[s][static_cast<std::size_t>(f)] -
                                   features.lines[k][static_cast<std::size_t>(f)];
                d += diff * diff;
            }
            if (d < best) {
                best = d;
                road = isRoad;
            }
        }
        // Only roads are ever added, so a side judged road-free leaves the bits as they are.
        if (!road) continue;
        HexGuess& from = guess.hexes[static_cast<std::size_t>(link.from)];
        HexGuess& to = guess.hexes[static_cast<std::size_t>(link.to)];
        // The bit is set on both ends, link.side on the from hex and the opposite side on the to
        // hex, so the two records agree.
        from.roads = static_cast<std::int16_t>(from.roads | roadBit(link.side));
        to.roads = static_cast<std::int16_t>(to.roads | roadBit(oppositeSide(link.side)));
    }
    return guess;
}

// Sums the scores of every run for one table cell. The worst fields start at 1.0 and only go down,
// and estimateError is divided by estimates in printRow.
struct Cell {
    GuessScore ours;
    GuessScore baseline;
    double worstOurs = 1.0;
    double worstBaseline = 1.0;
    double worstRoadF1 = 1.0;
    double estimateError = 0; // summed |estimated - measured accuracy|
    int estimates = 0;
    int runs = 0;
};

void addRun(Cell& cell, const GuessScore& ours, const GuessScore& baseline,
            const TerrainGuess& guess) {
    cell.ours.add(ours);
    cell.baseline.add(baseline);
    cell.worstOurs = std::min(cell.worstOurs, ours.accuracy());
    cell.worstBaseline = std::min(cell.worstBaseline, baseline.accuracy());
    cell.worstRoadF1 = std::min(cell.worstRoadF1, ours.roadF1());
    // Only guesses that carry an estimate are counted, so estimates can be smaller than runs.
    if (guess.estimatedAccuracy) {
        cell.estimateError += std::abs(*guess.estimatedAccuracy - ours.accuracy());
        ++cell.estimates;
    }
    ++cell.runs;
}

// The baseline F1 shows "-" when its found, invented and missed road counts are all zero; the
// estimate column shows -1.0 when no run carried an estimate. Example: estimateError 0.12 over 3
// estimates prints 4.0 points.
void printRow(const char* style, const char* what, const Cell& cell) {
    const GuessScore& base = cell.baseline;
    const bool baseRoads = base.roadsFound + base.roadsInvented + base.roadsMissed > 0;
    char baseF1[16] = "  -  ";
    if (baseRoads) std::snprintf(baseF1, sizeof baseF1, "%5.3f", base.roadF1());
    std::printf("| %-14s | %-22s | %5.1f %% (%5.1f) | %5.1f %% (%5.1f) | %5.3f (%5.3f) | %s | "
                "%4.1f |\n",
                style, what, 100 * cell.ours.accuracy(), 100 * cell.worstOurs,
                100 * base.accuracy(), 100 * cell.worstBaseline, cell.ours.roadF1(),
                cell.worstRoadF1, baseF1,
                cell.estimates ? 100 * cell.estimateError / cell.estimates : -1.0);
}

// For each true terrain, the total comes from its confusion row. The wrong guesses are sorted as
// (count, terrain) pairs in reverse, so the largest counts come first (on a tie, the higher
// terrain id), and at most three are printed.
void printClasses(const char* style, const GuessScore& score, const TerrainCatalogue& catalogue) {
    std::printf("\n%s, 5 %% examples (random and blocks): recall per terrain and its commonest "
                "confusions\n",
                style);
    for (const auto& [truth, row] : score.confusion) {
        int total = 0;
        for (const auto& [guessed, hexes] : row)
            total += hexes;
        std::printf("  %-16s %5d hexes  recall %5.1f %%", terrainNameOf(catalogue, truth).c_str(),
                    total, 100 * score.recall(truth));
        std::vector<std::pair<int, int>> wrong;
        for (const auto& [guessed, hexes] : row)
            if (guessed != truth) wrong.emplace_back(hexes, guessed);
        std::sort(wrong.rbegin(), wrong.rend());
        for (std::size_t k = 0; k < std::min<std::size_t>(3, wrong.size()); ++k)
            std::printf("  -> %s %d", terrainNameOf(catalogue, wrong[k].second).c_str(),
                        wrong[k].first);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    int mapsPerStyle = 3;
    int trials = 3;
    std::uint32_t firstSeed = 1;
    std::filesystem::path pictures;
    // Arguments are read in flag-and-value pairs: unknown flags and a trailing flag with no value
    // are ignored, and atoi turns a value that is not a number into 0. --first-seed is also
    // accepted.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--maps") == 0) mapsPerStyle = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--trials") == 0) trials = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--first-seed") == 0)
            firstSeed = static_cast<std::uint32_t>(std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--pictures") == 0) pictures = argv[i + 1];
    }
    const TerrainCatalogue catalogue = fillTerrainCatalogue();
    std::printf("Terrain right on non-example hexes: mean over every run (worst run); road sides "
                "between two non-example hexes as F1; estimate error: |estimated - measured "
                "accuracy| in points. %d maps per style, %d example draws per map and budget.\n\n",
                mapsPerStyle, trials);
    std::printf("| %-14s | %-22s | %-16s | %-16s | %-13s | %-5s | %-4s |\n", "style", "examples",
                "ours", "1-NN baseline", "road F1 ours", "base", "est.");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::map<std::string, GuessScore> classScores;
    for (demo::PictureStyle style : demo::pictureStyles) {
        const std::string name(demo::pictureStyleName(style));
        std::vector<PaintedMap> maps;
        for (int m = 0; m < mapsPerStyle; ++m) {
            maps.push_back(paintMap(style, firstSeed + static_cast<std::uint32_t>(m)));
            // Spaces in the style name become hyphens in the file name; the picture is written
            // without a flush to disk.
            if (!pictures.empty()) {
                std::filesystem::create_directories(pictures);
                std::string file = name + "-" + std::to_string(m) + ".bmp";
                std::replace(file.begin(), file.end(), ' ', '-');
                (void)writeCompositeBitmap(
                    pictures / file,
                    [] {
                        // A fresh header, set up the same way for every picture.
                        CompositeHeader header;
                        setCompositeHeader(header);
                        return header;
                    }(),
                    maps.back().canvas, FlushToDisk::No);
            }
        }
        struct Setting {
            const char* label;
            int count;
            ExampleSpread spread;
        };
        // 86 and 34 examples are the shares given in the labels.
        const Setting settings[] = {{"5 % (86), random", 86, ExampleSpread::Random},
                                    {"5 % (86), blocks", 86, ExampleSpread::Blocks},
                                    {"2 % (34), random", 34, ExampleSpread::Random},
                                    {"2 % (34), blocks", 34, ExampleSpread::Blocks}};
        for (const Setting& setting : settings) {
            Cell cell;
            for (std::size_t m = 0; m < maps.size(); ++m) {
                for (int t = 0; t < trials; ++t) {
                    // The seed differs for each map and trial: map 1, trial 2 gives 1000 + 34 + 5
                    // = 1039.
                    const std::vector<HexExample> examples =
                        chooseExamples(maps[m].scenario.document, setting.count, setting.spread,
                                       static_cast<std::uint32_t>(1000 * m + 17 * t + 5));
                    // Both guesses use the same examples and are scored against the same true
                    // document.
                    const TerrainGuess guess =
                        guessTerrain(maps[m].features, examples, nullptr, {true});
                    const GuessScore ours = scoreGuess(maps[m].scenario.document, guess);
                    const GuessScore base =
                        scoreGuess(maps[m].scenario.document,
                                   nearestHistogramGuess(maps[m].features, examples, true));
                    addRun(cell, ours, base, guess);
                    // The per-terrain tables gather only the 86-example runs, both spreads
                    // together, under the style name.
                    if (setting.count == 86) classScores[name].add(ours);
                }
            }
            printRow(name.c_str(), setting.label, cell);
        }
        // A style learned from one whole map guesses each other map, no examples.
        Cell transfer;
        // Every ordered pair of distinct maps is one run: with 3 maps per style that makes 6 runs.
        for (std::size_t from = 0; from < maps.size(); ++from) {
            const std::vector<HexExample> all = everyHexExample(maps[from].scenario.document);
            const GuessStyle learned = learnStyle(maps[from].features, all, "source");
            for (std::size_t to = 0; to < maps.size(); ++to) {
                if (to == from) continue;
                const TerrainGuess guess = guessTerrain(maps[to].features, {}, &learned, {true});
                const GuessScore ours = scoreGuess(maps[to].scenario.document, guess);
                // The baseline learns from the whole source map the same way.
                TerrainGuess base;
                base.hexes.resize(overlayCount);
                for (std::size_t i = 0; i < overlayCount; ++i) {
                    float best = std::numeric_limits<float>::max();
                    for (std::size_t j = 0; j < overlayCount; ++j) {
                        // Source hexes with no pixels are skipped, so they can never be the
                        // nearest.
                        if (maps[from].features.pixelCounts[j] == 0) continue;
                        const float d = squaredDistance(maps[to].features.wholeGroups[i],
                                                        maps[from].features.wholeGroups[j]);
                        if (d < best) {
                            best = d;
                            base.hexes[i].terrain = all[j].terrain;
                        }
                    }
                }
                addRun(transfer, ours, scoreGuess(maps[to].scenario.document, base), guess);
            }
        }
        printRow(name.c_str(), "style of another map", transfer);
    }
    // std::map keeps the class tables in order of style name.
    for (const auto& [name, score] : classScores)
        printClasses(name.c_str(), score, catalogue);
    return 0;
}

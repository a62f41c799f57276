/*
 * Turns a recipe into a scenario. Each overlay hex first gets a terrain read from the noise fields
 * at its centre. A river is then traced from a hill source to a sea mouth and written over that
 * terrain, and finally towns and roads are placed. The order matters: the source and the mouth are
 * chosen from the typed terrain, markRiver overwrites it, and placeTownsAndRoads runs on the map
 * with the river on it. variedRecipe derives every seed and both coast positions from one number.
 */
#include "demo/demo_scenario.h"

#include "demo/hex_paths.h"
#include "demo/scenario_steps.h"
#include "demo/terrain_fields.h"
#include "demo/value_noise.h"
#include "graphics/canvas.h"

namespace hq::demo {

namespace {

// Land hexes whose centre lies this close above the sea are coast: clear land,
// so the beach drawn along the water's edge belongs to their colours.
constexpr int coastLevel = 24;

// The first test that matches wins. A land level below coastLevel is clear whatever its relief,
// and mountain is tested before hill, so relief at or above mountainRelief never gives a hill.
std::int16_t terrainAtCentre(const TerrainFields& fields, HexPosition hex) {
    const PixelPoint centre = hexCentrePixel(hex);
    const int level = landLevel(fields, centre.x, centre.y);
    if (level < 0) return terrain::ocean;
    if (level < coastLevel) return terrain::clear;
    const int height = relief(fields, centre.x, centre.y);
    if (height >= mountainRelief) return terrain::mountain;
    if (height >= hillRelief) return terrain::hill;
    // Marsh needs low land (level under 300) and modest relief (under 2600) as well as wetness,
    // and it is only reached once hills and mountains are ruled out.
    if (level < 300 && height < 2600 && wetness(fields, centre.x, centre.y) >= swampWetness)
        return terrain::swamp;
    if (height >= roughRelief && rockiness(fields, centre.x, centre.y) >= roughRockiness)
        return terrain::rough;
    const int green = vegetation(fields, centre.x, centre.y);
    return green >= forestVegetation ? terrain::forest : terrain::clear;
}

void typeEveryHex(const TerrainFields& fields, MapDocument& document) {
    for (int row = 0; row < overlayRows; ++row)
        for (int column = 0; column < overlayColumns; ++column)
            document.hex(column, row).terrain = terrainAtCentre(fields, {column, row});
}

bool isHigh(std::int16_t type) {
    return type == terrain::hill || type == terrain::mountain;
}

// The river rises among the hills of the north-east: the high hill hex with
// the most high ground around it.
HexPosition riverSource(const TerrainFields& fields, const MapDocument& document) {
    // If no hill lies in the searched window, the centre of the map is the fallback. Score is
    // relief plus 300 per high neighbour: relief 1000 with three hill or mountain neighbours
    // scores 1900. On a tie, the first hex found row by row is kept.
    HexPosition best{overlayColumns / 2, overlayRows / 2};
    int bestScore = -1;
    for (int row = 4; row <= 16; ++row) {
        for (int column = 26; column <= 41; ++column) {
            const HexPosition hex{column, row};
            if (hexAt(document, hex).terrain != terrain::hill) continue;
            const PixelPoint centre = hexCentrePixel(hex);
            int score = relief(fields, centre.x, centre.y);
            for (HexSide side : hexSides) {
                const HexPosition next = hexNeighbour(hex, side);
                if (isOverlayHex(next) && isHigh(hexAt(document, next).terrain)) score += 300;
            }
            if (score > bestScore) {
                bestScore = score;
                best = hex;
            }
        }
    }
    return best;
}

// Where the river meets the sea: the sea hex on the shore nearest a point in
// the south-west, so the river crosses the map from the hills.
HexPosition riverMouth(const MapDocument& document) {
    // A candidate is an ocean hex that touches clear land and has its centre at least 40 pixels
    // inside the picture. If none qualifies, the mouth stays at hex {0, 0}.
    constexpr PixelPoint aim{420, 1480};
    HexPosition best{};
    std::int64_t bestDistance = -1;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const HexPosition hex{column, row};
            if (hexAt(document, hex).terrain != terrain::ocean || !centreInsidePicture(hex, 40) ||
                !bordersTerrain(document, hex, terrain::clear))
                continue;
            const PixelPoint centre = hexCentrePixel(hex);
            const std::int64_t dx = centre.x - aim.x;
            const std::int64_t dy = centre.y - aim.y;
            // Squared distances are compared in 64 bits, so no square root is needed. A centre at
            // (460, 1510) gives 40² + 30² = 2500.
            if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = hex;
            }
        }
    }
    return best;
}

// The river takes the cheapest way from source to mouth over low ground,
// keeping off the shore until the end; a little noise in the price of every
// hex makes it wind.
std::vector<HexPosition> traceRiver(const ScenarioRecipe& recipe, const MapDocument& document) {
    const TerrainFields& fields = recipe.fields;
    const HexPosition mouth = riverMouth(document);
    // A step onto ocean other than the mouth, onto mountain, or onto a hex within 40 pixels of the
    // edge gets -1 instead of a price. Otherwise the price is 20, plus relief / 40, plus a hash
    // term, plus 400 on a shore hex more than one hex from the mouth. Relief 800 away from the
    // shore costs 40 plus the hash.
    const auto stepCost = [&](HexPosition, HexPosition to) {
        // The mouth is the one sea hex with a price, and entering it costs 1.
        if (to == mouth) return 1;
        const std::int16_t type = hexAt(document, to).terrain;
        if (type == terrain::ocean || type == terrain::mountain || !centreInsidePicture(to, 40))
            return -1;
        const PixelPoint centre = hexCentrePixel(to);
        const bool shore = bordersTerrain(document, to, terrain::ocean);
        return 20 + relief(fields, centre.x, centre.y) / 40 +
               hashBelow(to.column, to.row, recipe.riverSeed, 90) +
               (shore && hexDistance(to, mouth) > 1 ? 400 : 0);
    };
    return cheapestPath(
        riverSource(fields, document), [&](HexPosition hex) { return hex == mouth; }, stepCost);
}

// The upper third of the river is a stream; the lower course is river, with
// marshes on the low land beside its last hexes.
void markRiver(DemoScenario& scenario) {
    const TerrainFields& fields = scenario.recipe.fields;
    const std::vector<HexPosition>& course = scenario.riverCourse;
    // A course of fewer than two hexes, including an empty one when no route was found, leaves the
    // map unchanged.
    if (course.size() < 2) return;
    // The last hex is the mouth, which stays ocean. With 10 hexes, 9 are land: indices 0 to 2
    // become stream and 3 to 8 become river.
    const std::size_t landHexes = course.size() - 1;
    for (std::size_t i = 0; i < landHexes; ++i)
        hexAt(scenario.document, course[i]).terrain =
            i < landHexes / 3 ? terrain::stream : terrain::river;
    // Only the neighbours of the last three land hexes can turn to marsh; with 9 land hexes these
    // are course[6] to course[8].
    const std::size_t deltaStart = landHexes > 3 ? landHexes - 3 : 0;
    for (std::size_t i = deltaStart; i < landHexes; ++i) {
        for (HexSide side : hexSides) {
            const HexPosition next = hexNeighbour(course[i], side);
            if (!isOverlayHex(next)) continue;
            HexRecord& record = hexAt(scenario.document, next);
            const PixelPoint centre = hexCentrePixel(next);
            // Only clear hexes above coast level, and of those only where the hash gives 0, become
            // marsh; river and other terrain beside the course stay as they are.
            if (record.terrain == terrain::clear &&
                landLevel(fields, centre.x, centre.y) >= coastLevel &&
                hashBelow(next.column, next.row, scenario.recipe.deltaSeed, 2) == 0)
                record.terrain = terrain::swamp;
        }
    }
}

} // namespace

HexRecord& hexAt(MapDocument& document, HexPosition hex) {
    return document.hex(hex.column, hex.row);
}

const HexRecord& hexAt(const MapDocument& document, HexPosition hex) {
    return document.hex(hex.column, hex.row);
}

bool centreInsidePicture(HexPosition hex, int margin) {
    const PixelPoint centre = hexCentrePixel(hex);
    return centre.x >= margin && centre.x < fullPictureSide - margin && centre.y >= margin &&
           centre.y < fullPictureSide - margin;
}

bool bordersTerrain(const MapDocument& document, HexPosition hex, std::int16_t terrain) {
    for (HexSide side : hexSides) {
        const HexPosition next = hexNeighbour(hex, side);
        if (isOverlayHex(next) && hexAt(document, next).terrain == terrain) return true;
    }
    return false;
}

bool isOpenLand(std::int16_t type) {
    return type == terrain::clear || type == terrain::forest || type == terrain::rough;
}

DemoScenario makeDemoScenario() {
    return makeScenario(ScenarioRecipe{});
}

ScenarioRecipe variedRecipe(std::uint32_t seed, std::int16_t mapNumber) {
    constexpr std::uint32_t recipeSeed = 977;
    // Each field passes a different second argument to the same hash, so one seed yields a
    // distinct value for every field.
    const auto pick = [&](int what) { return hashPoint(static_cast<int>(seed), what, recipeSeed); };
    ScenarioRecipe recipe;
    recipe.fields.coastSeed = pick(1);
    recipe.fields.reliefSeed = pick(2);
    recipe.fields.vegetationSeed = pick(3);
    recipe.fields.wetnessSeed = pick(4);
    recipe.fields.rockinessSeed = pick(5);
    // The remainders by 161 and 201 bound how far the west and south coasts move from 260 and
    // 1480.
    recipe.fields.westCoast = 260 + static_cast<int>(pick(6) % 161);
    recipe.fields.southCoast = 1480 + static_cast<int>(pick(7) % 201);
    recipe.riverSeed = pick(8);
    recipe.deltaSeed = pick(9);
    recipe.townSeed = pick(10);
    recipe.extraPorts = 4;
    recipe.mapNumber = mapNumber;
    return recipe;
}

DemoScenario makeScenario(const ScenarioRecipe& recipe) {
    DemoScenario scenario;
    scenario.recipe = recipe;
    // Defaults are reset first, so the map number set next is not overwritten by them.
    resetMapToDefaults(scenario.document);
    scenario.document.prelude.mapNumber = recipe.mapNumber;
    typeEveryHex(recipe.fields, scenario.document);
    scenario.riverCourse = traceRiver(recipe, scenario.document);
    markRiver(scenario);
    placeTownsAndRoads(scenario);
    return scenario;
}

} // namespace hq::demo

// Cities, the port and the roads of the demo scenario.
#include "demo/hex_paths.h"
#include "demo/scenario_steps.h"
#include "demo/terrain_fields.h"
#include "demo/value_noise.h"

#include <algorithm>
#include <optional>

namespace hq::demo {

namespace {

// The inland pass stops as soon as the city list, which already holds the port cities, reaches
// wantedCities plus the recipe's extraPorts. After each spacing pass it also stops once it holds
// fewestCities plus extraPorts. With four extra ports that is 10 wanted and at least 8.
constexpr std::size_t wantedCities = 6;
constexpr std::size_t fewestCities = 4;

// Used to rank shore hexes: the one whose centre lies lowest counts as nearest the water.
int levelAtCentre(const TerrainFields& fields, HexPosition hex) {
    const PixelPoint centre = hexCentrePixel(hex);
    return landLevel(fields, centre.x, centre.y);
}

// The shore hex beside a city that lies nearest the water, so that a port's
// piers there reach it.
std::optional<HexPosition> portSite(const TerrainFields& fields, const MapDocument& document,
                                    HexPosition city) {
    // Only neighbours on the overlay that are open land, have their centre at least 30 inside the
    // picture and border ocean qualify. Strict < keeps the first side in hexSides order when
    // levels are equal. The result is empty when no side qualifies.
    std::optional<HexPosition> site;
    for (HexSide side : hexSides) {
        const HexPosition next = hexNeighbour(city, side);
        if (!isOverlayHex(next) || !isOpenLand(hexAt(document, next).terrain) ||
            !centreInsidePicture(next, 30) || !bordersTerrain(document, next, terrain::ocean))
            continue;
        if (!site || levelAtCentre(fields, next) < levelAtCentre(fields, *site)) site = next;
    }
    return site;
}

// A city near the river mouth, by preference on the river and beside a shore
// hex close to the water, where its port goes.
std::optional<HexPosition> placePortCity(DemoScenario& scenario) {
    MapDocument& document = scenario.document;
    const TerrainFields& fields = scenario.recipe.fields;
    const auto& course = scenario.riverCourse;
    // The course ends with the first sea hex, so the entry before it is the last land hex, taken
    // as the mouth. A course of fewer than two hexes has no mouth, and then no port city is
    // placed.
    if (course.size() < 2) return std::nullopt;
    const HexPosition mouth = course[course.size() - 2];

    std::optional<HexPosition> city;
    int bestScore = 0;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const HexPosition hex{column, row};
            const int distance = hexDistance(hex, mouth);
            if (distance > 3 || !isOpenLand(hexAt(document, hex).terrain) ||
                !centreInsidePicture(hex, 40))
                continue;
            const std::optional<HexPosition> site = portSite(fields, document, hex);
            // For example, a hex 1 from the mouth that borders the river, has a shore site at
            // level 10 and hashes to 50 scores 4000 - 800 + 600 - 200 + 50 = 3650. Lacking a shore
            // site costs 3000, so such hexes win only when nothing near has one. Strict > keeps
            // the first in row order on ties.
            const int score = 4000 - 800 * distance +
                              (bordersTerrain(document, hex, terrain::river) ? 600 : 0) -
                              (site ? 20 * levelAtCentre(fields, *site) : 3000) +
                              hashBelow(column, row, scenario.recipe.townSeed, 200);
            if (!city || score > bestScore) {
                city = hex;
                bestScore = score;
            }
        }
    }
    if (!city) return std::nullopt;
    // The site is looked up again for the winner before any terrain changes. A winner without a
    // site still becomes a city, just without a port.
    const std::optional<HexPosition> port = portSite(fields, document, *city);
    hexAt(document, *city).terrain = terrain::city;
    if (port) hexAt(document, *port).terrain = terrain::port;
    return city;
}

struct Candidate {
    HexPosition hex;
    int score;
};

// Inland towns on open land, by preference beside the river and on clear
// ground, kept apart from each other.
void placeInlandCities(MapDocument& document, const ScenarioRecipe& recipe,
                       std::vector<HexPosition>& cities) {
    // Candidates are all open land at least 60 inside the picture. Each scores a hash below 1000,
    // plus 700 beside the river and 300 on clear ground. A clear river hex hashing 100 therefore
    // scores 1100 and beats an inland hex hashing 999.
    const std::uint32_t townSeed = recipe.townSeed;
    const auto wanted = wantedCities + static_cast<std::size_t>(recipe.extraPorts);
    const auto fewest = fewestCities + static_cast<std::size_t>(recipe.extraPorts);
    std::vector<Candidate> candidates;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const HexPosition hex{column, row};
            const std::int16_t type = hexAt(document, hex).terrain;
            if (!isOpenLand(type) || !centreInsidePicture(hex, 60)) continue;
            int score = hashBelow(column, row, townSeed, 1000);
            if (bordersTerrain(document, hex, terrain::river)) score += 700;
            if (type == terrain::clear) score += 300;
            candidates.push_back({hex, score});
        }
    }
    // Stable, so equal scores keep the row-by-row order on every library.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    // Each pass relaxes the spacing and rescans from the best candidate. Cities from earlier
    // passes are at distance 0 from themselves, so they are never placed twice. Spacing is checked
    // against the port cities as well.
    for (int gap : {9, 7, 5}) {
        for (const Candidate& candidate : candidates) {
            if (cities.size() >= wanted) return;
            const bool farEnough = std::all_of(cities.begin(), cities.end(), [&](HexPosition c) {
                return hexDistance(c, candidate.hex) >= gap;
            });
            if (!farEnough) continue;
            hexAt(document, candidate.hex).terrain = terrain::city;
            cities.push_back(candidate.hex);
        }
        if (cities.size() >= fewest) return;
    }
}

// The recipe's further port cities: open coastal land with a shore hex beside
// it for the port, well away from the cities placed so far.
std::vector<HexPosition> placeCoastalPorts(DemoScenario& scenario,
                                           std::vector<HexPosition>& cities) {
    MapDocument& document = scenario.document;
    const TerrainFields& fields = scenario.recipe.fields;
    std::vector<HexPosition> placed;
    // Each round picks one port. Ports pushed into cities in earlier rounds count in the spacing
    // of 8. If no hex fits, the loop ends early, so fewer than extraPorts may be placed.
    for (int added = 0; added < scenario.recipe.extraPorts; ++added) {
        std::optional<HexPosition> best;
        int bestScore = -1;
        for (int row = 0; row < overlayRows; ++row) {
            for (int column = 0; column < overlayColumns; ++column) {
                const HexPosition hex{column, row};
                if (!isOpenLand(hexAt(document, hex).terrain) || !centreInsidePicture(hex, 60) ||
                    !portSite(fields, document, hex))
                    continue;
                const bool farEnough =
                    std::all_of(cities.begin(), cities.end(),
                                [&](HexPosition c) { return hexDistance(c, hex) >= 8; });
                // Seeded apart from the inland hash, so port choice does not follow inland
                // ranking. Any hash of 0 or more beats the starting -1.
                const int score = hashBelow(column, row, scenario.recipe.townSeed + 1, 1000);
                if (farEnough && score > bestScore) {
                    best = hex;
                    bestScore = score;
                }
            }
        }
        if (!best) break;
        // best was chosen only where portSite found a site, and nothing has changed since the
        // scan, so the same site is found here.
        const HexPosition port = *portSite(fields, document, *best);
        hexAt(document, *best).terrain = terrain::city;
        hexAt(document, port).terrain = terrain::port;
        cities.push_back(*best);
        placed.push_back(*best);
    }
    return placed;
}

// Returns -1 for a forbidden step, which cheapestPath skips. Otherwise it returns the price of
// entering the target hex.
int roadStepCost(const MapDocument& document, HexPosition from, HexPosition to) {
    const std::int16_t fromType = hexAt(document, from).terrain;
    const HexRecord& target = hexAt(document, to);
    const auto isWater = [](std::int16_t type) {
        return type == terrain::river || type == terrain::stream;
    };
    // Hexes within 12 of the picture edge are never entered.
    if (!centreInsidePicture(to, 12)) return -1;
    // Roads cross rivers on bridges but never run along them.
    if (isWater(fromType) && isWater(target.terrain)) return -1;
    int cost = 0;
    switch (target.terrain) {
    case terrain::clear:
        cost = 10;
        break;
    case terrain::city:
        cost = 6;
        break;
    case terrain::forest:
        cost = 16;
        break;
    case terrain::rough:
        cost = 20;
        break;
    case terrain::hill:
        cost = 24;
        break;
    case terrain::swamp:
        cost = 36;
        break;
    case terrain::river:
    case terrain::stream:
        cost = 40;
        break;
    case terrain::mountain:
        cost = 80;
        break;
    default:
        return -1; // sea and port
    }
    // Joining a road already built is cheap, so the roads form one network.
    return target.roads != 0 ? cost / 3 + 1 : cost;
}

// For each consecutive pair, sets the road bit on the side joining them in both hexes. Bits are
// OR-ed, so existing roads stay. A pair that are not neighbours adds nothing.
void setRoads(MapDocument& document, const std::vector<HexPosition>& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (HexSide side : hexSides) {
            if (hexNeighbour(path[i - 1], side) != path[i]) continue;
            hexAt(document, path[i - 1]).roads |= roadBit(side);
            hexAt(document, path[i]).roads |= roadBit(oppositeSide(side));
        }
    }
}

// Joins the cities like a spanning tree, nearest first, each new road routed
// over the cheapest ground.
void buildRoads(MapDocument& document, const std::vector<HexPosition>& cities) {
    // Grown from cities[0], which is the mouth port city when one was placed. Each round joins the
    // unjoined city nearest by hex distance to any joined one. Strict < keeps the lowest index
    // pair on ties. An unreachable city gets an empty path and no road, but still counts as
    // joined.
    if (cities.empty()) return;
    std::vector<bool> joined(cities.size(), false);
    joined[0] = true;
    for (std::size_t added = 1; added < cities.size(); ++added) {
        std::size_t from = 0;
        std::size_t to = 0;
        int nearest = -1;
        for (std::size_t a = 0; a < cities.size(); ++a) {
            if (!joined[a]) continue;
            for (std::size_t b = 0; b < cities.size(); ++b) {
                if (joined[b]) continue;
                const int distance = hexDistance(cities[a], cities[b]);
                if (nearest < 0 || distance < nearest) {
                    nearest = distance;
                    from = a;
                    to = b;
                }
            }
        }
        joined[to] = true;
        const HexPosition goal = cities[to];
        setRoads(document,
                 cheapestPath(
                     cities[from], [&](HexPosition hex) { return hex == goal; },
                     [&](HexPosition a, HexPosition b) { return roadStepCost(document, a, b); }));
    }
}

} // namespace

// The mouth city comes first so it roots the road tree. Coastal ports are placed before inland
// towns, so inland towns keep their distance from every port.
void placeTownsAndRoads(DemoScenario& scenario) {
    MapDocument& document = scenario.document;
    std::vector<HexPosition> cities;
    const std::optional<HexPosition> portCity = placePortCity(scenario);
    if (portCity) cities.push_back(*portCity);
    std::vector<HexPosition> portCities = placeCoastalPorts(scenario, cities);
    placeInlandCities(document, scenario.recipe, cities);
    buildRoads(document, cities);
    // Ports refuse road steps, so each port city is linked to its adjacent port hexes separately,
    // after the network is built.
    if (portCity) portCities.insert(portCities.begin(), *portCity);
    for (HexPosition city : portCities) {
        for (HexSide side : hexSides) {
            const HexPosition next = hexNeighbour(city, side);
            if (isOverlayHex(next) && hexAt(document, next).terrain == terrain::port)
                setRoads(document, {city, next});
        }
    }
}

} // namespace hq::demo

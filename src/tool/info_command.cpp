// hexquill-tool info: what a MAP file holds, counted over the hexes the editor
// shows (columns 0..43, rows 0..38).
#include "document/catalogues.h"
#include "document/map_document.h"
#include "document/map_file.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

#include <cstdio>
#include <map>
#include <string>

namespace hq::tool {

namespace {

// Two uppercase hex digits and the terminating zero fill the three chars: 10 prints "0A".
std::string hexByte(std::uint8_t value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

struct HexCounts {
    std::map<int, int> perTerrain;          // terrain value -> hexes
    std::map<std::string, int> perRoadName; // road combination name -> hexes
    std::map<std::string, int> firstMask;   // road name -> smallest mask, for the order
    int unnamedTerrain = 0;
    int eastWestRoads = 0;
};

// Walks the overlay hexes row by row. Each hex adds one to its terrain count and to its road name
// count. It may also add one to unnamedTerrain and to eastWestRoads.
HexCounts countHexes(const MapDocument& document, const TerrainCatalogue& terrains,
                     const RoadCatalogue& roads) {
    HexCounts counts;
    for (int row = 0; row < overlayRows; ++row) {
        for (int column = 0; column < overlayColumns; ++column) {
            const HexRecord& hex = document.hex(column, row);
            ++counts.perTerrain[hex.terrain];
            if (terrainNameOf(terrains, hex.terrain).empty()) ++counts.unnamedTerrain;
            const std::string& roadName = roadNameOf(roads, hex.roads);
            ++counts.perRoadName[roadName];
            // try_emplace stores only the first mask seen for a name, and later smaller masks
            // lower it. So if a name is met with masks 5 and then 3, it ends at 3.
            const auto first = counts.firstMask.try_emplace(roadName, hex.roads).first;
            if (hex.roads < first->second) first->second = hex.roads;
            // Counts a hex once if any of eastWestRoadBits is set.
            if (hex.roads & eastWestRoadBits) ++counts.eastWestRoads;
        }
    }
    return counts;
}

} // namespace

int runInfo(const std::filesystem::path& mapFile, std::ostream& out, std::ostream& err) {
    MapDocument document;
    std::error_code cause;
    const MapReadError error = readMapFile(mapFile, document, cause);
    if (error != MapReadError::None) {
        err << "hexquill-tool: " << mapFile.string() << " " << mapReadProblemText(error, cause)
            << "\n";
        return toolBadInput;
    }
    const TerrainCatalogue terrains = fillTerrainCatalogue();
    const RoadCatalogue roads = fillRoadCatalogue();
    const HexCounts counts = countHexes(document, terrains, roads);
    const MapPrelude& prelude = document.prelude;

    out << "map number: " << prelude.mapNumber << "\n";
    out << "prelude words: " << prelude.preludeWord1 << " " << prelude.preludeWord2 << "\n";
    out << "prelude bytes:";
    for (std::uint8_t byte : prelude.preludeBytes)
        out << " " << hexByte(byte);
    out << "\n";

    out << "terrain (hexes of " << overlayCount << "):\n";
    // std::map iterates by ascending terrain value, so terrains print in that order.
    for (const auto& [terrain, hexes] : counts.perTerrain) {
        const std::string& name = terrainNameOf(terrains, terrain);
        out << "  " << (name.empty() ? "unnamed terrain " + std::to_string(terrain) : name) << ": "
            << hexes << "\n";
    }

    // Road names in the order of their smallest mask, so "NONE" comes first.
    std::multimap<int, std::string> roadOrder;
    // Inverts firstMask into mask-to-name pairs, which sort by mask.
    for (const auto& [name, mask] : counts.firstMask)
        roadOrder.emplace(mask, name);
    out << "roads (hexes of " << overlayCount << "):\n";
    // at() finds every name, since each name in firstMask was counted in perRoadName in the same
    // step.
    for (const auto& [mask, name] : roadOrder)
        out << "  " << name << ": " << counts.perRoadName.at(name) << "\n";

    // Warnings go to err after the report and do not change the exit code.
    if (counts.unnamedTerrain > 0)
        err << "warning: " << counts.unnamedTerrain
            << " hexes have a terrain value without a name\n";
    if (counts.eastWestRoads > 0)
        err << "warning: " << counts.eastWestRoads << " hexes use the road bits E or W\n";
    return toolSucceeded;
}

} // namespace hq::tool

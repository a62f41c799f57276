#pragma once
// A switch of a map's tiles left part-way, laid out by hand from the record's
// format: the record, the new tiles under their own names, the earlier tiles.
#include "common/temp_folder.h"
#include "graphics/tile_switch.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hq::test {

using TileFiles = std::map<std::string, std::vector<std::uint8_t>>; // name -> bytes

inline std::string recordLine(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::span<const std::uint8_t> whole(bytes);
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx",
                  static_cast<unsigned long long>(tileChecksum(std::span(&whole, 1))));
    return "new " + name + " " + std::to_string(bytes.size()) + " " + checksum + "\n";
}

// The earlier tiles in place, the new ones written under their own names, and
// the record of the switch between them, before any tile moved.
inline void layInterruptedSwitch(const std::filesystem::path& folder, const std::string& baseName,
                                 const TileFiles& earlier, const TileFiles& newTiles) {
    std::string record = "Hexquill tile switch 1\n";
    for (const auto& [name, bytes] : newTiles) {
        writeBytes(folder / stagedTileName(name), bytes);
        record += recordLine(name, bytes);
    }
    for (const auto& [name, bytes] : earlier) {
        writeBytes(folder / name, bytes);
        record += "old " + name + "\n";
    }
    writeText(folder / switchRecordName(baseName), record + "end\n");
}

} // namespace hq::test

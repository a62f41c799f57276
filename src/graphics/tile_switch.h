#pragma once
// Switching a map's tiles from an earlier picture to a new one as a whole, so
// that a crash, a kill or a power cut part-way leaves one picture or the other,
// never a mix of both.
//
// The new tiles are first written in full under names of their own beside the
// tiles (".MAP1200.SHP.new"). Then a record of the switch (".MAP12.switch")
// names them, with their sizes and checksums, and the earlier tiles of the map
// in any letter case. Then every earlier tile is set aside (".map1201.shp.old"),
// every new tile takes its name, the set-aside tiles go, and the record last.
// Whoever finds a record finishes that switch before anything else: forward
// when every new tile is whole, under its own name or already under the
// tile's, else back to the earlier tiles. Either way is safe to run again
// after a kill part-way.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace hq {

// A new tile written in full under stagedTileName(name), not yet in place.
struct StagedTile {
    std::string name; // the tile's own name, "MAP1200.SHP"
    std::uint64_t size = 0;
    std::uint64_t checksum = 0; // tileChecksum of its bytes
};

// The hidden names beside the tiles: the record of a switch of the map whose
// tiles are named baseName + XY + ".SHP", a new tile before it takes its name,
// an earlier tile set aside.
std::string switchRecordName(std::string_view baseName);
std::string stagedTileName(std::string_view tileName);
std::string setAsideTileName(std::string_view tileName);

// A checksum of a tile's bytes, given in pieces (64-bit FNV-1a).
std::uint64_t tileChecksum(std::span<const std::span<const std::uint8_t>> pieces);

struct TileSwitchResult {
    std::error_code error;        // set when the switch failed
    std::filesystem::path failed; // the file that could not be moved or removed
    bool settingAside = false;    // it failed setting an earlier tile aside
    // After a failure: the earlier tiles are back in place and the record is
    // gone. Else the record stays, for whoever comes next to finish the switch.
    bool undone = false;
};

// Records the switch and carries it out: the staged tiles take their names and
// every earlier tile of the map goes. On a failure part-way it goes back to the
// earlier tiles; the staged tiles are gone either way, unless the record stays.
TileSwitchResult switchTiles(const std::filesystem::path& folder, std::string_view baseName,
                             const std::vector<StagedTile>& tiles);

// What finishing a switch found and did.
struct SwitchRecovery {
    enum class Outcome {
        None,       // no switch was left unfinished
        Completed,  // the new tiles of an interrupted switch were put in place
        RolledBack, // a new tile was not whole: the earlier tiles were put back
        Failed,     // it could not be finished; error and failed say why
    } outcome = Outcome::None;
    std::error_code error;
    std::filesystem::path failed;
};

// Finishes a switch of the map's tiles that was interrupted, if there is one.
// Also removes new tiles a conversion left before its record, when asked to
// (only a conversion of the map asks, as no other may be under way then).
SwitchRecovery finishTileSwitch(const std::filesystem::path& folder, std::string_view baseName,
                                bool removeLeftStagedTiles = false);

// What the user is told about a switch that was finished: empty for None.
std::string switchRecoveryText(const std::filesystem::path& folder, std::string_view baseName,
                               const SwitchRecovery& recovery);

} // namespace hq

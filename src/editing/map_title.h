#pragma once
// What names the map in memory to the user: the window's title and the passing
// notice after a save.
#include <cstdint>
#include <filesystem>
#include <string>

namespace hq {

struct ProgramState;

// The map's name for the window's title: its file's name once it has a file,
// the picture's file name while a picture is being imported, "Untitled" for a
// map made without a file; empty while no map or picture is shown.
std::string mapTitleName(const ProgramState& state);

// "Saved MAP01.MAP at 14:02": the file's name and the local time of the save,
// hours and minutes.
std::string savedNoticeText(const std::filesystem::path& file, std::int64_t secondsSinceEpoch);

// The seconds since 1970-01-01 UTC now.
std::int64_t secondsNow();

} // namespace hq

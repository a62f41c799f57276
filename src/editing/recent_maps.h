#pragma once
// "Recent Maps": the map files last opened or saved, newest first, kept in a
// small file of their own in the user's settings folder (hexquill.ini keeps its
// three lines). The list is a convenience: a missing or odd file gives an empty
// or shorter list, never an error.
#include "editing/state_change.h"
#include "editing/user_questions.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace hq {

struct ProgramState;

inline constexpr std::size_t recentMapLimit = 8;
inline constexpr const char* recentMapsFileName = "recent-maps.txt";

// The file's text: the line "Hexquill recent maps 1", then one path a line
// (its bytes as the system gives them), each line ended by LF; CR LF, as an
// editor on Windows writes it, is read as well. Reading skips empty lines,
// lines with control characters and repeats, and keeps at most recentMapLimit;
// any other first line gives nothing.
std::vector<std::filesystem::path> parseRecentMaps(std::span<const std::uint8_t> bytes);
std::string recentMapsText(const std::vector<std::filesystem::path>& maps);

// A path of the program's own small lists is one line of text: not empty, no
// control characters.
bool fitsOnALine(std::string_view text);

// The path as the lists keep a map: whole and without "." or ".." steps.
std::filesystem::path wholeMapPath(const std::filesystem::path& path);

// Puts `path` first, removing it further down, and keeps at most recentMapLimit.
// A path that a line can't hold (a line break in its name) is left out.
void putFirst(std::vector<std::filesystem::path>& maps, const std::filesystem::path& path);

// Reads the list from `file` into the state; the file is remembered for writing.
void loadRecentMaps(ProgramState& state, const std::filesystem::path& file);

// The map in memory was opened from or saved to `path`: first in the list,
// and the file written anew (a failure to write it is not worth a message).
void rememberRecentMap(ProgramState& state, const std::filesystem::path& path, StateChange& change);

// A choice from "Recent Maps": a file that is gone is removed from the list
// with a message; otherwise it opens as a click in the list opens a map.
StateChange openRecentMap(ProgramState& state, UserQuestions& questions,
                          const std::filesystem::path& path);

} // namespace hq

#pragma once
#include <ostream>
#include <span>
#include <string>

namespace hq {

// Exit codes of hexquill-tool.
inline constexpr int toolSucceeded = 0;
inline constexpr int toolBadInput =
    1; // a file is missing, short or unwritable, a number is not one
inline constexpr int toolBadUsage = 2; // unknown command or option, missing option

// Runs one hexquill-tool command; args are the words after the program name.
// Results go to out, warnings, errors and usage to err. Returns the exit code.
//   compose --shp-folder DIR --map-number N --output FILE.bmp
//   info FILE.MAP
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace hq

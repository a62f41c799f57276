#pragma once
#include <ostream>
#include <span>
#include <string>

namespace hq {

// Exit codes of hexquill-tool.
inline constexpr int toolSucceeded = 0;
// A file or folder is missing, short or unwritable, or a number is not one.
inline constexpr int toolBadInput = 1;
// An unknown command or option, or a missing option.
inline constexpr int toolBadUsage = 2;

// A command that draws or reads picture formats with Qt (render, remap, convert
// --remap); args start with the command's name. hexquill-tool hands these to hexquill-tool-qt, so
// that every other command starts without loading Qt.
using QtCommandRunner = int (*)(std::span<const std::string> args, std::ostream& out,
                                std::ostream& err);

// Exit codes of hexquill-tool check, as checkers have them: problems found, and
// a file that could not be read (or, with --fix, written).
inline constexpr int checkFoundProblems = 1;
inline constexpr int checkUnreadable = 2;

// Runs one hexquill-tool command; args are the words after the program name.
// Results go to out, warnings, errors and usage to err. Returns the exit code.
//   compose --shp-folder DIR --map-number N --output FILE.bmp
//   convert --bmp FILE.bmp --map-number TEXT --width W --height H --shp-folder DIR [--force]
//           [--remap [--dither] [--fit] [--exclude LIST]]  (--remap through runQtCommand)
//   info FILE.MAP
//   demo --output DIR [--force]
//   check [--fix OUT] MAPFILE...
//   guess --map FILE.MAP --shp-folder DIR --output OUT.MAP [--examples LIST] [--style FILE]
//         [--roads] [--report FILE.csv]
//   learn --map FILE.MAP --shp-folder DIR --output FILE [--examples LIST]
//   render --map FILE.MAP --shp-folder DIR --output FILE.png [--hex-sides] [--terrain]
//          [--roads] [--strategic]                      (through runQtCommand)
//   remap --input PICTURE --output FILE.bmp [--dither] [--fit] [--exclude LIST]
//                                                        (through runQtCommand)
//   --help, --version
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            QtCommandRunner runQtCommand);

// runTool, then flushes out: when the results could not be written (a full disk,
// a closed pipe) a command that succeeded says so on err and returns toolBadInput.
int runToolAndFlush(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                    QtCommandRunner runQtCommand);

// The Qt commands run in this process (qt_commands.cpp).
int runQtCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// runTool and runToolAndFlush with every command run in this process: for
// hexquill-tool-qt and tests. Only programs that link Qt have them.
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int runToolAndFlush(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace hq

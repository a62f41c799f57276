// Reading hexquill-tool's arguments. No shell ever sees them: each word is used
// as it stands, file names included.
#include "tool/tool_commands.h"

#include "common/app_info.h"
#include "common/file_io.h"
#include "graphics/tile_conversion.h"
#include "tool/command_options.h"
#include "tool/tool_command_parts.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace hq {

namespace {

using tool::badUsage;
using tool::parseWholeNumber;
using tool::readOptions;

// Map numbers are signed 16-bit in the MAP file, so only those are accepted.
std::optional<int> parseMapNumber(const std::string& text) {
    // A text that is not a whole number, or one outside -32768..32767 such as "40000", gives
    // nullopt.
    const auto value = parseWholeNumber(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return value;
}

int compose(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    tool::CommandOptions options =
        readOptions(args, "compose", {"--shp-folder", "--map-number", "--output"});
    // Any problem readOptions found with the words is reported as bad usage before any value is
    // used.
    if (!options.problem.empty()) return badUsage(err, options.problem);
    auto& values = options.values;

    const auto mapNumber = parseMapNumber(values["--map-number"]);
    if (!mapNumber) {
        // A map number that is not one is bad input (exit 1), not bad usage.
        err << "hexquill-tool: '" << values["--map-number"]
            << "' is not a map number (a whole number from -32768 to 32767)\n";
        return toolBadInput;
    }
    return tool::runCompose(
        {pathFromText(values["--shp-folder"]), *mapNumber, pathFromText(values["--output"])}, out,
        err);
}

// With --remap the picture may be of any format, which only Qt's readers read.
int convert(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            QtCommandRunner runQtCommand) {
    // convert is given args with the command name still on, because runQtCommand takes args
    // starting with the name. The options are read first, so a usage problem is reported without
    // involving Qt.
    const auto read = tool::readConvertOptions(args.subspan(1), err);
    if (!read.options) return read.exitCode;
    // The Qt runner gets every word again and reads the options for itself.
    if (read.options->remap) return runQtCommand(args, out, err);
    return tool::runConvert(*read.options, out, err);
}

int info(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // No file, or more than one, is a usage error.
    if (args.size() != 1) return badUsage(err, "info needs exactly one MAP file");
    return tool::runInfo(pathFromText(args[0]), out, err);
}

int demo(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    tool::DemoOptions options;
    bool hasOutput = false;
    // --force may come anywhere. --output takes the next word, and a later --output replaces an
    // earlier one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--force") {
            options.force = true;
        } else if (args[i] == "--output") {
            if (i + 1 >= args.size()) return badUsage(err, "option --output needs a value");
            options.output = pathFromText(args[++i]);
            hasOutput = true;
        } else {
            return badUsage(err, "unknown option '" + args[i] + "'");
        }
    }
    // The empty() test also refuses an empty value such as --output "".
    if (!hasOutput || options.output.empty())
        return badUsage(err, "demo needs the option --output");
    return tool::runDemo(options, out, err);
}

int check(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    tool::CheckOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fix") {
            if (i + 1 >= args.size()) return badUsage(err, "option --fix needs a value");
            if (options.fixOutput) return badUsage(err, "option --fix given twice");
            options.fixOutput = args[++i];
        } else if (args[i].starts_with("--")) {
            return badUsage(err, "unknown option '" + args[i] + "'");
        } else {
            options.maps.emplace_back(args[i]);
        }
    }
    if (options.maps.empty()) return badUsage(err, "check needs a MAP file");
    if (options.fixOutput && options.maps.size() != 1)
        return badUsage(err, "check --fix takes exactly one MAP file");
    return tool::runCheck(options, out, err);
}

// find looks the name up without adding it, so an option that was not given stays nullopt.
std::optional<std::filesystem::path> optionalPath(tool::CommandOptions& options,
                                                  const std::string& name) {
    const auto found = options.values.find(name);
    if (found == options.values.end()) return std::nullopt;
    return pathFromText(found->second);
}

int guess(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    tool::CommandOptions options = readOptions(args, "guess", {"--map", "--shp-folder", "--output"},
                                               {"--roads"}, {"--examples", "--style", "--report"});
    if (!options.problem.empty()) return badUsage(err, options.problem);
    // The fields follow GuessCommandOptions in order: map, shpFolder, output, examples, style,
    // roads, report.
    return tool::runGuess({pathFromText(options.values["--map"]),
                           pathFromText(options.values["--shp-folder"]),
                           pathFromText(options.values["--output"]),
                           optionalPath(options, "--examples"), optionalPath(options, "--style"),
                           options.flags.contains("--roads"), optionalPath(options, "--report")},
                          out, err);
}

int learn(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    tool::CommandOptions options =
        readOptions(args, "learn", {"--map", "--shp-folder", "--output"}, {}, {"--examples"});
    if (!options.problem.empty()) return badUsage(err, options.problem);
    return tool::runLearn(
        {pathFromText(options.values["--map"]), pathFromText(options.values["--shp-folder"]),
         pathFromText(options.values["--output"]), optionalPath(options, "--examples")},
        out, err);
}

// Major, minor and revision joined by dots, e.g. 1, 4, 0 gives "1.4.0".
std::string versionText() {
    return std::to_string(app::versionMajor) + "." + std::to_string(app::versionMinor) + "." +
           std::to_string(app::versionRevision);
}

} // namespace

int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
            QtCommandRunner runQtCommand) {
    // args[0] is the command. Most commands get the words after it, but convert, render and remap
    // pass the whole args on, since the Qt runner expects the name first.
    if (args.empty()) return badUsage(err, "no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "help") {
        out << tool::usageText;
        return toolSucceeded;
    }
    if (command == "--version") {
        out << "hexquill-tool " << versionText() << "\n";
        return toolSucceeded;
    }
    if (command == "compose") return compose(args.subspan(1), out, err);
    if (command == "convert") return convert(args, out, err, runQtCommand);
    if (command == "info") return info(args.subspan(1), out, err);
    if (command == "demo") return demo(args.subspan(1), out, err);
    if (command == "render" || command == "remap") return runQtCommand(args, out, err);
    if (command == "check") return check(args.subspan(1), out, err);
    if (command == "guess") return guess(args.subspan(1), out, err);
    if (command == "learn") return learn(args.subspan(1), out, err);
    return badUsage(err, "unknown command '" + command + "'");
}

int runToolAndFlush(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                    QtCommandRunner runQtCommand) {
    // Flushing makes a failed write show in out's state. A command that failed keeps its own exit
    // code; only a success whose output could not be written, say to a closed pipe, becomes
    // toolBadInput.
    const int code = runTool(args, out, err, runQtCommand);
    out.flush();
    if (out || code != toolSucceeded) return code;
    err << "hexquill-tool: cannot write the results to the output\n";
    return toolBadInput;
}

} // namespace hq

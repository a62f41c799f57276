// The commands of hexquill-tool that need Qt, and the whole tool run in one
// process: what hexquill-tool-qt does with the words hexquill-tool hands it.
#include "common/file_io.h"
#include "tool/command_options.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

namespace hq {

namespace {

// render takes three required values and five flags. A problem in reading them is reported as bad
// usage, and the flags go to runRender in this order.
int render(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    tool::CommandOptions options =
        tool::readOptions(args, "render", {"--map", "--shp-folder", "--output"},
                          {"--hex-sides", "--terrain", "--roads", "--strategic", "--terrain-fill"});
    if (!options.problem.empty()) return tool::badUsage(err, options.problem);
    auto& values = options.values;
    // True when the flag appears on the command line.
    auto given = [&](const char* flag) { return options.flags.contains(flag); };
    return tool::runRender({pathFromText(values["--map"]), pathFromText(values["--shp-folder"]),
                            pathFromText(values["--output"]), given("--hex-sides"),
                            given("--terrain"), given("--roads"), given("--strategic"),
                            given("--terrain-fill")},
                           out, err);
}

int remap(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const auto read = tool::readRemapOptions(args, err);
    // When reading the options fails, readRemapOptions has already reported it, and its exitCode
    // is returned.
    return read.options ? tool::runRemap(*read.options, out, err) : read.exitCode;
}

int convert(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const auto read = tool::readConvertOptions(args, err);
    if (!read.options) return read.exitCode;
    // --remap reads any picture and remaps it first; without it convert reads the BMP as "Read
    // BMP" does.
    return read.options->remap ? tool::runRemappedConvert(*read.options, out, err)
                               : tool::runConvert(*read.options, out, err);
}

} // namespace

// Dispatches on the first word and passes on the rest. With no words the message names the empty
// command ''.
int runQtCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "render") return render(args.subspan(1), out, err);
    if (!args.empty() && args[0] == "remap") return remap(args.subspan(1), out, err);
    if (!args.empty() && args[0] == "convert") return convert(args.subspan(1), out, err);
    return tool::badUsage(err, "unknown command '" + (args.empty() ? "" : args[0]) + "'");
}

// Hands runQtCommand to the general runner as the handler for the commands that need Qt, so in
// this program they run in the same process.
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return runTool(args, out, err, runQtCommand);
}

int runToolAndFlush(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return runToolAndFlush(args, out, err, runQtCommand);
}

} // namespace hq

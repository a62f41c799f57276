// Reading hexquill-tool's arguments. No shell ever sees them: each word is used
// as it stands, file names included.
#include "tool/tool_commands.h"

#include "common/app_info.h"
#include "tool/tool_command_parts.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

namespace hq {

namespace {

constexpr const char* usageText =
    "usage:\n"
    "  hexquill-tool compose --shp-folder DIR --map-number N --output FILE.bmp\n"
    "      decodes the SHP tiles of map N into the 1920 x 1920 composite bitmap\n"
    "      and prints the picture's width and height\n"
    "  hexquill-tool info FILE.MAP\n"
    "      prints the map number, the prelude and the terrain and road counts\n"
    "  hexquill-tool --help | --version\n";

int badUsage(std::ostream& err, const std::string& problem) {
    err << "hexquill-tool: " << problem << "\n" << usageText;
    return toolBadUsage;
}

// Map numbers are signed 16-bit in the MAP file, so only those are accepted.
std::optional<int> parseMapNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return value;
}

int compose(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::map<std::string, std::string> values{
        {"--shp-folder", {}}, {"--map-number", {}}, {"--output", {}}};
    std::map<std::string, bool> seen;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const auto option = values.find(args[i]);
        if (option == values.end()) return badUsage(err, "unknown option '" + args[i] + "'");
        if (i + 1 >= args.size()) return badUsage(err, "option " + args[i] + " needs a value");
        option->second = args[i + 1];
        seen[args[i]] = true;
    }
    for (const auto& [name, value] : values)
        if (!seen[name]) return badUsage(err, "compose needs the option " + name);

    const auto mapNumber = parseMapNumber(values["--map-number"]);
    if (!mapNumber) {
        err << "hexquill-tool: '" << values["--map-number"]
            << "' is not a map number (a whole number from -32768 to 32767)\n";
        return toolBadInput;
    }
    return tool::runCompose({values["--shp-folder"], *mapNumber, values["--output"]}, out, err);
}

int info(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return badUsage(err, "info needs exactly one MAP file");
    return tool::runInfo(args[0], out, err);
}

std::string versionText() {
    return std::to_string(app::versionMajor) + "." + std::to_string(app::versionMinor) + "." +
           std::to_string(app::versionRevision);
}

} // namespace

int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return badUsage(err, "no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "help") {
        out << usageText;
        return toolSucceeded;
    }
    if (command == "--version") {
        out << "hexquill-tool " << versionText() << "\n";
        return toolSucceeded;
    }
    if (command == "compose") return compose(args.subspan(1), out, err);
    if (command == "info") return info(args.subspan(1), out, err);
    return badUsage(err, "unknown command '" + command + "'");
}

} // namespace hq

// Reading hexquill-tool's arguments. No shell ever sees them: each word is used
// as it stands, file names included.
#include "tool/tool_commands.h"

#include "common/app_info.h"
#include "graphics/tile_conversion.h"
#include "tool/tool_command_parts.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace hq {

namespace {

constexpr const char* usageText =
    "usage:\n"
    "  hexquill-tool compose --shp-folder DIR --map-number N --output FILE.bmp\n"
    "      decodes the SHP tiles of map N into the 1920 x 1920 composite bitmap\n"
    "      and prints the picture's width and height\n"
    "  hexquill-tool convert --bmp FILE.bmp --map-number TEXT --width W --height H\n"
    "                        --shp-folder DIR [--force]\n"
    "      cuts the top left W x H pixels of an uncompressed 256-colour BMP into the\n"
    "      SHP tiles MAP<TEXT>XY.SHP and prints each file written; tiles of that\n"
    "      number that exist already are replaced only with --force\n"
    "  hexquill-tool info FILE.MAP\n"
    "      prints the map number, the prelude and the terrain and road counts\n"
    "  hexquill-tool demo --output DIR [--force]\n"
    "      writes a scenario map of our own as map 1: DIR/maps/MAP01.MAP and the\n"
    "      tiles DIR/shp/MAP0100.SHP .. MAP0123.SHP; --force overwrites them\n"
    "  hexquill-tool render --map FILE.MAP --shp-folder DIR --output FILE.png\n"
    "                       [--hex-sides] [--terrain] [--roads] [--strategic]\n"
    "      draws the map's 1920 x 1920 picture with the chosen layers as the map\n"
    "      area shows them (hex sides, terrain outlines, road pictures) and writes\n"
    "      it as PNG; --strategic squeezes it into the strategic view's square\n"
    "  hexquill-tool --help | --version\n";

int badUsage(std::ostream& err, const std::string& problem) {
    err << "hexquill-tool: " << problem << "\n" << usageText;
    return toolBadUsage;
}

struct CommandOptions {
    std::map<std::string, std::string> values; // option -> the word after it
    std::set<std::string> flags;               // the flags given
    std::string problem;                       // wrong usage; empty when all is well
};

// Reads a command's words: each option of `required` with the word after it as
// its value, and the options of `flags` alone. Every required option must come.
CommandOptions readOptions(std::span<const std::string> args, const std::string& command,
                           const std::set<std::string>& required,
                           const std::set<std::string>& flags = {}) {
    CommandOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (flags.contains(word)) {
            options.flags.insert(word);
        } else if (!required.contains(word)) {
            options.problem = "unknown option '" + word + "'";
            return options;
        } else if (i + 1 >= args.size()) {
            options.problem = "option " + word + " needs a value";
            return options;
        } else {
            options.values[word] = args[++i];
        }
    }
    for (const std::string& name : required)
        if (!options.values.contains(name)) {
            options.problem = command + " needs the option " + name;
            break;
        }
    return options;
}

std::optional<int> parseWholeNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Map numbers are signed 16-bit in the MAP file, so only those are accepted.
std::optional<int> parseMapNumber(const std::string& text) {
    const auto value = parseWholeNumber(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return value;
}

int compose(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandOptions options =
        readOptions(args, "compose", {"--shp-folder", "--map-number", "--output"});
    if (!options.problem.empty()) return badUsage(err, options.problem);
    auto& values = options.values;

    const auto mapNumber = parseMapNumber(values["--map-number"]);
    if (!mapNumber) {
        err << "hexquill-tool: '" << values["--map-number"]
            << "' is not a map number (a whole number from -32768 to 32767)\n";
        return toolBadInput;
    }
    return tool::runCompose({values["--shp-folder"], *mapNumber, values["--output"]}, out, err);
}

int convert(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandOptions options =
        readOptions(args, "convert",
                    {"--bmp", "--map-number", "--width", "--height", "--shp-folder"}, {"--force"});
    if (!options.problem.empty()) return badUsage(err, options.problem);
    auto& values = options.values;

    // The same check as the map number window: only digits reach the file names.
    const auto numberText = mapNumberText(values["--map-number"]);
    if (!numberText) {
        err << "hexquill-tool: '" << values["--map-number"]
            << "' is not a map number (digits only)\n";
        return toolBadInput;
    }
    const auto width = parseWholeNumber(values["--width"]);
    const auto height = parseWholeNumber(values["--height"]);
    if (!width || !height) {
        const char* name = !width ? "--width" : "--height";
        err << "hexquill-tool: " << name << " '" << values[name] << "' is not a whole number\n";
        return toolBadInput;
    }
    return tool::runConvert({values["--bmp"], *numberText, *width, *height, values["--shp-folder"],
                             options.flags.contains("--force")},
                            out, err);
}

int info(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return badUsage(err, "info needs exactly one MAP file");
    return tool::runInfo(args[0], out, err);
}

int demo(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    tool::DemoOptions options;
    bool hasOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--force") {
            options.force = true;
        } else if (args[i] == "--output") {
            if (i + 1 >= args.size()) return badUsage(err, "option --output needs a value");
            options.output = args[++i];
            hasOutput = true;
        } else {
            return badUsage(err, "unknown option '" + args[i] + "'");
        }
    }
    if (!hasOutput || options.output.empty())
        return badUsage(err, "demo needs the option --output");
    return tool::runDemo(options, out, err);
}

int render(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CommandOptions options = readOptions(args, "render", {"--map", "--shp-folder", "--output"},
                                         {"--hex-sides", "--terrain", "--roads", "--strategic"});
    if (!options.problem.empty()) return badUsage(err, options.problem);
    auto& values = options.values;
    auto given = [&](const char* flag) { return options.flags.contains(flag); };
    return tool::runRender({values["--map"], values["--shp-folder"], values["--output"],
                            given("--hex-sides"), given("--terrain"), given("--roads"),
                            given("--strategic")},
                           out, err);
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
    if (command == "convert") return convert(args.subspan(1), out, err);
    if (command == "info") return info(args.subspan(1), out, err);
    if (command == "demo") return demo(args.subspan(1), out, err);
    if (command == "render") return render(args.subspan(1), out, err);
    return badUsage(err, "unknown command '" + command + "'");
}

int runToolAndFlush(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const int code = runTool(args, out, err);
    out.flush();
    if (out || code != toolSucceeded) return code;
    err << "hexquill-tool: cannot write the results to the output\n";
    return toolBadInput;
}

} // namespace hq

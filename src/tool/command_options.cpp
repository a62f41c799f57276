#include "tool/command_options.h"

#include "tool/tool_commands.h"

#include <charconv>

namespace hq::tool {

const char* const usageText =
    "usage:\n"
    "  hexquill-tool compose --shp-folder DIR --map-number N --output FILE.bmp\n"
    "      decodes the SHP tiles of map N into the 1920 x 1920 composite bitmap\n"
    "      and prints the picture's width and height\n"
    "  hexquill-tool convert --bmp FILE.bmp --map-number TEXT --width W --height H\n"
    "                        --shp-folder DIR [--force]\n"
    "      cuts the top left W x H pixels of an uncompressed 256-colour BMP into the\n"
    "      SHP tiles that map TEXT reads (MAP0100.SHP .. for 1) and prints each file\n"
    "      written; tiles of that number that exist already are replaced only with\n"
    "      --force\n"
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
    "  hexquill-tool check [--fix OUT] MAPFILE...\n"
    "      prints the map problems of each file, one line each, as\n"
    "      FILE:COLUMN,ROW: MESSAGE: roads with no partner in the hex across the\n"
    "      side, road bits E or W, unknown terrain; exits with 0 when there are\n"
    "      none, 1 when there are, 2 when a file cannot be read. --fix writes OUT,\n"
    "      a copy of the one MAPFILE with every one-sided road completed, and\n"
    "      prints the problems left in it\n"
    "  hexquill-tool --help | --version\n";

int badUsage(std::ostream& err, const std::string& problem) {
    err << "hexquill-tool: " << problem << "\n" << usageText;
    return toolBadUsage;
}

CommandOptions readOptions(std::span<const std::string> args, const std::string& command,
                           const std::set<std::string>& required,
                           const std::set<std::string>& flags) {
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

} // namespace hq::tool

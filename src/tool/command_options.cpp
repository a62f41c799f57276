/*
 * Turns a hexquill-tool command's words into option values and flags, then, for convert and remap,
 * into their option structs. readOptions does the word-level reading and leaves a problem text,
 * which the readers turn into the usage text and toolBadUsage. Values that do not parse are told
 * in one line and give toolBadInput. The remapping options are read the same way for remap and for
 * convert --remap.
 */
#include "tool/command_options.h"

#include "common/file_io.h"
#include "graphics/tile_conversion.h"
#include "tool/tool_commands.h"

#include <algorithm>
#include <charconv>

namespace hq::tool {

// Each command's options are listed here by hand, so a name added to a readOptions call is not
// shown to users until it is written here too.
const char* const usageText =
    "usage:\n"
    "  hexquill-tool compose --shp-folder DIR --map-number N --output FILE.bmp\n"
    "      decodes the SHP tiles of map N into the 1920 x 1920 composite bitmap\n"
    "      and prints the picture's width and height\n"
    "  hexquill-tool convert --bmp FILE.bmp --map-number TEXT --width W --height H\n"
    "                        --shp-folder DIR [--force] [--remap [--dither] [--fit]\n"
    "                        [--exclude LIST]]\n"
    "      cuts the top left W x H pixels of an uncompressed 256-colour BMP into the\n"
    "      SHP tiles that map TEXT reads (MAP0100.SHP .. for 1) and prints each file\n"
    "      written; tiles of that number that exist already are replaced only with\n"
    "      --force; with --remap the picture may be of any format and is first\n"
    "      remapped as remap does\n"
    "  hexquill-tool info FILE.MAP\n"
    "      prints the map number, the prelude and the terrain and road counts\n"
    "  hexquill-tool demo --output DIR [--force]\n"
    "      writes a scenario map of our own as map 1: DIR/maps/MAP01.MAP and the\n"
    "      tiles DIR/shp/MAP0100.SHP .. MAP0123.SHP; --force overwrites them\n"
    "  hexquill-tool render --map FILE.MAP --shp-folder DIR --output FILE.png\n"
    "                       [--hex-sides] [--terrain] [--roads] [--strategic]\n"
    "                       [--terrain-fill]\n"
    "      draws the map's 1920 x 1920 picture with the chosen layers as the map\n"
    "      area shows them (hex sides, terrain outlines, road pictures, terrain\n"
    "      areas) and writes\n"
    "      it as PNG; --strategic squeezes it into the strategic view's square\n"
    "  hexquill-tool check [--fix OUT] MAPFILE...\n"
    "      prints the map problems of each file, one line each, as\n"
    "      FILE:COLUMN,ROW: MESSAGE: roads with no partner in the hex across the\n"
    "      side, road bits E or W, unknown terrain; exits with 0 when there are\n"
    "      none, 1 when there are, 2 when a file cannot be read. --fix writes OUT,\n"
    "      a copy of the one MAPFILE with every one-sided road completed, and\n"
    "      prints the problems left in it\n"
    "  hexquill-tool guess --map FILE.MAP --shp-folder DIR --output OUT.MAP\n"
    "                      [--examples LIST] [--style FILE] [--roads] [--report FILE.csv]\n"
    "      learns from the example hexes in LIST (one COLUMN,ROW a line; blank lines\n"
    "      and lines starting with # are skipped) and/or a style saved by learn,\n"
    "      guesses the terrain of every other hex from the map's picture (with\n"
    "      --roads its roads too) and writes OUT.MAP: examples unchanged, every\n"
    "      road on both sides, nothing else changed. --report writes\n"
    "      column,row,terrain,confidence,second per guessed hex. Prints the hexes\n"
    "      guessed and the estimated accuracy; exits with 0, 1 when there is\n"
    "      nothing to learn from, 2 when an input cannot be read\n"
    "  hexquill-tool learn --map FILE.MAP --shp-folder DIR --output FILE\n"
    "                      [--examples LIST]\n"
    "      saves as a style file what the map's picture says about its terrain and\n"
    "      roads, learned from every hex or from those in LIST, for guess --style\n"
    "      to guess maps painted the same way; exits as guess does\n"
    "  hexquill-tool remap --input PICTURE --output FILE.bmp [--dither] [--fit]\n"
    "                      [--exclude LIST]\n"
    "      turns a picture of any format (PNG, JPEG, GIF, BMP, ...) of at most\n"
    "      1920 x 1920 pixels into the game palette, each pixel the nearest game\n"
    "      colour, and writes it as the uncompressed 256-colour BMP that Read BMP\n"
    "      takes; prints its width and height and the mean colour error (CIE76).\n"
    "      --dither spreads each pixel's error over its neighbours (Floyd-\n"
    "      Steinberg), --fit scales a larger picture down keeping its aspect,\n"
    "      --exclude keeps palette indices out, for example 0,14-15\n"
    "  hexquill-tool --help | --version\n";

// The problem comes first on its own line, then the whole usage text, both on err; every usage
// failure of the readers ends here.
int badUsage(std::ostream& err, const std::string& problem) {
    err << "hexquill-tool: " << problem << "\n" << usageText;
    return toolBadUsage;
}

CommandOptions readOptions(std::span<const std::string> args, const std::string& command,
                           const std::set<std::string>& required,
                           const std::set<std::string>& flags,
                           const std::set<std::string>& optional) {
    CommandOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (flags.contains(word)) {
            options.flags.insert(word);
        } else if (!required.contains(word) && !optional.contains(word)) {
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

// from_chars takes an optional minus but no plus or blanks, and the whole text must be used: "12"
// is 12, while "", " 12", "12x" and a number outside int give nothing.
std::optional<int> parseWholeNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

namespace {

// Palette indices such as "0,14-15,250-255": numbers and ranges 0..255.
std::optional<PaletteIndexSet> parseIndexList(const std::string& text) {
    // The loop runs once more after the last comma, so an empty text or a trailing comma yields an
    // empty item that fails. For "0,14-15" the items are "0" and "14-15", setting 0, 14 and 15;
    // after the last item, start passes the end.
    PaletteIndexSet indices;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        const std::size_t dash = item.find('-');
        // A leading dash leaves an empty first part, so "-3" fails rather than reading as a
        // negative number; "5-" fails the same way.
        const auto first = parseWholeNumber(item.substr(0, dash));
        const auto last =
            dash == std::string::npos ? first : parseWholeNumber(item.substr(dash + 1));
        // Together these bounds keep every k within 0..255 and reject a reversed range such as
        // 15-14.
        if (!first || !last || *first < 0 || *last > 255 || *first > *last) return std::nullopt;
        for (int k = *first; k <= *last; ++k)
            indices.set(static_cast<std::size_t>(k));
        start = end + 1;
    }
    return indices;
}

// The remapping options of remap and convert --remap.
std::optional<PictureRemap> readRemapping(const CommandOptions& options, std::ostream& err) {
    // The flags become booleans; without --exclude the excluded set stays as PictureRemap starts
    // it. A bad list is told here and gives nullopt, which the callers turn into toolBadInput
    // rather than a usage error.
    PictureRemap remapping;
    remapping.dither = options.flags.contains("--dither");
    remapping.fit = options.flags.contains("--fit");
    if (const auto found = options.values.find("--exclude"); found != options.values.end()) {
        const auto excluded = parseIndexList(found->second);
        if (!excluded) {
            err << "hexquill-tool: --exclude '" << found->second
                << "' is not a list of palette indices 0..255 such as 0,14-15\n";
            return std::nullopt;
        }
        remapping.excluded = *excluded;
    }
    return remapping;
}

template <typename Options> OptionsRead<Options> failed(int exitCode) {
    // An empty options value with the exit code that the caller has already worked out.
    return {std::nullopt, exitCode};
}

} // namespace

OptionsRead<ConvertOptions> readConvertOptions(std::span<const std::string> args,
                                               std::ostream& err) {
    CommandOptions options = readOptions(
        args, "convert", {"--bmp", "--map-number", "--width", "--height", "--shp-folder"},
        {"--force", "--remap", "--dither", "--fit"}, {"--exclude"});
    // A usage problem ends the reading before any value is looked at.
    if (!options.problem.empty()) return failed<ConvertOptions>(badUsage(err, options.problem));
    auto& values = options.values;
    const bool remap = options.flags.contains("--remap");
    // The remapping options are refused without --remap, as a usage error, before any value is
    // parsed; so when --remap is absent, readRemapping below only returns its defaults.
    for (const char* remapOnly : {"--dither", "--fit", "--exclude"})
        if (!remap && (options.flags.contains(remapOnly) || values.contains(remapOnly)))
            return failed<ConvertOptions>(
                badUsage(err, std::string(remapOnly) + " goes with --remap"));
    const auto remapping = readRemapping(options, err);
    if (!remapping) return failed<ConvertOptions>(toolBadInput);

    // The same check as the map number window: only digits reach the file names.
    const auto numberText = mapNumberText(values["--map-number"]);
    if (!numberText) {
        err << "hexquill-tool: '" << values["--map-number"]
            << "' is not a map number (digits only)\n";
        return failed<ConvertOptions>(toolBadInput);
    }
    // Only the form of the numbers is checked here, not their size; when both are wrong, only
    // --width is named.
    const auto width = parseWholeNumber(values["--width"]);
    const auto height = parseWholeNumber(values["--height"]);
    if (!width || !height) {
        const char* name = !width ? "--width" : "--height";
        err << "hexquill-tool: " << name << " '" << values[name] << "' is not a whole number\n";
        return failed<ConvertOptions>(toolBadInput);
    }
    // operator[] only finds values here, since readOptions has made sure that each required option
    // came.
    return {ConvertOptions{pathFromText(values["--bmp"]), *numberText, *width, *height,
                           pathFromText(values["--shp-folder"]), options.flags.contains("--force"),
                           remap, *remapping},
            toolSucceeded};
}

OptionsRead<RemapCommandOptions> readRemapOptions(std::span<const std::string> args,
                                                  std::ostream& err) {
    // options is const here, so at() reads the two required values, which readOptions has made
    // sure exist.
    const CommandOptions options =
        readOptions(args, "remap", {"--input", "--output"}, {"--dither", "--fit"}, {"--exclude"});
    if (!options.problem.empty())
        return failed<RemapCommandOptions>(badUsage(err, options.problem));
    const auto remapping = readRemapping(options, err);
    if (!remapping) return failed<RemapCommandOptions>(toolBadInput);
    return {RemapCommandOptions{pathFromText(options.values.at("--input")),
                                pathFromText(options.values.at("--output")), *remapping},
            toolSucceeded};
}

} // namespace hq::tool

/*
 * Reads everything guess and learn need, stopping at the first failure: the MAP file, then the
 * graphics folder and the picture composed from its tiles, then the example list, and last the
 * per-hex features of that picture. parseExampleList turns a list's text into hex positions.
 * readExampleList then attaches each position's terrain and roads from the document just read, so
 * the examples agree with the map. Each failure is reported on err and gives nothing.
 */
#include "tool/guess_inputs.h"

#include "analysis/guess_evaluation.h"
#include "common/file_io.h"
#include "document/map_file.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "tool/tool_command_parts.h"

#include <charconv>

namespace hq::tool {

namespace {

// Strips spaces and tabs from both ends and a carriage return from the end, so a list with CR LF
// line breaks parses like one with LF.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// from_chars must take the whole trimmed text: "12" gives 12, while "12a", "" and "+3" give
// nothing. "-1" passes here, but isOverlayHex rejects it later.
std::optional<int> wholeNumber(std::string_view text) {
    text = trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

// The examples a list file names, each known whole from the document; says on
// err what is wrong with the file.
std::optional<std::vector<HexExample>>
readExampleList(const std::filesystem::path& list, const MapDocument& document, std::ostream& err) {
    const FileRead read = readFile(list);
    if (!read) {
        err << "hexquill-tool: cannot read " << list.string() << ": " << fileErrorText(read.error)
            << "\n";
        return std::nullopt;
    }
    const ExampleList parsed = parseExampleList(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
    // badLine counts from 1; 0 means every line was good.
    if (parsed.badLine > 0) {
        err << "hexquill-tool: " << list.string() << ":" << parsed.badLine
            << ": not a hex as COLUMN,ROW with a column of 0..43 and a row of 0..38\n";
        return std::nullopt;
    }
    std::vector<HexExample> examples;
    // Duplicates are not removed: a hex listed twice becomes two examples.
    for (const HexPosition hex : parsed.hexes) {
        const HexRecord& record = document.hex(hex.column, hex.row);
        examples.push_back({hex, record.terrain, record.roads});
    }
    return examples;
}

} // namespace

ExampleList parseExampleList(std::string_view text) {
    ExampleList list;
    int number = 0;
    // Splits on LF, and a last line without LF still counts. number counts blank and comment lines
    // too, so badLine matches the file's own line numbers.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line =
            trimmed(text.substr(0, end == std::string_view::npos ? text.size() : end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t comma = line.find(',');
        // A line without a comma gives neither number. Everything after the first comma must be
        // one number, so "3,4,5" fails because "4,5" is not a whole number.
        const std::optional<int> column =
            comma == std::string_view::npos ? std::nullopt : wholeNumber(line.substr(0, comma));
        const std::optional<int> row =
            comma == std::string_view::npos ? std::nullopt : wholeNumber(line.substr(comma + 1));
        // Stops at the first bad line. The hexes already collected stay in the result, but
        // readExampleList discards them.
        if (!column || !row || !isOverlayHex({*column, *row})) {
            list.badLine = number;
            return list;
        }
        list.hexes.push_back({*column, *row});
    }
    return list;
}

std::optional<GuessInputs> readGuessInputs(const std::filesystem::path& map,
                                           const std::filesystem::path& shpFolder,
                                           const std::optional<std::filesystem::path>& list,
                                           WithoutList withoutList, std::ostream& err) {
    GuessInputs inputs;
    std::error_code cause;
    if (const MapReadError error = readMapFile(map, inputs.document, cause);
        error != MapReadError::None) {
        err << "hexquill-tool: " << map.string() << " " << mapReadProblemText(error, cause) << "\n";
        return std::nullopt;
    }
    if (!graphicsFolderFound(shpFolder, err)) return std::nullopt;
    Canvas canvas;
    CompositeHeader header;
    const MapPictureResult picture = composeMapPicture(
        shpFolder, graphicsBaseName(inputs.document.prelude.mapNumber), canvas, header);
    if (!picture.folderError.empty()) {
        err << "hexquill-tool: " << picture.folderError << "\n";
        return std::nullopt;
    }
    for (const std::string& warning : picture.warnings)
        err << "warning: " << warning << "\n";
    // With no tiles, or with a zero width or height, there is no picture to take features from.
    if (picture.graphics.tilesFound == 0 || picture.graphics.pictureWidth == 0 ||
        picture.graphics.pictureHeight == 0) {
        err << "hexquill-tool: no picture to learn from for " << map.string() << "\n";
        return std::nullopt;
    }
    // A given list takes precedence over withoutList.
    if (list) {
        std::optional<std::vector<HexExample>> listed =
            readExampleList(*list, inputs.document, err);
        if (!listed) return std::nullopt;
        inputs.examples = std::move(*listed);
    } else if (withoutList == WithoutList::EveryHex) {
        inputs.examples = everyHexExample(inputs.document);
    }
    // Features are computed last, only once every other input has been read.
    inputs.features =
        hexPictureFeatures(canvas, picture.graphics.pictureWidth, picture.graphics.pictureHeight);
    return inputs;
}

} // namespace hq::tool

/*
 * Reads and writes the per-user view file and moves remembered views into and out of the program
 * state. parseRememberedView splits the text into lines, requires the header first and hands each
 * later line to readSetting, which overwrites a default of RememberedView only when the line
 * passes every check; rememberedViewText writes the same keys back. readRememberedView and
 * writeRememberedView wrap these with a size limit and an atomic write. restoreView applies a view
 * through the same toggle and tool commands the user triggers, while rememberMapView keeps the
 * newest-first list of per-map origins, capped at mapViewLimit, that viewToRemember copies out.
 */
#include "editing/view_memory.h"

#include "common/file_io.h"
#include "editing/program_state.h"
#include "editing/recent_maps.h"
#include "editing/view_commands.h"
#include "editing/zoom_commands.h"
#include "graphics/canvas.h"
#include "view/hex_sets.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace hq {

namespace fs = std::filesystem;

namespace {

// The first line must equal this text exactly; any other first line makes the whole file count as
// absent.
constexpr std::string_view viewHeader = "Hexquill view 1";
// Far more than the settings and mapViewLimit paths of any length a file system allows.
constexpr std::size_t largestViewFile = 256 * 1024;
// Beyond any desktop's pixels, so that no sum of them overflows.
constexpr int largestWindowCoordinate = 100'000;

// Used both to read and to write the "tool" line; a tool without a word here writes no tool line
// and is read back as the default.
constexpr std::array<std::pair<DrawingTool, std::string_view>, 5> toolWords{{
    {DrawingTool::SelectHexes, "select"},
    {DrawingTool::PaintTerrain, "paint"},
    {DrawingTool::FillTerrain, "fill"},
    {DrawingTool::PickTerrain, "pick"},
    {DrawingTool::DrawRoads, "roads"},
}};

// The first word of `rest` (up to a blank or the end); `rest` keeps what follows the blank.
std::string_view nextWord(std::string_view& rest) {
    // Without a blank the whole rest is the word and rest becomes empty; two blanks in a row give
    // an empty word. For example "10 20 x" gives "10" and leaves "20 x".
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return word;
}

// A decimal number within [low, high], written as the program writes it: an
// optional minus and digits, nothing else.
std::optional<int> numberIn(std::string_view word, int low, int high) {
    // Seven characters hold every value these ranges allow, such as "-100000", so longer words are
    // refused before parsing and from_chars cannot overflow an int.
    if (word.empty() || word.size() > 7) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that is not a digit, so the end check refuses words
    // such as "12x"; a leading "+" or blank already fails from_chars.
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<bool> switchWord(std::string_view word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

// Exactly four numbers and a mode: anything after the mode leaves values non-empty and refuses the
// line. Width and height must be at least 1, while x and y may be negative.
std::optional<WindowPlace> windowPlace(std::string_view values) {
    const auto x = numberIn(nextWord(values), -largestWindowCoordinate, largestWindowCoordinate);
    const auto y = numberIn(nextWord(values), -largestWindowCoordinate, largestWindowCoordinate);
    const auto width = numberIn(nextWord(values), 1, largestWindowCoordinate);
    const auto height = numberIn(nextWord(values), 1, largestWindowCoordinate);
    const std::string_view mode = nextWord(values);
    if (!x || !y || !width || !height || !values.empty() ||
        (mode != "normal" && mode != "maximized"))
        return std::nullopt;
    return WindowPlace{*x, *y, *width, *height, mode == "maximized"};
}

// The path is all that follows the second number, blanks included, so a path with spaces is kept
// whole; coordinates run from 0 to fullPictureSide.
std::optional<MapViewPlace> mapPlace(std::string_view values) {
    const auto x = numberIn(nextWord(values), 0, fullPictureSide);
    const auto y = numberIn(nextWord(values), 0, fullPictureSide);
    if (!x || !y || !fitsOnALine(values)) return std::nullopt;
    return MapViewPlace{fs::path(std::string(values)), *x, *y};
}

// One setting line into the view; a line that is no valid setting changes nothing.
void readSetting(std::string_view line, RememberedView& view) {
    std::string_view values = line;
    const std::string_view key = nextWord(values);
    if (key == "window") {
        if (const auto place = windowPlace(values)) view.window = place;
    } else if (key == "zoom") {
        // The percent must also be one of zoomSteps' percents; a value inside 1 to 1000 that is no
        // step is skipped.
        const auto percent = numberIn(values, 1, 1000);
        if (percent && std::any_of(zoomSteps.begin(), zoomSteps.end(),
                                   [&](const ZoomStep& step) { return step.percent == *percent; }))
            view.zoomPercent = *percent;
    } else if (key == "hex-sides" || key == "terrain-overview" || key == "roads") {
        // Only the exact words "on" and "off" count; the ternary picks which of the three fields
        // the value goes into.
        if (const auto on = switchWord(values))
            (key == "hex-sides" ? view.hexSides
             : key == "roads"   ? view.roads
                                : view.terrainOverview) = *on;
    } else if (key == "tool") {
        // An unknown tool word matches no entry and leaves the tool unchanged.
        for (const auto& [tool, word] : toolWords)
            if (values == word) view.tool = tool;
    } else if (key == "brush") {
        // Only a size listed in brushSizes is taken, not every value from 1 to 100.
        const auto size = numberIn(values, 1, 100);
        if (size &&
            std::find(std::begin(brushSizes), std::end(brushSizes), *size) != std::end(brushSizes))
            view.brushSize = *size;
    } else if (key == "map") {
        const auto place = mapPlace(values);
        // A map line beyond mapViewLimit, or a later line for a map already kept, is dropped, so
        // the first line for a map wins and the file's order is kept.
        if (place && view.maps.size() < mapViewLimit &&
            std::none_of(view.maps.begin(), view.maps.end(),
                         [&](const MapViewPlace& kept) { return kept.map == place->map; }))
            view.maps.push_back(*place);
    }
}

std::string switchText(bool on) {
    return on ? "on" : "off";
}

} // namespace

std::optional<RememberedView> parseRememberedView(std::span<const std::uint8_t> bytes) {
    // The bytes are read as characters in place; the view holds no copy of them.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    RememberedView view;
    std::size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        // A last line without a newline runs to the text's end; after a final newline, at equals
        // the size and no empty line follows.
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The header must be the very first line, so even a blank line before it refuses the file;
        // empty lines later reach readSetting and match no key.
        if (first) {
            if (line != viewHeader) return std::nullopt;
            first = false;
            continue;
        }
        readSetting(line, view);
    }
    if (first) return std::nullopt; // not even the first line
    return view;
}

std::string rememberedViewText(const RememberedView& view) {
    std::string text(viewHeader);
    text += '\n';
    // The window line is written only when a place is known; otherwise reading leaves window
    // empty.
    if (const auto& place = view.window)
        text += "window " + std::to_string(place->x) + " " + std::to_string(place->y) + " " +
                std::to_string(place->width) + " " + std::to_string(place->height) +
                (place->maximized ? " maximized\n" : " normal\n");
    text += "zoom " + std::to_string(view.zoomPercent) + "\n";
    text += "hex-sides " + switchText(view.hexSides) + "\n";
    text += "terrain-overview " + switchText(view.terrainOverview) + "\n";
    text += "roads " + switchText(view.roads) + "\n";
    for (const auto& [tool, word] : toolWords)
        if (tool == view.tool) text += "tool " + std::string(word) + "\n";
    text += "brush " + std::to_string(view.brushSize) + "\n";
    for (const MapViewPlace& place : view.maps) {
        // A path that fails fitsOnALine is left out, since mapPlace would refuse it when reading
        // anyway.
        if (!fitsOnALine(place.map.string())) continue;
        text += "map " + std::to_string(place.x) + " " + std::to_string(place.y) + " " +
                place.map.string() + "\n";
    }
    return text;
}

std::optional<RememberedView> readRememberedView(const fs::path& file) {
    // Asking for one byte more than the limit lets a file over the limit show up as more than
    // largestViewFile bytes, and it is then refused.
    const FileRead read = readFile(file, largestViewFile + 1);
    if (!read || read.bytes.size() > largestViewFile) return std::nullopt;
    return parseRememberedView(read.bytes);
}

bool writeRememberedView(const fs::path& file, const RememberedView& view) {
    std::error_code ignored;
    // A failure to make the folder is ignored here; the write that follows then fails and reports
    // it.
    fs::create_directories(file.parent_path(), ignored);
    return static_cast<bool>(writeFileAtomically(file, rememberedViewText(view)));
}

StateChange restoreView(ProgramState& state, const RememberedView& view) {
    StateChange change;
    // Each layer is switched through its toggle only when it differs, so each switch brings its
    // own redraw and lock handling.
    if (state.view.hexGridShown != view.hexSides) change += toggleHexGrid(state);
    if (state.view.terrainOverviewShown != view.terrainOverview)
        change += toggleTerrainOverview(state);
    if (state.view.roadsShown != view.roads) change += toggleRoads(state);
    change += chooseTool(state, view.tool);
    state.tools.brushSize = view.brushSize;
    // The remembered percent becomes a zoom step with its origin at 0,0, matching the scroll to
    // the origin below; the map places are kept for when those maps open.
    state.zoom = ViewZoom{zoomStepOf(view.zoomPercent).percent, 0, 0};
    change.zoom = true;
    change.scroll = ScrollTarget{0, 0};
    state.editor.mapViews = view.maps;
    return change;
}

RememberedView viewToRemember(ProgramState& state, std::optional<WindowPlace> window) {
    // The open map's current place is put into the list first, so the copy below includes it.
    rememberMapView(state);
    RememberedView view;
    view.window = window;
    view.zoomPercent = state.zoom.percent;
    // The strategic view switched layers off for its own time only.
    const ViewFlags& flags = state.view;
    view.hexSides = flags.hexGridShown;
    // For example, with the roads on before entering the strategic view, roadsShown is false but
    // restoreRoads is true, so "roads on" is kept.
    view.terrainOverview = flags.terrainOverviewShown || flags.restoreTerrainOverview;
    view.roads = flags.roadsShown || flags.restoreRoads;
    view.tool = state.tools.tool;
    view.brushSize = state.tools.brushSize;
    view.maps = state.editor.mapViews;
    return view;
}

void rememberMapView(ProgramState& state) {
    EditorState& editor = state.editor;
    if (editor.mapFilePath.empty() || state.view.strategicView) return;
    // Origins are rounded and clamped to 0 through fullPictureSide, the range mapPlace accepts
    // when reading: 123.6 becomes 124 and -3 becomes 0.
    const auto kept = [](double origin) {
        return static_cast<int>(std::clamp(std::lround(origin), 0L, long{fullPictureSide}));
    };
    const MapViewPlace place{wholeMapPath(editor.mapFilePath), kept(state.zoom.originX),
                             kept(state.zoom.originY)};
    // Any older entry for the same map is removed before the new one goes to the front, so each
    // map appears once; past mapViewLimit the oldest entries fall off the end.
    std::erase_if(editor.mapViews, [&](const MapViewPlace& old) { return old.map == place.map; });
    editor.mapViews.insert(editor.mapViews.begin(), place);
    if (editor.mapViews.size() > mapViewLimit) editor.mapViews.resize(mapViewLimit);
}

std::optional<MapViewPlace> rememberedMapView(const ProgramState& state, const fs::path& map) {
    // The lookup uses the same wholeMapPath form that rememberMapView stores, so the same map
    // matches the path it was stored under.
    const fs::path whole = wholeMapPath(map);
    for (const MapViewPlace& place : state.editor.mapViews)
        if (place.map == whole) return place;
    return std::nullopt;
}

} // namespace hq

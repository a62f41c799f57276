#pragma once
// The view kept between runs, per user, in a small file of its own beside the
// recent maps (hexquill.ini keeps its three lines): the window's place and
// size, the zoom, the layers shown, the drawing tool and brush, and for each
// map file where its view last looked. Like the recent maps it is a
// convenience: a missing, odd or hostile file gives the view of a first run,
// never an error.
#include "editing/drawing_tools.h"
#include "editing/editor_state.h"
#include "editing/state_change.h"
#include "view/zoom.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hq {

struct ProgramState;

inline constexpr const char* viewMemoryFileName = "view.txt";
// Maps whose view place is kept, newest first.
inline constexpr std::size_t mapViewLimit = 32;

// The main window's place and size in the desktop's pixels: the normal place
// also while it is maximized.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    bool operator==(const WindowPlace&) const = default;
};

struct RememberedView {
    std::optional<WindowPlace> window;
    int zoomPercent = actualSizePercent;
    bool hexSides = true;
    bool terrainOverview = false;
    bool roads = false;
    DrawingTool tool = DrawingTool::SelectHexes;
    int brushSize = 1;
    std::vector<MapViewPlace> maps; // newest first

    bool operator==(const RememberedView&) const = default;
};

// The file's text, LF line ends: the line "Hexquill view 1", then one setting a
// line, a key and its values separated by blanks:
//   window X Y WIDTH HEIGHT normal|maximized
//   zoom PERCENT
//   hex-sides on|off, terrain-overview on|off, roads on|off
//   tool select|paint|fill|pick|roads
//   brush 1|7|19
//   map X Y PATH   (the path to the line's end, its bytes as the system gives them)
// Reading takes any other first line as no file at all; a line with an unknown
// key or a value out of range is skipped, keeping the first run's value. A
// CR before the LF is taken as part of the line end.
std::optional<RememberedView> parseRememberedView(std::span<const std::uint8_t> bytes);
std::string rememberedViewText(const RememberedView& view);

// Reads the file; nothing when it is missing, larger than any the program
// writes, or not of this format.
std::optional<RememberedView> readRememberedView(const std::filesystem::path& file);
// Writes the file through a safe write, making its folder when needed.
bool writeRememberedView(const std::filesystem::path& file, const RememberedView& view);

// At start-up, after the state's own start: the zoom, the layers, the tool and
// the brush as remembered; the places of the maps for when they open.
StateChange restoreView(ProgramState& state, const RememberedView& view);

// The view as it is now, to keep for the next run, with the window's place.
RememberedView viewToRemember(ProgramState& state, std::optional<WindowPlace> window);

// The open map's view place is kept for when that map opens again: first in
// the list. Nothing for a map without a file or in the strategic view.
void rememberMapView(ProgramState& state);

// Where the view of `map` last looked, if it is kept.
std::optional<MapViewPlace> rememberedMapView(const ProgramState& state,
                                              const std::filesystem::path& map);

} // namespace hq

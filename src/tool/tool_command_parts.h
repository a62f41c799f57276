#pragma once
// The commands of hexquill-tool, called by runTool once the arguments are read.
#include "document/map_file.h"
#include "graphics/bmp_import.h"
#include "graphics/palette_search.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hq::tool {

struct ComposeOptions {
    std::filesystem::path shpFolder;
    int mapNumber = 0;
    std::filesystem::path output;
};

// How a picture of any format is brought into the game palette.
struct PictureRemap {
    bool dither = false;
    PaletteIndexSet excluded;
    bool fit = false; // scale a larger picture down to 1920 x 1920, keeping its aspect
};

struct ConvertOptions {
    std::filesystem::path bmp;
    std::string mapNumberText; // digits only
    int width = 0;
    int height = 0;
    std::filesystem::path shpFolder;
    bool force = false; // replace tiles of the number that exist already
    bool remap = false; // any picture format, remapped to the game palette first
    PictureRemap remapping;
};

struct RemapCommandOptions {
    std::filesystem::path input;
    std::filesystem::path output;
    PictureRemap remapping;
};

struct DemoOptions {
    std::filesystem::path output;
    bool force = false;
};

// The layers drawn over the composed picture, as the map area draws them.
struct RenderOptions {
    std::filesystem::path map;
    std::filesystem::path shpFolder;
    std::filesystem::path output;
    bool hexSides = false;
    bool terrain = false;
    bool roads = false;
    bool strategic = false; // squeezed into the strategic view's square
    bool terrainFill = false;
};

// The MAP files to check; with fixOutput, exactly one.
struct CheckOptions {
    std::vector<std::filesystem::path> maps;
    std::optional<std::filesystem::path> fixOutput;
};

// guess: learns from the listed examples of the map and/or a style file.
struct GuessCommandOptions {
    std::filesystem::path map;
    std::filesystem::path shpFolder;
    std::filesystem::path output;
    std::optional<std::filesystem::path> examples;
    std::optional<std::filesystem::path> style;
    bool roads = false;
    std::optional<std::filesystem::path> report;
};

// learn: a style from the listed examples, or from every overlay hex.
struct LearnCommandOptions {
    std::filesystem::path map;
    std::filesystem::path shpFolder;
    std::filesystem::path output;
    std::optional<std::filesystem::path> examples;
};

int runCompose(const ComposeOptions& options, std::ostream& out, std::ostream& err);
int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err);
int runInfo(const std::filesystem::path& mapFile, std::ostream& out, std::ostream& err);
int runDemo(const DemoOptions& options, std::ostream& out, std::ostream& err);
int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);
int runGuess(const GuessCommandOptions& options, std::ostream& out, std::ostream& err);
int runLearn(const LearnCommandOptions& options, std::ostream& out, std::ostream& err);

// convert with the picture to cut read by `read`, which says on err why it
// could not read one; runConvert reads an uncompressed 256-colour BMP.
using ConvertPicture = std::function<std::optional<BmpImport>(std::ostream& err)>;
int runConvertWith(const ConvertOptions& options, const ConvertPicture& read, std::ostream& out,
                   std::ostream& err);

// The commands that read or draw pictures with Qt, in hexquill-tool-qt only.
int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err);
int runRemap(const RemapCommandOptions& options, std::ostream& out, std::ostream& err);
// convert --remap.
int runRemappedConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err);

// Why a MAP file could not be read, after its name: "is too short for a MAP
// file", "cannot be read: <reason>".
std::string mapReadProblemText(MapReadError error, const std::error_code& cause);

// Whether a folder of graphics is there to read; when it is not, says why on err.
bool graphicsFolderFound(const std::filesystem::path& folder, std::ostream& err);

} // namespace hq::tool

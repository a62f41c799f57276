#pragma once
// The commands of hexquill-tool, called by runTool once the arguments are read.
#include "document/map_file.h"

#include <filesystem>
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

struct ConvertOptions {
    std::filesystem::path bmp;
    std::string mapNumberText; // digits only
    int width = 0;
    int height = 0;
    std::filesystem::path shpFolder;
    bool force = false; // replace tiles of the number that exist already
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
};

// The MAP files to check; with fixOutput, exactly one.
struct CheckOptions {
    std::vector<std::filesystem::path> maps;
    std::optional<std::filesystem::path> fixOutput;
};

int runCompose(const ComposeOptions& options, std::ostream& out, std::ostream& err);
int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err);
int runInfo(const std::filesystem::path& mapFile, std::ostream& out, std::ostream& err);
int runDemo(const DemoOptions& options, std::ostream& out, std::ostream& err);
int runRender(const RenderOptions& options, std::ostream& out, std::ostream& err);
int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

// Why a MAP file could not be read, after its name: "is too short for a MAP
// file", "cannot be read: <reason>".
std::string mapReadProblemText(MapReadError error, const std::error_code& cause);

// Whether a folder of graphics is there to read; when it is not, says why on err.
bool graphicsFolderFound(const std::filesystem::path& folder, std::ostream& err);

} // namespace hq::tool

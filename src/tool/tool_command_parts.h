#pragma once
// The commands of hexquill-tool, called by runTool once the arguments are read.
#include <filesystem>
#include <ostream>
#include <string>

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

int runCompose(const ComposeOptions& options, std::ostream& out, std::ostream& err);
int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err);
int runInfo(const std::filesystem::path& mapFile, std::ostream& out, std::ostream& err);
int runDemo(const DemoOptions& options, std::ostream& out, std::ostream& err);

} // namespace hq::tool

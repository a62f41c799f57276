#pragma once
#include "settings/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hq {

struct EditorState {
    std::filesystem::path programFolder; // where hexquill.ini and BigBmp.bmp live
    FolderSettings folders;              // mapfolder, shpfolder, bmpfolder
    std::string currentMapFile;
    // The file the map in memory was last read from or written to; empty for a
    // map made by New or Read BMP that was never saved.
    std::filesystem::path mapFilePath;
    // "Recent Maps", newest first, and the file that keeps them between runs
    // (empty: the list is not kept).
    std::vector<std::filesystem::path> recentMaps;
    std::filesystem::path recentMapsFile;
    std::string graphicsBaseName;
    bool editLock = false;
    bool newMapPending = false;
    std::int16_t newMapNumber = 0;
    std::int32_t pictureWidth = 0;
    std::int32_t pictureHeight = 0;
    std::int16_t twipsPerPixelX = 15;
    std::int16_t twipsPerPixelY = 15;
};

} // namespace hq

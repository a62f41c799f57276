#pragma once
#include "settings/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace hq {

struct EditorState {
    std::filesystem::path programFolder; // where hexquill.ini and BigBmp.bmp live
    FolderSettings folders;              // mapfolder, shpfolder, bmpfolder
    std::string currentMapFile;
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

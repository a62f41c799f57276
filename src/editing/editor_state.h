#pragma once
#include "settings/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hq {

// Where the view of a map file looked when that map was last left: the
// picture point at the view's top left, in picture pixels.
struct MapViewPlace {
    std::filesystem::path map;
    int x = 0;
    int y = 0;

    bool operator==(const MapViewPlace&) const = default;
};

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
    // Where the view of each map last looked, newest first, for when it opens again.
    std::vector<MapViewPlace> mapViews;
    // The file name of the picture being imported (Read BMP, Import Picture),
    // until a map is opened or made.
    std::string importedPictureName;
    // The name "Save *.Map As" proposes for a map without a name of its own:
    // after a conversion, the MAP file that the new tiles' map number expects.
    std::string proposedMapFile;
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

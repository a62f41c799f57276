#pragma once
#include <string>

namespace hq {

// What the file information line Text3 shows: the count of map files alone (at
// start-up), the map's graphics and file, or an imported picture's.
enum class InformationLine { MapFileCount, OpenMap, ImportedPicture };

// The main window's controls whose visibility or state the program's rules set
// step by step. The rest follows from other state: "Reset Edit Map" is shown
// exactly while the edit lock is on, "Legend Toggle" while the terrain overview
// is, and the strategic view disables the scroll bars and the pointer surface.
struct ControlStates {
    bool fileListShown = true;        // File1
    bool terrainListShown = true;     // List1
    bool legendShown = false;         // Frame3
    bool pointerSurfaceShown = false; // Image3
    bool pictureFrameShown = false;   // Shape4
    int pictureFrameWidth = 0;        // Shape4, in pixels
    int pictureFrameHeight = 0;
    bool slidersShown = false;   // FlatScrollBar1, FlatScrollBar2
    bool saveMapEnabled = false; // "Save *.Map As"
    bool convertEnabled = false; // "Convert BMP to SHP"
    std::string strategicViewCaption = "Strategic View";
    InformationLine informationLine = InformationLine::MapFileCount;
};

} // namespace hq

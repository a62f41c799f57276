#pragma once
#include "editing/hex_edit.h"

#include <optional>
#include <string>
#include <vector>

namespace hq {

// Where the map picture Image1 comes from after an operation.
enum class PictureSource { Unchanged, CompositeFile, Canvas };

struct ScrollTarget {
    int horizontal = 0;
    int vertical = 0;
};

// What an operation changed, for the windows to show. The operations change
// the program state themselves; this says which parts of the screen follow.
// Controls whose state is kept in ControlStates are brought up to date after
// every operation anyway.
struct StateChange {
    std::vector<std::string> messages; // shown in order, each with an OK button
    std::vector<int> overlayElements;  // elements whose look changed
    bool wholeOverlay = false;         // every element's look may have changed
    PictureSource picture = PictureSource::Unchanged;
    bool pictureSize = false;           // pointer surface, frame, sliders, size box
    bool graphicsSize = false;          // a slider moved: the frame and the size box
    bool fileInformation = false;       // the file information line Text3
    std::optional<std::string> status;  // new text of the status line Text2
    std::optional<std::string> notice;  // shown on the file information line for a few seconds
    std::optional<ScrollTarget> scroll; // new values of the scroll bars
    bool zoom = false;                  // the zoom changed: map area size, scroll ranges
    std::optional<HexEdit> edit;        // the edit made, as the history recorded it
    bool documentSaved = false;         // the document as it is now was written to its file
    bool roadDirectionsAsked = false;   // a right press asks for the selection's road directions
    bool mapFolderChanged = false;      // File1 lists the map folder now set
    bool mapFilesChanged = false;       // a map file was written: File1 lists its folder again
    bool selectCurrentMapFile = false;  // File1 highlights currentMapFile, if it lists it
    bool recentMapsChanged = false;     // the "Recent Maps" menu lists the maps anew
    bool conversionEnded = false;       // a conversion ended, however: no map number is wanted now
    bool foldersSaved = false;          // the folders chosen were saved: their choosing is over
    bool problems = false;              // the open map's problems are others now

    // Adds what a nested operation changed.
    StateChange& operator+=(StateChange&& other);
};

} // namespace hq

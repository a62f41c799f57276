#pragma once
// Making new graphics: importing a bitmap, choosing its size with the two
// sliders, cutting it into the game's tiles, and saving the composed picture
// as a bitmap. The dialogs and questions around them belong to the window.
#include "editing/state_change.h"

#include <filesystem>
#include <string>

namespace hq {

struct ProgramState;

// "Read BMP" after its dialog (`chosenPath` empty after a cancel). A bitmap
// that passes the checks becomes "BigBmp.bmp", the canvas and the palette of
// the tiles to come, with an empty new map, the edit lock on, the sliders and
// the frame shown; a refused one changes nothing but the file information line.
StateChange importBmp(ProgramState& state, const std::string& chosenPath);

// The two sliders: the width or height of the graphics to be converted.
StateChange setPictureWidthFromSlider(ProgramState& state, int width);
StateChange setPictureHeightFromSlider(ProgramState& state, int height);

// The conversion into tiles under the typed number (digits, as checked before).
// `converted` is true when every tile was written and the new map for them
// should be made next.
struct ConversionOutcome {
    StateChange change;
    bool converted = false;
};
ConversionOutcome convertBmpToShp(ProgramState& state, const std::string& mapNumberText);

// However the conversion ended, also when the user chose not to overwrite, the
// sliders go.
StateChange endConversion(ProgramState& state);

// "Save Current BMP As": the composed picture the program keeps, and the copy
// of it to `chosenPath` (nothing to do after a cancel or onto the picture itself).
std::filesystem::path compositeBitmapPath(const ProgramState& state);
StateChange exportBmp(ProgramState& state, const std::string& chosenPath);

} // namespace hq

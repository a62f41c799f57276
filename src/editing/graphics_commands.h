#pragma once
// Making new graphics: importing a bitmap, choosing its size with the two
// sliders, cutting it into the game's tiles, and saving the composed picture
// as a bitmap. Their dialogs and questions are asked through UserQuestions.
#include "editing/state_change.h"
#include "editing/user_questions.h"
#include "graphics/bmp_import.h"

#include <filesystem>
#include <string>

namespace hq {

struct ProgramState;

// "Read BMP": once a changed map may be dropped, the user chooses a bitmap in the BMP folder. One
// that passes the checks becomes "BigBmp.bmp", the canvas and the palette of the tiles to come,
// with an empty new map, the edit lock on, the sliders and the frame shown; a
// refused one, or a cancel, changes nothing but the file information line.
StateChange importBmp(ProgramState& state, UserQuestions& questions);

// The end of a successful "Read BMP", once the bitmap passed the checks and is
// "BigBmp.bmp": its pixels, header and palette become the canvas, the composite
// header and the palette of the tiles to come; an empty new map with the edit
// lock on, the sliders and the frame shown, and the instructions for the
// sliders.
StateChange takeImportedBitmap(ProgramState& state, BmpImport imported);

// The two sliders: the width or height of the graphics to be converted.
StateChange setPictureWidthFromSlider(ProgramState& state, int width);
StateChange setPictureHeightFromSlider(ProgramState& state, int height);

// "Convert BMP" of the map number window with the typed number (digits, as the
// window checked). Asks first whether a changed map may be dropped (Cancel
// leaves all as it was, the window open), then before tile "00" of the number is replaced; on Yes,
// or when there is none, cuts the picture into tiles, reports them, releases the edit lock and goes
// straight on to the body of New for the new tiles. However it ends, the map number window and the
// sliders go.
StateChange convertBmpToShp(ProgramState& state, UserQuestions& questions,
                            const std::string& mapNumberText);

// "Save Current BMP As": the composed picture the program keeps, and the command
// that copies it to a file the user chooses, the dialog starting in the BMP
// folder with the map's name (".bmp" is added to a name without an extension;
// nothing to do after a cancel or onto the picture itself).
std::filesystem::path compositeBitmapPath(const ProgramState& state);
StateChange exportBmp(const ProgramState& state, UserQuestions& questions);

} // namespace hq

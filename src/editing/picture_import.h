#pragma once
// "Import Picture...": any picture into the game palette, taken as "Read BMP"
// takes a bitmap, so that everything after it is the road of "Read BMP".
#include "editing/picture_questions.h"
#include "editing/state_change.h"
#include "editing/user_questions.h"

namespace hq {

struct ProgramState;

// Once a changed map may be dropped (mayDropMap), the user chooses a picture in the BMP folder; one
// wider or higher than 1920 pixels is scaled down to fit if the user agrees; the user looks at it
// remapped to the game palette and accepts it. The remapped picture then
// becomes "BigBmp.bmp", an uncompressed 8-bit bitmap in the game palette, and
// the program is left exactly as a successful "Read BMP" of that bitmap leaves
// it. A cancel anywhere, a No, or a picture that cannot be read changes nothing.
StateChange importPicture(ProgramState& state, UserQuestions& questions,
                          PictureQuestions& pictures);

} // namespace hq

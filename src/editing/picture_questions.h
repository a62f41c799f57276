#pragma once
// What "Import Picture..." needs beyond the usual questions: a picture file
// read by the desktop's picture readers, and the user's look at it in the game
// palette before taking it. The shell answers with Qt; tests from a script.
#include "graphics/palette_remap.h"
#include "graphics/picture_read.h"

#include <functional>
#include <optional>
#include <string>

namespace hq {

class PictureQuestions {
  public:
    virtual ~PictureQuestions() = default;

    // Reads a picture file of any format the readers take; a picture wider or
    // higher than maxSide is refused or scaled down, as `large` says.
    virtual PictureRead readPicture(const std::string& path, int maxSide, LargePicture large) = 0;

    // The picture remapped to the game palette, with dithering or without: the
    // import's rule, for the preview to show.
    using RemapChoice = std::function<RemappedPicture(bool dither)>;

    // Shows the picture remapped to the game palette, with dithering on or off
    // at the user's choice and the mean colour error; the remapping the user
    // accepts, or nothing after Cancel.
    virtual std::optional<RemappedPicture> acceptRemapped(const RemapChoice& remap) = 0;
};

} // namespace hq

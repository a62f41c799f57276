#pragma once
// A picture of any format as read for the remapping to the game palette. The
// reading itself needs a picture library (render/picture_file.h); what it gives
// is described here, so that the core can ask for it and use it.
#include "graphics/palette_remap.h"

#include <memory>
#include <string>

namespace hq {

enum class PictureReadError {
    None,
    CannotRead, // no such file, not a picture, or broken
    TooLarge,   // wider or higher than the limit, and not to be scaled down
};

// What to do with a picture wider or higher than the limit.
enum class LargePicture { Refuse, ScaleDown };

struct PictureRead {
    PictureReadError error = PictureReadError::None;
    std::string reason; // why it could not be read, in the reader's words
    // The picture's own size, as it is shown (a photograph turned upright);
    // known also for one that is too large.
    int width = 0;
    int height = 0;
    // On success: the pixels, transparent parts laid over black (the colour of
    // index 0), in sRGB; scaled down to fitPictureSize, when the picture was
    // larger and ScaleDown was asked for. They stay where the reader decoded
    // them, held by `holder`, without a copy.
    RgbPixels pixels;
    std::shared_ptr<const void> holder;
};

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size a picture is scaled down to so that neither side exceeds maxSide,
// keeping its aspect: the longer side maxSide, the other rounded to the
// nearest whole pixel, halves to even, and at least 1. A picture that fits
// keeps its size.
PictureSize fitPictureSize(PictureSize size, int maxSide);

} // namespace hq

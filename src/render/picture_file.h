#pragma once
// Reading a picture in any format Qt's image readers take (PNG, JPEG, BMP of
// any depth, GIF, ...) as 8-bit sRGB pixels for the remapping to the game
// palette. The interface holds no Qt types, so that the code which reads the
// file can live wherever Qt is loaded.
#include "graphics/palette_remap.h"

#include <filesystem>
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
    // index 0), in sRGB; scaled down to fit the limit, keeping the aspect, when
    // the picture was larger and ScaleDown was asked for. They stay where the
    // reader decoded them, held by `holder`, without a copy.
    RgbPixels pixels;
    std::shared_ptr<const void> holder;
};

PictureRead readPictureFile(const std::filesystem::path& path, int maxSide, LargePicture large);

} // namespace hq

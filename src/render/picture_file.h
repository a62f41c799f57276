#pragma once
// Reading a picture in any format Qt's image readers take (PNG, JPEG, BMP of
// any depth, GIF, ...) as 8-bit sRGB pixels for the remapping to the game
// palette.
#include "graphics/picture_read.h"

#include <filesystem>

namespace hq {

PictureRead readPictureFile(const std::filesystem::path& path, int maxSide, LargePicture large);

} // namespace hq

#pragma once
// Reading a picture in any format Qt's image readers take (PNG, JPEG, BMP of
// any depth, GIF, ...) as 8-bit sRGB pixels for the remapping to the game
// palette.
#include "graphics/picture_read.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace hq {

// The picture file's bytes are read through the file layer, which takes the
// name as the system gives it and refuses at once what is no regular file (a
// folder, a FIFO that would never end, a device), then decoded from memory.
PictureRead readPictureFile(const std::filesystem::path& path, int maxSide, LargePicture large);

// Decodes a picture from its bytes. A picture larger than maxSide either way is
// refused, or scaled down to fitPictureSize; where the reader tells its size
// first, it is decoded at the smaller size (or, for a format that cannot be,
// decoded whole however much memory that takes up to largestDecodedPicture).
PictureRead decodePicture(std::span<const std::uint8_t> bytes, int maxSide, LargePicture large);

// The most memory a picture decoded whole before it is scaled down may take.
inline constexpr std::uint64_t largestDecodedPicture = std::uint64_t{1} << 30;

// The largest picture file read.
inline constexpr std::uint64_t largestPictureFile = std::uint64_t{1} << 30;

} // namespace hq

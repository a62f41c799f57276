#pragma once
#include "common/file_io.h"
#include "graphics/canvas.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace hq {

inline constexpr std::size_t shpFileHeaderSize = 16;
inline constexpr std::size_t shpImageHeaderSize = 24;
inline constexpr std::size_t shpPaletteSize = 1028;

struct ShpFileHeader {
    std::array<char, 4> version{'1', '.', '1', '0'};
    std::int32_t imageCount = 1;
    std::int32_t imageOffset = 16;
    std::int32_t paletteOffset = 0;
};

struct ShpImageHeader {
    std::int16_t heightMinus1 = 0;
    std::int16_t widthMinus1 = 0;
    std::int32_t spare1 = 0;
    std::int32_t spare2 = 0;
    std::int32_t spare3 = 0;
    std::int32_t lastColumn = 0;
    std::int32_t lastRow = 0;
};

// The palette block an SHP file carries: 32-bit 255, then per entry k the bytes
// k, red, green, blue. Kept as its 1028 raw bytes.
struct ShpPalette {
    std::array<std::uint8_t, shpPaletteSize> bytes{};
};

enum class ShpError {
    None,
    CannotOpen,
    MissingHeader, // version is not "1.10", or the file is too short for its headers
};

// A tile file split into its parts; codeStream points into the parsed bytes.
struct ShpImage {
    ShpFileHeader fileHeader;
    ShpImageHeader imageHeader;
    std::span<const std::uint8_t> codeStream;
};

struct ShpParseResult {
    ShpError error = ShpError::None;
    ShpImage image;
};

// Splits a tile file's bytes. The code stream runs from imageOffset + 24 to
// paletteOffset, or to the end of the file when paletteOffset is 0. A
// paletteOffset before the code stream or past the end of the file is treated as
// "no palette": the stream then runs to the end of the file.
ShpParseResult parseShpFile(std::span<const std::uint8_t> bytes);

struct DecodeReport {
    int rowsFinished = 0;     // row-end bytes seen
    bool streamEnded = false; // the bytes ran out before row lastRow was finished
    bool clipped = false;     // some pixels fell outside the canvas (or the area) and were dropped
};

// Picture columns [left, right) of lines [top, bottom).
struct PixelArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Decodes a code stream into the canvas with the image's top left at picture
// (left, top). Never reads past the stream or writes outside the canvas: runs and
// literals are clipped at the canvas edges, skips may move anywhere. Given an
// area, pixels outside it are dropped as those outside the canvas are, so
// images kept to areas that don't meet can be decoded side by side.
DecodeReport decodeShpImage(std::span<const std::uint8_t> codeStream, int lastRow, int left,
                            int top, Canvas& canvas, std::optional<PixelArea> area = {});

struct ShpTileResult {
    ShpError error = ShpError::None;
    ShpImageHeader imageHeader; // valid when error == None
    DecodeReport decode;
    std::error_code cause; // why the file could not be read, with CannotOpen
};

// Reads the first image of the tile file at path and decodes it into the canvas,
// as decodeShpImage does.
ShpTileResult readShpTile(const std::filesystem::path& path, int left, int top, Canvas& canvas,
                          std::optional<PixelArea> area = {});

// The code stream of an image of height rows of width indices, top row first.
// Width and height are at least 1; an empty stream comes back when they are not
// or when pixels holds fewer than width * height indices.
std::vector<std::uint8_t> encodeShpImage(std::span<const std::uint8_t> pixels, int width,
                                         int height);

// The file and image headers of a tile file holding one image of that size
// whose code stream is streamSize bytes long; the stream and the palette block
// follow them.
std::array<std::uint8_t, shpFileHeaderSize + shpImageHeaderSize>
shpHeaderBytes(int width, int height, std::size_t streamSize);

// The bytes of a tile file holding that one image and the palette block.
std::vector<std::uint8_t> shpFileBytes(int width, int height,
                                       std::span<const std::uint8_t> codeStream,
                                       const ShpPalette& palette);

// Writes shpFileBytes to path (through a temporary file).
FileOutcome writeShpFile(const std::filesystem::path& path, int width, int height,
                         std::span<const std::uint8_t> codeStream, const ShpPalette& palette);

} // namespace hq

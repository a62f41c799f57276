// The SHP container: its two headers, where the code stream lies, and the file
// Hexquill writes. The row code itself is in shp_decoder.cpp and shp_encoder.cpp.
#include "graphics/shp_codec.h"

#include "graphics/little_endian.h"

#include <algorithm>
#include <cstring>

namespace hq {

namespace {

constexpr std::array<char, 4> expectedVersion{'1', '.', '1', '0'};

ShpFileHeader readFileHeader(const std::uint8_t* p) {
    ShpFileHeader header;
    std::memcpy(header.version.data(), p, header.version.size());
    header.imageCount = le::readSigned32(p + 4);
    header.imageOffset = le::readSigned32(p + 8);
    header.paletteOffset = le::readSigned32(p + 12);
    return header;
}

ShpImageHeader readImageHeader(const std::uint8_t* p) {
    ShpImageHeader header;
    header.heightMinus1 = le::readSigned16(p);
    header.widthMinus1 = le::readSigned16(p + 2);
    header.spare1 = le::readSigned32(p + 4);
    header.spare2 = le::readSigned32(p + 8);
    header.spare3 = le::readSigned32(p + 12);
    header.lastColumn = le::readSigned32(p + 16);
    header.lastRow = le::readSigned32(p + 20);
    return header;
}

} // namespace

ShpParseResult parseShpFile(std::span<const std::uint8_t> bytes) {
    ShpParseResult result;
    if (bytes.size() < shpFileHeaderSize) {
        result.error = ShpError::MissingHeader;
        return result;
    }
    result.image.fileHeader = readFileHeader(bytes.data());
    const ShpFileHeader& fileHeader = result.image.fileHeader;
    // Offsets are compared in 64 bits so that no offset, however large, wraps.
    const auto size = static_cast<std::int64_t>(bytes.size());
    const std::int64_t streamStart = static_cast<std::int64_t>(fileHeader.imageOffset) +
                                     static_cast<std::int64_t>(shpImageHeaderSize);
    if (fileHeader.version != expectedVersion || fileHeader.imageOffset < 0 || streamStart > size) {
        result.error = ShpError::MissingHeader;
        return result;
    }
    result.image.imageHeader = readImageHeader(bytes.data() + fileHeader.imageOffset);

    // A palette offset that cannot end the stream is taken as "no palette", so a
    // damaged header still shows whatever the stream holds.
    std::int64_t streamEnd = size;
    const std::int64_t paletteOffset = fileHeader.paletteOffset;
    if (paletteOffset != 0 && paletteOffset >= streamStart && paletteOffset <= size)
        streamEnd = paletteOffset;
    result.image.codeStream = bytes.subspan(static_cast<std::size_t>(streamStart),
                                            static_cast<std::size_t>(streamEnd - streamStart));
    return result;
}

ShpTileResult readShpTile(const std::filesystem::path& path, int left, int top, Canvas& canvas,
                          std::optional<PixelArea> area) {
    ShpTileResult result;
    // No real tile comes near this; a larger file is read only this far, so a
    // huge file can't exhaust memory (its stream simply ends early).
    constexpr std::size_t largestTileRead = 16u << 20;
    const FileRead read = readFile(path, largestTileRead);
    if (!read) {
        result.error = ShpError::CannotOpen;
        result.cause = read.error;
        return result;
    }
    const ShpParseResult parsed = parseShpFile(read.bytes);
    if (parsed.error != ShpError::None) {
        result.error = parsed.error;
        return result;
    }
    result.imageHeader = parsed.image.imageHeader;
    result.decode = decodeShpImage(parsed.image.codeStream, parsed.image.imageHeader.lastRow, left,
                                   top, canvas, area);
    return result;
}

std::array<std::uint8_t, shpFileHeaderSize + shpImageHeaderSize>
shpHeaderBytes(int width, int height, std::size_t streamSize) {
    std::array<std::uint8_t, shpFileHeaderSize + shpImageHeaderSize> bytes{};
    std::uint8_t* p = bytes.data();
    std::copy(expectedVersion.begin(), expectedVersion.end(), p);
    le::write32(p + 4, 1);
    le::write32(p + 8, static_cast<std::uint32_t>(shpFileHeaderSize));
    le::write32(p + 12, static_cast<std::uint32_t>(bytes.size() + streamSize));

    // The 16-bit sizes keep their low bits, as the game's 16-bit fields do; tiles
    // are never larger than 640 x 480. spare1..spare3 stay 0.
    p += shpFileHeaderSize;
    le::write16(p, static_cast<std::uint32_t>(height - 1));
    le::write16(p + 2, static_cast<std::uint32_t>(width - 1));
    le::write32(p + 16, static_cast<std::uint32_t>(width - 1));
    le::write32(p + 20, static_cast<std::uint32_t>(height - 1));
    return bytes;
}

std::vector<std::uint8_t> shpFileBytes(int width, int height,
                                       std::span<const std::uint8_t> codeStream,
                                       const ShpPalette& palette) {
    const auto headers = shpHeaderBytes(width, height, codeStream.size());
    std::vector<std::uint8_t> bytes(headers.size() + codeStream.size() + shpPaletteSize);
    std::uint8_t* p = std::copy(headers.begin(), headers.end(), bytes.data());
    p = std::copy(codeStream.begin(), codeStream.end(), p);
    std::copy(palette.bytes.begin(), palette.bytes.end(), p);
    return bytes;
}

FileOutcome writeShpFile(const std::filesystem::path& path, int width, int height,
                         std::span<const std::uint8_t> codeStream, const ShpPalette& palette) {
    return writeFileAtomically(path, shpFileBytes(width, height, codeStream, palette));
}

} // namespace hq

/*
 * Converts a MapDocument to and from the fixed MAP layout: a 10-byte prelude (three little-endian
 * signed 16-bit words and four bytes), the 45 × 40 grid as 7-byte records row by row, then 8 tail
 * bytes and a 1753-byte block. decodeMapFile and encodeMapFile work on bytes in memory and must
 * walk the fields in the same order. readMapFile reads at most mapFileSize bytes before decoding.
 * writeMapFile encodes and writes atomically under the upper-cased name. The overloads without a
 * cause discard the error code.
 */
#include "document/map_file.h"

#include "common/file_io.h"

namespace hq {

namespace {

constexpr std::size_t preludeSize = 10;
constexpr std::size_t recordSize = 7;
constexpr std::size_t tailOffset = preludeSize + recordSize * gridColumns * gridRows; // 12610
// The layout must add up to the file size, 12610 + 8 + 1753 = 14371, so changing a field size
// without mapFileSize fails the build.
static_assert(tailOffset + 8 + 1753 == mapFileSize);

std::int16_t signed16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Low byte first, then the cast gives the sign: bytes 0xFE, 0xFF make 0xFFFE, read as -2.
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void putSigned16(std::vector<std::uint8_t>& bytes, std::int16_t value) {
    // The unsigned cast keeps the two's-complement bits, so -2 is written as 0xFE then 0xFF, the
    // reverse of signed16At.
    const auto bits = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<std::uint8_t>(bits & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
}

template <std::size_t N>
void copyBytesAt(std::span<const std::uint8_t> bytes, std::size_t offset,
                 std::array<std::uint8_t, N>& target) {
    for (std::size_t i = 0; i < N; ++i)
        target[i] = bytes[offset + i];
}

template <std::size_t N>
void putBytes(std::vector<std::uint8_t>& bytes, const std::array<std::uint8_t, N>& source) {
    bytes.insert(bytes.end(), source.begin(), source.end());
}

} // namespace

MapReadError decodeMapFile(std::span<const std::uint8_t> bytes, MapDocument& document) {
    // Checking the full length first keeps every later index in bounds and leaves the document
    // untouched on failure; bytes past 14371 are ignored.
    if (bytes.size() < mapFileSize) return MapReadError::TooShort;

    document.prelude.mapNumber = signed16At(bytes, 0);
    document.prelude.preludeWord1 = signed16At(bytes, 2);
    document.prelude.preludeWord2 = signed16At(bytes, 4);
    copyBytesAt(bytes, 6, document.prelude.preludeBytes);

    std::size_t offset = preludeSize;
    // Each record holds terrain at +0, roads at +2 and the reserved bytes at +4. After all 1800
    // records, offset is 12610, which is tailOffset.
    for (HexRecord& record : document.grid) {
        record.terrain = signed16At(bytes, offset);
        record.roads = signed16At(bytes, offset + 2);
        copyBytesAt(bytes, offset + 4, record.reserved);
        offset += recordSize;
    }

    copyBytesAt(bytes, tailOffset, document.tail.tailBytes);
    copyBytesAt(bytes, tailOffset + 8, document.tail.tailBlock);
    return MapReadError::None;
}

std::vector<std::uint8_t> encodeMapFile(const MapDocument& document) {
    std::vector<std::uint8_t> bytes;
    // Pushing in the same order as decodeMapFile reads yields exactly mapFileSize bytes.
    bytes.reserve(mapFileSize);
    putSigned16(bytes, document.prelude.mapNumber);
    putSigned16(bytes, document.prelude.preludeWord1);
    putSigned16(bytes, document.prelude.preludeWord2);
    putBytes(bytes, document.prelude.preludeBytes);
    for (const HexRecord& record : document.grid) {
        putSigned16(bytes, record.terrain);
        putSigned16(bytes, record.roads);
        putBytes(bytes, record.reserved);
    }
    putBytes(bytes, document.tail.tailBytes);
    putBytes(bytes, document.tail.tailBlock);
    return bytes;
}

MapReadError readMapFile(const std::filesystem::path& path, MapDocument& document,
                         std::error_code& cause) {
    // Only the first mapFileSize bytes matter, so a huge file is never read whole.
    const FileRead read = readFile(path, mapFileSize);
    // cause is overwritten on every call, including on success.
    cause = read.error;
    // A failed read stops before decoding, so the document stays as it was; a short file reaches
    // decodeMapFile, which gives TooShort.
    if (!read) return MapReadError::CannotOpen;
    return decodeMapFile(read.bytes, document);
}

MapReadError readMapFile(const std::filesystem::path& path, MapDocument& document) {
    std::error_code ignored;
    return readMapFile(path, document, ignored);
}

std::filesystem::path writeMapFile(const std::filesystem::path& path, const MapDocument& document,
                                   std::error_code& cause,
                                   const std::filesystem::path& permissionsFrom) {
    const std::filesystem::path target = withUpperCaseFileName(path);
    cause = writeFileAtomically(target, encodeMapFile(document), permissionsFrom).error;
    // An empty path means nothing was written; otherwise the returned name tells the caller which
    // upper-cased file now holds the map.
    return cause ? std::filesystem::path() : target;
}

std::filesystem::path writeMapFile(const std::filesystem::path& path, const MapDocument& document) {
    std::error_code ignored;
    return writeMapFile(path, document, ignored);
}

} // namespace hq

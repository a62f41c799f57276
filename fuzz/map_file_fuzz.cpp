// Reading a MAP file from its bytes.
//
// Input: the file.
//
// Properties: a file shorter than 14371 bytes is refused and leaves the document
// as it was; a longer one is read up to 14371 bytes, and writing the document
// gives back exactly those bytes; the map number and the last hex record (column
// 44, row 39) are read from where the layout puts them.
#include "document/map_document.h"
#include "document/map_file.h"
#include "fuzz_support.h"

#include <cstring>

namespace {

using namespace hq;
using namespace hq::fuzz;

std::int16_t signed16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// A document whose every field differs from a new map's, so that a refused file
// that changed anything shows.
MapDocument earlierDocument() {
    Bytes bytes(mapFileSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    MapDocument document;
    check(decodeMapFile(bytes, document) == MapReadError::None, "a full file is read");
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const MapDocument before = earlierDocument();
    const std::span<const std::uint8_t> file(data, size);
    MapDocument document = before;

    const MapReadError error = decodeMapFile(file, document);
    if (size < mapFileSize) {
        check(error == MapReadError::TooShort, "a short file is refused");
        check(document == before, "a refused file leaves the document as it was");
        return 0;
    }
    check(error == MapReadError::None, "a file of 14371 bytes or more is read");
    const std::vector<std::uint8_t> written = encodeMapFile(document);
    check(written.size() == mapFileSize, "a written MAP file is 14371 bytes");
    check(std::memcmp(written.data(), data, mapFileSize) == 0,
          "writing gives back the first 14371 bytes");

    constexpr std::size_t lastRecord = 10 + (39 * 45 + 44) * 7;
    const HexRecord& last = document.hex(44, 39);
    check(document.prelude.mapNumber == signed16(file, 0) &&
              last.terrain == signed16(file, lastRecord) &&
              last.roads == signed16(file, lastRecord + 2) &&
              std::memcmp(last.reserved.data(), data + lastRecord + 4, 3) == 0,
          "fields are read from their places in the layout");
    return 0;
}

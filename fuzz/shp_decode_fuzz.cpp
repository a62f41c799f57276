// Reading a tile file and decoding it into the map picture.
//
// Input: one byte choosing the tile's place in the tile grid of the full canvas,
// two bytes and one byte giving a place anywhere around an odd-size canvas, then
// the tile file.
//
// Properties: the file is refused exactly when its header is broken, and a
// refused file leaves the canvas untouched; an accepted file's header and code
// stream are where the file says; the decoder writes exactly the pixels the
// one-pixel-at-a-time rules give, and no padding or guard byte, both into the
// full 1920 x 1920 canvas (through a real file, as a map is opened) and into a
// 1001 x 37 canvas whose lines are padded to 1004 bytes, and there again kept
// to an area inside it.
#include "fuzz_support.h"
#include "graphics/little_endian.h"
#include "graphics/map_graphics.h"
#include "graphics/shp_codec.h"
#include "reference_decoder.h"
#include "scratch_folder.h"

#include <cstring>

namespace {

using namespace hq;
using namespace hq::fuzz;

std::string firstDifference(const Canvas& actual, const Canvas& expected) {
    const auto difference =
        std::mismatch(actual.pixels.begin(), actual.pixels.end(), expected.pixels.begin());
    const auto offset = difference.first - actual.pixels.begin();
    return "storage row " + std::to_string(offset / actual.stride) + ", byte " +
           std::to_string(offset % actual.stride) + ": " + std::to_string(*difference.first) +
           " instead of " + std::to_string(*difference.second);
}

void checkSameCanvas(const Canvas& actual, const Canvas& expected, const char* property) {
    check(actual.pixels.size() == expected.pixels.size() && actual.width == expected.width &&
              actual.height == expected.height && actual.stride == expected.stride,
          property, "the canvas changed its shape");
    const long guard = brokenGuard(actual);
    check(guard < 0, property, "guard byte " + std::to_string(guard) + " was written");
    if (actual.pixels != expected.pixels) fail(property, firstDifference(actual, expected));
}

bool headerIsSound(std::span<const std::uint8_t> file) {
    if (file.size() < shpFileHeaderSize || std::memcmp(file.data(), "1.10", 4) != 0) return false;
    const std::int64_t imageOffset = le::readSigned32(file.data() + 8);
    return imageOffset >= 0 && imageOffset + 24 <= static_cast<std::int64_t>(file.size());
}

void checkParse(std::span<const std::uint8_t> file, const ShpParseResult& parsed) {
    check((parsed.error == ShpError::None) == headerIsSound(file),
          "a tile file is refused exactly when its header is broken");
    if (parsed.error != ShpError::None) return;
    const auto imageOffset = static_cast<std::size_t>(parsed.image.fileHeader.imageOffset);
    const std::uint8_t* streamStart = file.data() + imageOffset + shpImageHeaderSize;
    check(parsed.image.codeStream.data() == streamStart,
          "the code stream starts right after the image header");
    const auto streamEnd = parsed.image.codeStream.data() + parsed.image.codeStream.size();
    const std::int64_t palette = parsed.image.fileHeader.paletteOffset;
    const bool paletteEndsStream = palette >= static_cast<std::int64_t>(imageOffset + 24) &&
                                   palette <= static_cast<std::int64_t>(file.size());
    check(streamEnd == file.data() + (paletteEndsStream ? palette : file.size()),
          "the code stream ends at the palette block, or at the end of the file");
    check(parsed.image.imageHeader.lastRow == le::readSigned32(file.data() + imageOffset + 20),
          "lastRow is read from the image header");
}

// The full map picture, decoded through a file as opening a map does.
void decodeIntoFullCanvas(std::span<const std::uint8_t> file, const ShpParseResult& parsed,
                          int place) {
    static const std::filesystem::path tilePath = scratchFolder() / "MAP0700.SHP";
    static Canvas canvas;
    static Canvas expected;
    makeGuardedCanvas(canvas, fullPictureSide, fullPictureSide, fullPictureSide, 64, 0);
    expected = canvas;

    const int left = (place / 4) * tileWidth;
    const int top = (place % 4) * tileHeight;
    writeFile(tilePath, file);
    const ShpTileResult tile = readShpTile(tilePath, left, top, canvas);
    check(tile.error == parsed.error, "a tile read from a file is judged as its bytes are");
    if (tile.error == ShpError::None) {
        const DecodeReport report = referenceDecode(
            parsed.image.codeStream, parsed.image.imageHeader.lastRow, left, top, expected);
        check(sameReport(tile.decode, report), "the decode report tells what happened");
        check(tile.imageHeader.heightMinus1 == parsed.image.imageHeader.heightMinus1 &&
                  tile.imageHeader.widthMinus1 == parsed.image.imageHeader.widthMinus1,
              "the tile's size comes from its image header");
    }
    checkSameCanvas(canvas, expected,
                    tile.error == ShpError::None ? "the full canvas gets exactly the tile's pixels"
                                                 : "a refused tile leaves the canvas untouched");
}

// A canvas as an imported 1001-pixel-wide bitmap leaves it: every line padded.
void decodeIntoPaddedCanvas(const ShpParseResult& parsed, int left, int top) {
    constexpr int width = 1001;
    constexpr int stride = 1004;
    constexpr int height = 37;
    Canvas canvas = guardedCanvas(width, height, stride, stride - 1, 0x11);
    Canvas expected = canvas;
    const int lastRow = parsed.image.imageHeader.lastRow;
    const DecodeReport report = decodeShpImage(parsed.image.codeStream, lastRow, left, top, canvas);
    const DecodeReport wanted =
        referenceDecode(parsed.image.codeStream, lastRow, left, top, expected);
    check(sameReport(report, wanted), "the decode report tells what happened");
    checkSameCanvas(canvas, expected, "the padded canvas gets exactly the tile's pixels");

    // Kept to an area: the same pixels inside it, none outside.
    const PixelArea area{left + 7, top + 3, left + 7 + width / 2, top + 3 + height / 2};
    Canvas kept = guardedCanvas(width, height, stride, stride - 1, 0x22);
    Canvas keptExpected = kept;
    Canvas everywhere = kept;
    const DecodeReport keptReport =
        decodeShpImage(parsed.image.codeStream, lastRow, left, top, kept, area);
    referenceDecode(parsed.image.codeStream, lastRow, left, top, everywhere);
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, width); ++x)
            keptExpected.line(y)[x] = everywhere.line(y)[x];
    check(keptReport.rowsFinished == wanted.rowsFinished &&
              keptReport.streamEnded == wanted.streamEnded,
          "an area changes what is drawn, not how the stream is read");
    checkSameCanvas(kept, keptExpected, "kept to an area, only the area gets the tile's pixels");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader input({data, size});
    const int place = input.byte() % 12;
    const int left = input.u16() % 1300 - 150;
    const int top = input.byte() % 80 - 20;
    const auto file = input.rest();

    const ShpParseResult parsed = parseShpFile(file);
    checkParse(file, parsed);
    decodeIntoFullCanvas(file, parsed, place);
    if (parsed.error == ShpError::None) decodeIntoPaddedCanvas(parsed, left, top);
    return 0;
}

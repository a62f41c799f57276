// Writing a picture as a tile file and reading it back.
//
// Input: two bytes for the width (1..640), two for the height (1..480), then the
// pixels, repeated as often as the picture needs.
//
// Properties: the code stream is what the game's pixel-by-pixel walk writes
// (reference_encoder.h); every row of it is at most 2 x width + 1 bytes, holds
// exactly width pixels in literals of 1..127 and runs of 2..127, never a skip,
// and ends with a row end; the file is headers, stream and palette block as
// the game lays them out; parsing and decoding the file gives back the pixels.
#include "fuzz_support.h"
#include "graphics/little_endian.h"
#include "graphics/shp_codec.h"
#include "reference_encoder.h"

#include <cstring>

namespace {

using namespace hq;
using namespace hq::fuzz;

void checkRows(std::span<const std::uint8_t> stream, int width, int height) {
    std::size_t next = 0;
    for (int row = 0; row < height; ++row) {
        const std::size_t rowStart = next;
        int pixels = 0;
        for (;;) {
            check(next < stream.size(), "every row ends with a row end");
            const std::uint8_t control = stream[next++];
            if (control == 0) break;
            check(control != 1, "the encoder writes no skips");
            if (control & 1) {
                next += (control - 1) / 2;
                pixels += (control - 1) / 2;
            } else {
                check(control >= 4, "runs hold at least two pixels");
                ++next;
                pixels += control / 2;
            }
        }
        check(pixels == width, "every row holds exactly width pixels",
              "row " + std::to_string(row) + " holds " + std::to_string(pixels));
        check(next - rowStart <= 2 * static_cast<std::size_t>(width) + 1,
              "a row takes at most 2 x width + 1 bytes");
    }
    check(next == stream.size(), "the stream ends with the last row");
}

ShpPalette paletteFrom(std::uint8_t seed) {
    ShpPalette palette;
    for (std::size_t i = 0; i < palette.bytes.size(); ++i)
        palette.bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return palette;
}

void checkFileLayout(std::span<const std::uint8_t> file, std::size_t streamSize,
                     const ShpPalette& palette) {
    check(file.size() == streamSize + 1068, "a file holds headers, stream and palette block");
    check(std::memcmp(file.data(), "1.10", 4) == 0, "the file starts with version 1.10");
    const std::size_t paletteOffset = 40 + streamSize;
    check(le::read32(file.data() + 12) == paletteOffset,
          "paletteOffset is 40 + the stream's length");
    check(std::memcmp(file.data() + paletteOffset, palette.bytes.data(), shpPaletteSize) == 0,
          "the palette block is written as given");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader input({data, size});
    const int width = input.u16() % 640 + 1;
    const int height = input.u16() % 480 + 1;
    const std::uint8_t paletteSeed = input.byte();
    const Bytes pixels = repeatedPixels(input.rest(), static_cast<std::size_t>(width) * height);

    const std::vector<std::uint8_t> stream = encodeShpImage(pixels, width, height);
    check(stream == referenceEncode(pixels, width, height),
          "the stream is the game's pixel-by-pixel walk's, byte for byte");
    checkRows(stream, width, height);
    const ShpPalette palette = paletteFrom(paletteSeed);
    const std::vector<std::uint8_t> file = shpFileBytes(width, height, stream, palette);
    checkFileLayout(file, stream.size(), palette);

    const ShpParseResult parsed = parseShpFile(file);
    check(parsed.error == ShpError::None, "a written tile file is accepted");
    const ShpImageHeader& header = parsed.image.imageHeader;
    check(header.widthMinus1 == width - 1 && header.heightMinus1 == height - 1 &&
              header.lastColumn == width - 1 && header.lastRow == height - 1,
          "the image header gives the picture's size");
    check(std::equal(stream.begin(), stream.end(), parsed.image.codeStream.begin(),
                     parsed.image.codeStream.end()),
          "the code stream read is the one written");

    const int stride = (width + 3) / 4 * 4;
    Canvas canvas = guardedCanvas(width, height, stride, stride - 1, 0);
    const DecodeReport report =
        decodeShpImage(parsed.image.codeStream, header.lastRow, 0, 0, canvas);
    check(report.rowsFinished == height && !report.streamEnded && !report.clipped,
          "the stream decodes as exactly height rows inside the picture");
    check(brokenGuard(canvas) < 0, "decoding writes no padding or guard byte");
    for (int y = 0; y < height; ++y)
        check(std::memcmp(canvas.line(y), pixels.data() + static_cast<std::size_t>(y) * width,
                          static_cast<std::size_t>(width)) == 0,
              "the decoded picture is the one encoded", "line " + std::to_string(y));
    return 0;
}

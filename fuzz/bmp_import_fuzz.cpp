// Importing a bitmap as the map picture.
//
// Input: the bitmap file.
//
// Properties: a file is accepted exactly when it is an uncompressed 8-bit "BM"
// (any case) bitmap of 1..1920 x 1..1920 pixels, with an info header of at least
// 40 bytes, at most 256 colours, its palette (14 + biSize, biClrUsed entries, 0
// meaning 256) and its pixels (from bfOffBits, not inside the headers) within the
// file, and the file no longer than the longest taken; an accepted file gives a
// canvas of stride x height bytes (stride = width rounded up to 4), each the file
// byte it came from, bottom-up files line for line and top-down files turned
// over; a refused file gives no canvas; the header's palette holds the file's
// entries and black past them, and the imported palette block is 255 followed by
// k, red, green, blue.
#include "fuzz_support.h"
#include "graphics/bmp_import.h"
#include "graphics/little_endian.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

using namespace hq;
using namespace hq::fuzz;

struct Facts {
    std::int64_t width = 0;
    std::int64_t height = 0; // magnitude
    bool topDown = false;
    std::int64_t stride = 0;
    std::uint64_t paletteOffset = 54;
    std::uint64_t paletteEntries = 256;
    std::uint64_t pixelOffset = 0;
    bool acceptable = false;
};

// What the bitmap layout says about the file, read straight from its bytes.
Facts factsOf(std::span<const std::uint8_t> file) {
    Facts facts;
    if (file.size() < 54) return facts;
    const std::uint8_t* p = file.data();
    const std::int32_t signedHeight = le::readSigned32(p + 22);
    const std::uint32_t colours = le::read32(p + 46);
    facts.width = le::readSigned32(p + 18);
    facts.height = std::llabs(static_cast<std::int64_t>(signedHeight));
    facts.topDown = signedHeight < 0;
    facts.stride = (facts.width + 3) / 4 * 4;
    facts.paletteOffset = 14 + std::uint64_t{le::read32(p + 14)};
    facts.paletteEntries = colours == 0 || colours > 256 ? 256 : colours;
    facts.pixelOffset = le::read32(p + 10);
    const bool format = std::toupper(p[0]) == 'B' && std::toupper(p[1]) == 'M' &&
                        le::read16(p + 28) == 8 && le::read32(p + 30) == 0 &&
                        le::read32(p + 14) >= 40;
    const bool size = facts.width >= 1 && facts.width <= fullPictureSide && facts.height >= 1 &&
                      facts.height <= fullPictureSide;
    if (!format || !size || colours > 256) return facts;
    const auto pixelBytes = static_cast<std::uint64_t>(facts.stride * facts.height);
    facts.acceptable = facts.paletteOffset + 4 * facts.paletteEntries <= file.size() &&
                       facts.pixelOffset >= facts.paletteOffset &&
                       facts.pixelOffset + pixelBytes <= file.size() &&
                       file.size() <= largestBitmapFileSize;
    return facts;
}

void checkPalette(std::span<const std::uint8_t> file, const Facts& facts, const BmpImport& import) {
    if (file.size() >= 54) {
        for (std::size_t k = 0; k < 256; ++k)
            for (std::size_t b = 0; b < 4; ++b) {
                const std::uint64_t offset = facts.paletteOffset + 4 * k + b;
                const std::uint8_t inFile =
                    k < facts.paletteEntries && offset < file.size() ? file[offset] : 0;
                check(import.header.palette[k][b] == inFile,
                      "the header's palette is the file's entries after its info header, then "
                      "black");
            }
    }
    if (import.error != BmpImportError::None) return;
    const std::uint8_t* block = import.importedPalette.bytes.data();
    check(le::read32(block) == 255, "the imported palette block starts with 255");
    for (std::size_t k = 0; k < 256; ++k) {
        const auto& [blue, green, red, unused] = import.header.palette[k];
        const std::uint8_t* entry = block + 4 + 4 * k;
        check(entry[0] == k && entry[1] == red && entry[2] == green && entry[3] == blue,
              "imported palette entry k is k, red, green, blue");
    }
}

void checkCanvas(std::span<const std::uint8_t> file, const Facts& facts, const BmpImport& import) {
    const Canvas& canvas = import.canvas;
    check(canvas.width == facts.width && canvas.height == facts.height &&
              canvas.stride == facts.stride && import.pictureWidth == facts.width &&
              import.pictureHeight == facts.height,
          "the canvas has the bitmap's size, lines rounded up to 4 bytes");
    check(canvas.pixels.size() == static_cast<std::size_t>(facts.stride * facts.height),
          "the canvas holds stride x height bytes");
    const auto stride = static_cast<std::size_t>(facts.stride);
    for (std::int64_t line = 0; line < facts.height; ++line) {
        const std::uint8_t* stored = file.data() + facts.pixelOffset + line * stride;
        const std::int64_t row = facts.topDown ? facts.height - 1 - line : line;
        check(std::memcmp(canvas.storageRow(static_cast<int>(row)), stored, stride) == 0,
              "every canvas byte is the file byte it came from",
              "stored line " + std::to_string(line));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const BmpImport import = importBmpBytes(file);
    const Facts facts = factsOf(file);

    check((import.error == BmpImportError::None) == facts.acceptable,
          "a bitmap is accepted exactly when it fits the game's format and sizes");
    checkPalette(file, facts, import);
    if (import.error == BmpImportError::None) {
        checkCanvas(file, facts, import);
    } else {
        check(import.canvas.pixels.empty() && import.canvas.width == 0 &&
                  import.canvas.height == 0 && import.pictureWidth == 0 &&
                  import.pictureHeight == 0,
              "a refused bitmap gives no canvas");
    }
    return 0;
}

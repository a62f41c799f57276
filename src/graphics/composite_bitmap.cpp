/*
 * Builds and writes the composite bitmap: a Win3.x 8-bit header carrying the fixed 256-colour game
 * palette, followed by the canvas's storage rows, bottom line first. gamePaletteHeader fills the
 * header for any size, and setCompositeHeader uses it for the full 1920 × 1920 picture.
 * compositeHeaderBytes lays the fields out at the offsets parseCompositeHeader reads them from.
 * compositeBitmapBytes assembles the whole file in memory, while writeCompositeBitmap hands the
 * header and the pixels to writeFileAtomically as two pieces. storedPixels limits the pixel part
 * to the bytes the canvas really holds.
 */
#include "graphics/composite_bitmap.h"

#include "graphics/little_endian.h"

#include <algorithm>
#include <span>

namespace hq {

// clang-format off
const std::array<std::uint32_t, 256> compositePalette = {
    0x000000, 0xF0F0F0, 0xE0E0E0, 0xD4D4D4, 0xC4C4C4, 0xB8B8B8, 0xA8A8A8, 0x9C9C9C, //   0
    0x909090, 0x808080, 0x747474, 0x646464, 0x585858, 0x484848, 0x000000, 0x000000, //   8
    0xF4F49C, 0xE8E488, 0xDCD878, 0xD0CC68, 0xC4BC5C, 0xB8B04C, 0xACA040, 0xA49434, //  16
    0x988428, 0x000000, 0x000000, 0x000000, 0x685008, 0x5C4404, 0x000000, 0x000000, //  24
    0x000000, 0x000000, 0x7C7858, 0x88845C, 0x908C64, 0x9C9868, 0xA4A070, 0xACA874, //  32
    0xB8B47C, 0xC0BC80, 0xCCC888, 0xD4D08C, 0xDCDC94, 0xE8E898, 0xF0F09C, 0xFCFCA4, //  40
    0xE8F0A0, 0xD8E89C, 0xCCDC98, 0xBCD494, 0xB0C890, 0xA4C08C, 0x9CB888, 0x94AC84, //  48
    0x8CA480, 0x849C7C, 0x7C9074, 0x748870, 0x6C8068, 0x6C785C, 0x6C7454, 0x000000, //  56
    0x685848, 0x604C3C, 0x584030, 0x503428, 0x482C20, 0x000000, 0x000000, 0x000000, //  64
    0x000000, 0x643450, 0x703850, 0x803C50, 0x000000, 0x8C4048, 0x904044, 0x944444, //  72
    0x9C4C44, 0xA05848, 0xA8604C, 0xB06C50, 0xB47854, 0xBC8458, 0xC08C5C, 0xC89C60, //  80
    0xD0A864, 0x000000, 0x000000, 0x60501C, 0x6C5824, 0x78642C, 0x887034, 0x947840, //  88
    0x000000, 0xD4B06C, 0xD8BC74, 0xDCC480, 0xE0CC88, 0xE4D494, 0xE8DC9C, 0xECE4A8, //  96
    0xF0ECB4, 0xF8F4C0, 0xFCFCCC, 0xFCF4A4, 0xFCFC80, 0xFCF474, 0xF8E86C, 0xF8E064, // 104
    0xF8D458, 0xF8C450, 0xF8B848, 0xF8A83C, 0xF89834, 0xF8882C, 0xF87824, 0xF86418, // 112
    0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0xD43004, 0x000000, // 120
    0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x8C2000, 0x000000, // 128
    0x000000, 0x000000, 0x481400, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, // 136
    0x804C14, 0x905C20, 0xA0702C, 0xB0843C, 0xBC904C, 0xC89C58, 0x000000, 0xD0B074, // 144
    0xD0B884, 0xD4C094, 0xD8C49C, 0xE0C8A8, 0xE4CCB4, 0xECD4C0, 0xF0DCCC, 0xF8E4D8, // 152
    0xF0D0CC, 0xE4C4C8, 0xDCB8C4, 0xD4B0C4, 0xCCA8C8, 0xC09CC4, 0xB094BC, 0x9C8CB4, // 160
    0x8C84AC, 0x8478A4, 0x787098, 0x706890, 0x686088, 0x605880, 0x584C78, 0x000000, // 168
    0x000000, 0x000000, 0x000000, 0x64748C, 0x688094, 0x709098, 0x78A0A0, 0x80A8A4, // 176
    0x8CB0A4, 0x94B8A8, 0x9CC0A8, 0xA4C4AC, 0xACCCB0, 0xBCD4B8, 0xC8DCC0, 0xD8E4CC, // 184
    0xB4D8C4, 0xACD0C0, 0xA4CCC0, 0x9CC4C0, 0x98BCBC, 0x90B0B8, 0x8CA4B0, 0x849CAC, // 192
    0x7C90A4, 0x7880A0, 0x707898, 0x6C6C94, 0x646C88, 0x5C6C7C, 0x586C70, 0x506464, // 200
    0x485854, 0x404C48, 0x38443C, 0x000000, 0x000000, 0x000000, 0x000000, 0x505C50, // 208
    0x5C645C, 0x647064, 0x6C786C, 0x788078, 0x808C80, 0x889488, 0x949C94, 0x9CA89C, // 216
    0xA4B0A4, 0xB0B8B0, 0xBCC4BC, 0xC4CCC4, 0xD0D4D0, 0xD8E0D8, 0xE4E8E4, 0x000000, // 224
    0xFCFCFC, 0xF0F0F4, 0xE4E4EC, 0xDCDCE4, 0xD0D0E0, 0xC8C8D8, 0xC0C0D0, 0xB4B4C8, // 232
    0xACACC4, 0xA4A4BC, 0x9C9CB4, 0x9494B0, 0x8C8CA8, 0x8484A0, 0x7C7C98, 0x747494, // 240
    0x6C6C8C, 0x646484, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, // 248
};
// clang-format on

void setCompositeHeader(CompositeHeader& header) {
    // The header for the full canvas that clearCanvas makes.
    header = gamePaletteHeader(fullPictureSide, fullPictureSide);
}

CompositeHeader gamePaletteHeader(int width, int height) {
    // Rows are padded to a multiple of 4 bytes, as in the importer: 1919 gives 1920, 1921 gives
    // 1924.
    const auto stride = static_cast<std::uint32_t>((width + 3) / 4 * 4);
    // For the full picture, 1920 × 1920 = 3,686,400 bytes.
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);
    CompositeHeader header;
    header.bfType = {'B', 'M'};
    // The file length is the header and palette block plus the pixel bytes.
    header.bfSize = static_cast<std::uint32_t>(compositeHeaderSize) + pixelBytes;
    header.bfReserved1 = 0;
    header.bfReserved2 = 0;
    // The pixels follow the header block directly, with no gap.
    header.bfOffBits = static_cast<std::uint32_t>(compositeHeaderSize);
    // 40 marks the Win3.x info header, the only kind the importer's field offsets fit.
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = 0;
    header.biSizeImage = pixelBytes;
    header.biXPelsPerMeter = 0;
    header.biYPelsPerMeter = 0;
    // All 256 entries are written, so a reader takes the whole palette.
    header.biClrUsed = 256;
    header.biClrImportant = 0;
    for (std::size_t k = 0; k < header.palette.size(); ++k) {
        const std::uint32_t rgb = compositePalette[k];
        // The palette is stored as blue, green, red and a zero byte: a colour 0x123456 becomes
        // 0x56, 0x34, 0x12, 0.
        header.palette[k] = {static_cast<std::uint8_t>(rgb & 0xff),
                             static_cast<std::uint8_t>((rgb >> 8) & 0xff),
                             static_cast<std::uint8_t>((rgb >> 16) & 0xff), 0};
    }
    return header;
}

std::array<std::uint8_t, compositeHeaderSize> compositeHeaderBytes(const CompositeHeader& header) {
    // Zero-initialised, so no byte of the block is left undefined.
    std::array<std::uint8_t, compositeHeaderSize> bytes{};
    std::uint8_t* p = bytes.data();
    p[0] = static_cast<std::uint8_t>(header.bfType[0]);
    p[1] = static_cast<std::uint8_t>(header.bfType[1]);
    le::write32(p + 2, header.bfSize);
    le::write16(p + 6, header.bfReserved1);
    le::write16(p + 8, header.bfReserved2);
    le::write32(p + 10, header.bfOffBits);
    le::write32(p + 14, header.biSize);
    // Signed fields are written as their two's complement bits, so a negative height reads back as
    // negative through FieldReader::s32.
    le::write32(p + 18, static_cast<std::uint32_t>(header.biWidth));
    le::write32(p + 22, static_cast<std::uint32_t>(header.biHeight));
    le::write16(p + 26, header.biPlanes);
    le::write16(p + 28, header.biBitCount);
    le::write32(p + 30, header.biCompression);
    le::write32(p + 34, header.biSizeImage);
    le::write32(p + 38, static_cast<std::uint32_t>(header.biXPelsPerMeter));
    le::write32(p + 42, static_cast<std::uint32_t>(header.biYPelsPerMeter));
    le::write32(p + 46, header.biClrUsed);
    le::write32(p + 50, header.biClrImportant);
    // Entry k goes to offset 54 + 4k, right after the two headers.
    for (std::size_t k = 0; k < header.palette.size(); ++k)
        std::copy(header.palette[k].begin(), header.palette[k].end(), p + 54 + 4 * k);
    return bytes;
}

namespace {

// The canvas storage rows as the file holds them, bottom line first: only the
// bytes the canvas really holds.
std::span<const std::uint8_t> storedPixels(const Canvas& canvas) {
    // The smaller of the bytes held and stride × height, with negative sizes taken as 0: a canvas
    // that claims 1920 × 1920 but holds no pixels contributes 0 bytes, and nothing is read past
    // the vector.
    const std::size_t pixelBytes =
        std::min(canvas.pixels.size(), static_cast<std::size_t>(std::max(canvas.stride, 0)) *
                                           static_cast<std::size_t>(std::max(canvas.height, 0)));
    return {canvas.pixels.data(), pixelBytes};
}

} // namespace

std::vector<std::uint8_t> compositeBitmapBytes(const CompositeHeader& header,
                                               const Canvas& canvas) {
    const auto headerBytes = compositeHeaderBytes(header);
    const auto pixels = storedPixels(canvas);
    // Sized once for header and pixels, then filled by two copies.
    std::vector<std::uint8_t> bytes(headerBytes.size() + pixels.size());
    std::copy(headerBytes.begin(), headerBytes.end(), bytes.begin());
    std::copy(pixels.begin(), pixels.end(), bytes.begin() + headerBytes.size());
    return bytes;
}

FileOutcome writeCompositeBitmap(const std::filesystem::path& path, const CompositeHeader& header,
                                 const Canvas& canvas, FlushToDisk flush) {
    // Written straight from the canvas: no copy of the 3.7 MB.
    const auto headerBytes = compositeHeaderBytes(header);
    // headerBytes is local and lives until the call returns, which the span in pieces relies on.
    const std::array<std::span<const std::uint8_t>, 2> pieces = {headerBytes, storedPixels(canvas)};
    // Returns writeFileAtomically's outcome unchanged and passes the caller's flush choice on.
    return writeFileAtomically(path, pieces, flush);
}

} // namespace hq

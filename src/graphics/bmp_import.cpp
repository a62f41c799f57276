/*
 * Checks an 8-bit uncompressed bitmap and loads it as a Canvas and an SHP palette.
 * parseCompositeHeader reads every field through FieldReader, which returns 0 for bytes the file
 * does not have, so even a cut-off file yields a header. checkBitmap then runs the checks in the
 * order of BmpImportError, sets the canvas size and palette, and returns where the pixels lie.
 * importBmpBytes copies the pixels from a span. importBmpFile reads the file and, for a bottom-up
 * file, hands the read buffer itself to the canvas. bmpImportErrorText turns an error into the
 * user's message.
 */
#include "graphics/bmp_import.h"

#include "common/file_io.h"
#include "graphics/little_endian.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace hq {

namespace {

// Joins the lines of the user messages.
constexpr const char* crlf = "\r\n";
// Byte offset of biBitCount in the file, where compositeHeaderBytes writes it.
constexpr std::size_t bitCountOffset = 28;
constexpr std::size_t compressionOffset = 30;
// The most palette entries read or written; a biClrUsed of 0 also means this many.
constexpr std::uint32_t paletteEntries = 256;

// Reads little-endian fields of a header that may be cut short: a field the
// bytes do not cover completely reads as 0.
class FieldReader {
  public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Checks offset first, then compares size with the bytes left, so offset + size is never
    // formed and cannot wrap. With 54 bytes, covers(50, 4) is true and covers(52, 4) is false.
    bool covers(std::uint64_t offset, std::uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    // Takes a 64-bit offset because palette positions come from 14 + biSize + 4k, which can lie
    // far past any buffer.
    std::uint8_t u8(std::uint64_t offset) const {
        return covers(offset, 1) ? bytes_[static_cast<std::size_t>(offset)] : 0;
    }
    std::uint16_t u16(std::size_t offset) const {
        return covers(offset, 2) ? le::read16(bytes_.data() + offset) : 0;
    }
    std::uint32_t u32(std::size_t offset) const {
        return covers(offset, 4) ? le::read32(bytes_.data() + offset) : 0;
    }
    // Reinterprets the 32 bits as signed, so a top-down file's height reads as negative.
    std::int32_t s32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

  private:
    std::span<const std::uint8_t> bytes_;
};

bool sameLetterIgnoringCase(char c, char upper) {
    // The cast to unsigned char keeps std::toupper defined for bytes above 127.
    return std::toupper(static_cast<unsigned char>(c)) == upper;
}

// The game's tool asks for "BM" in any case, 8 bits per pixel and no compression.
// Only the fields the bytes cover can fail here: a cut-off file whose fields so
// far are right is refused as too short instead.
bool hasWrongFormat(const CompositeHeader& header, const FieldReader& fields) {
    // A byte of the type is judged only if the file has it; an empty file fails no format check
    // and is refused later as too short.
    const bool wrongType =
        (fields.covers(0, 1) && !sameLetterIgnoringCase(header.bfType[0], 'B')) ||
        (fields.covers(1, 1) && !sameLetterIgnoringCase(header.bfType[1], 'M'));
    const bool wrongDepth = fields.covers(bitCountOffset, 2) && header.biBitCount != 8;
    const bool compressed = fields.covers(compressionOffset, 4) && header.biCompression != 0;
    return wrongType || wrongDepth || compressed;
}

// Returns nullopt so that checkBitmap can record the error and return in one statement.
std::nullopt_t refuse(BmpImport& result, BmpImportError error) {
    result.error = error;
    return std::nullopt;
}

// Bottom-up files are stored as the canvas keeps its lines; a top-down file's
// first line is the top of the picture and goes to the last storage row.
void fillCanvas(Canvas& canvas, std::span<const std::uint8_t> pixels, bool topDown) {
    if (!topDown) {
        canvas.pixels.assign(pixels.begin(), pixels.end());
        return;
    }
    canvas.pixels.resize(pixels.size());
    const auto stride = static_cast<std::size_t>(canvas.stride);
    for (int line = 0; line < canvas.height; ++line) {
        const auto source = pixels.subspan(static_cast<std::size_t>(line) * stride, stride);
        std::ranges::copy(source, canvas.line(line));
    }
}

} // namespace

BmpLayout bmpLayoutOf(const CompositeHeader& header) {
    BmpLayout layout;
    // Computed in 64 bits so that a huge biSize cannot wrap. biSize 40 gives 54, and 256 entries
    // end the palette at 1078.
    layout.paletteOffset = bmpFileHeaderSize + std::uint64_t{header.biSize};
    layout.paletteEntries =
        header.biClrUsed == 0 ? paletteEntries : std::min(header.biClrUsed, paletteEntries);
    layout.paletteEnd = layout.paletteOffset + 4 * std::uint64_t{layout.paletteEntries};
    layout.pixelOffset = header.bfOffBits;
    return layout;
}

CompositeHeader parseCompositeHeader(std::span<const std::uint8_t> bytes) {
    const FieldReader fields(bytes);
    CompositeHeader header;
    header.bfType = {static_cast<char>(fields.u8(0)), static_cast<char>(fields.u8(1))};
    header.bfSize = fields.u32(2);
    header.bfReserved1 = fields.u16(6);
    header.bfReserved2 = fields.u16(8);
    header.bfOffBits = fields.u32(10);
    header.biSize = fields.u32(14);
    header.biWidth = fields.s32(18);
    header.biHeight = fields.s32(22);
    header.biPlanes = fields.u16(26);
    header.biBitCount = fields.u16(bitCountOffset);
    header.biCompression = fields.u32(compressionOffset);
    header.biSizeImage = fields.u32(34);
    header.biXPelsPerMeter = fields.s32(38);
    header.biYPelsPerMeter = fields.s32(42);
    header.biClrUsed = fields.u32(46);
    header.biClrImportant = fields.u32(50);
    // Entries past the ones the file has stay black.
    const BmpLayout layout = bmpLayoutOf(header);
    // Reads only the entries the header asks for, through u8, so a palette that runs past the
    // file's end reads as zeros.
    for (std::size_t k = 0; k < layout.paletteEntries; ++k)
        for (std::size_t b = 0; b < 4; ++b)
            header.palette[k][b] = fields.u8(layout.paletteOffset + 4 * k + b);
    return header;
}

ShpPalette importedPaletteFrom(const CompositeHeader& header) {
    ShpPalette palette;
    std::uint8_t* p = palette.bytes.data();
    // The block opens with the 32-bit count field, followed by four bytes for each entry.
    le::write32(p, paletteEntries - 1);
    for (std::size_t k = 0; k < header.palette.size(); ++k) {
        const auto& [blue, green, red, unused] = header.palette[k];
        // The bitmap's blue, green, red order is turned around: entry k takes bytes 4 + 4k to 7 +
        // 4k, with its own index first.
        std::uint8_t* entry = p + 4 + 4 * k;
        entry[0] = static_cast<std::uint8_t>(k);
        entry[1] = red;
        entry[2] = green;
        entry[3] = blue;
    }
    return palette;
}

namespace {

// Where a checked file keeps its pixels.
struct PixelPlace {
    std::size_t offset = 0;
    std::size_t size = 0;
    bool topDown = false;
};

// Checks the file as a bitmap to import and fills in everything but the
// canvas's pixels, which lie at the place returned.
std::optional<PixelPlace> checkBitmap(std::span<const std::uint8_t> file, BmpImport& result) {
    // Stored in the result before any check, so a refused file still reports its header.
    result.header = parseCompositeHeader(file);
    const CompositeHeader& header = result.header;
    const FieldReader fields(file);

    // The format is judged before the length, so a cut-off file that is not "BM" is reported as
    // WrongFormat, not TooShort.
    if (hasWrongFormat(header, fields)) return refuse(result, BmpImportError::WrongFormat);
    // All 54 bytes of the file and Win3.x info headers must be present before biSize is trusted.
    if (!fields.covers(0, bmpFileHeaderSize + bmpWin3InfoHeaderSize))
        return refuse(result, BmpImportError::TooShort);
    // A smaller info header (the OS/2 kind) has other fields at these places:
    // the user is told to save the Win3.x kind.
    if (header.biSize < bmpWin3InfoHeaderSize) return refuse(result, BmpImportError::WrongFormat);
    const BmpLayout layout = bmpLayoutOf(header);
    // The palette the header describes must fit within the file.
    if (!fields.covers(0, layout.paletteEnd)) return refuse(result, BmpImportError::TooShort);

    // In 64 bits, so that the height -2^31 has a magnitude too.
    const std::int64_t width = header.biWidth;
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(header.biHeight));
    // Size is checked before emptiness: a width of -5 passes here and is refused as NoPixels on
    // the next line.
    if (width > fullPictureSide || height > fullPictureSide)
        return refuse(result, BmpImportError::TooLarge);
    // Only a negative height is allowed, because it marks top-down storage.
    if (width <= 0 || height == 0) return refuse(result, BmpImportError::NoPixels);
    // bmpLayoutOf already reads at most 256 entries; a larger biClrUsed is still refused.
    if (header.biClrUsed > paletteEntries) return refuse(result, BmpImportError::TooManyColours);

    // At most 1920 x 1920 here, so nothing below can overflow.
    const std::int64_t stride = (width + 3) / 4 * 4;
    const auto pixelBytes = static_cast<std::size_t>(stride * height);
    // Only a pixel start before the palette's offset is refused here.
    if (layout.pixelOffset < layout.paletteOffset)
        return refuse(result, BmpImportError::PixelsInHeader);
    if (!fields.covers(layout.pixelOffset, pixelBytes))
        return refuse(result, BmpImportError::TooShort);
    // Checked last, so a file that is too long and also malformed reports the earlier error;
    // readBitmapFile reads one byte more than the limit so that this can be seen.
    if (file.size() > largestBitmapFileSize) return refuse(result, BmpImportError::FileTooLong);

    result.canvas.width = static_cast<int>(width);
    result.canvas.height = static_cast<int>(height);
    result.canvas.stride = static_cast<int>(stride);
    result.pictureWidth = result.canvas.width;
    result.pictureHeight = result.canvas.height;
    result.importedPalette = importedPaletteFrom(header);
    // The sign of biHeight, not its size, chooses the line order.
    return PixelPlace{static_cast<std::size_t>(layout.pixelOffset), pixelBytes,
                      header.biHeight < 0};
}

} // namespace

BmpImport importBmpBytes(std::span<const std::uint8_t> file) {
    BmpImport result;
    if (const auto place = checkBitmap(file, result))
        fillCanvas(result.canvas, file.subspan(place->offset, place->size), place->topDown);
    return result;
}

FileRead readBitmapFile(const std::filesystem::path& path) {
    return readFile(path, largestBitmapFileSize + 1);
}

BmpImport importBmpFile(const std::filesystem::path& path) {
    FileRead read = readBitmapFile(path);
    // On a read failure, the header stays default, since nothing was parsed.
    if (!read) {
        BmpImport result;
        result.error = BmpImportError::CannotRead;
        result.readError = read.error;
        return result;
    }
    BmpImport result;
    const auto place = checkBitmap(read.bytes, result);
    if (!place) return result;
    // Top-down lines must be reordered, so they cannot share the read buffer.
    if (place->topDown) {
        fillCanvas(result.canvas, std::span(read.bytes).subspan(place->offset, place->size), true);
        return result;
    }
    // The file's own buffer becomes the canvas: no second 3.7 MB to fill.
    std::vector<std::uint8_t>& pixels = read.bytes;
    // Drops the headers and palette in front, then cuts anything after the pixel bytes, leaving
    // exactly stride × height bytes before they move into the canvas.
    pixels.erase(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(place->offset));
    pixels.resize(place->size);
    result.canvas.pixels = std::move(pixels);
    return result;
}

std::string bmpImportErrorText(BmpImportError error, const std::filesystem::path& path,
                               const std::error_code& readError) {
    switch (error) {
    case BmpImportError::None:
        return {};
    case BmpImportError::CannotRead:
        return "The file " + path.string() + " could not be read" +
               (readError ? " (" + fileErrorText(readError) + ")" : std::string()) +
               "; nothing was imported.";
    case BmpImportError::WrongFormat:
        return std::string("The Bitmap is NOT a 256 color uncompressed bitmap.") + crlf +
               "You will have to convert to this format before importing it into this program." +
               crlf +
               "Try saving the bitmap from your graphics tool as Win3.x bitmap or 256 colors "
               "bitmap.";
    case BmpImportError::TooLarge:
        return std::string("The Bitmap is bigger than the maximum size for Vornak maps,") + crlf +
               "you will have to cut down the size to max 1920*1920 pixels";
    case BmpImportError::NoPixels:
        return "The Bitmap has a width or height of 0, or a negative width; nothing was imported.";
    case BmpImportError::TooManyColours:
        return "The Bitmap says it uses more than 256 colours; nothing was imported.";
    case BmpImportError::TooShort:
        return "The file " + path.string() +
               " is too short to hold its header and pixels; nothing was imported.";
    case BmpImportError::PixelsInHeader:
        return "The Bitmap says its pixels start inside its header (bfOffBits); nothing was "
               "imported.";
    case BmpImportError::FileTooLong:
        // The limit in MiB, 64 for the 64 << 20 bytes of largestBitmapFileSize.
        return "The file " + path.string() + " is longer than " +
               std::to_string(largestBitmapFileSize >> 20) +
               " MiB, far more than a bitmap of at most 1920*1920 pixels needs, and " +
               compositeFileName + " must be a copy of the whole file; nothing was imported.";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

} // namespace hq

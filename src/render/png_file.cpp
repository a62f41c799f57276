/*
 * Builds PNG files whose image data is one zlib stream split across several IDAT chunks. A
 * PngBandCoder turns RGB32 rows into unfiltered RGB bytes, keeps their running Adler-32, and
 * raw-deflates them into a buffer that already leaves room for the chunk head. finish flushes to a
 * byte boundary, or ends the stream for the last band, and frames the buffer as IDAT. joinPngBands
 * writes the signature and IHDR into the head and combines the bands' checksums into a small IDAT
 * before IEND in the tail. pngPieces then lists head, bands and tail for writing in order.
 */
#include "render/png_file.h"

#include <algorithm>
#include <climits>

namespace hq {

namespace {

constexpr std::size_t chunkHeadSize = 8; // length and type
constexpr std::size_t crcSize = 4;
constexpr std::size_t boundSlack = 64; // sync flush and block ends beyond deflateBound

// PNG numbers are most significant byte first: 13 becomes 00 00 00 0D.
void putBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Fills in length, type and CRC around `length` data bytes at chunk + 8.
void frameChunk(std::uint8_t* chunk, const char* type, std::size_t length) {
    putBigEndian(chunk, static_cast<std::uint32_t>(length));
    std::copy(type, type + 4, chunk + 4);
    // The CRC covers the 4 type bytes and the data, not the length field.
    const uLong crc = crc32_z(crc32(0, nullptr, 0), chunk + 4, 4 + length);
    putBigEndian(chunk + chunkHeadSize + length, static_cast<std::uint32_t>(crc));
}

} // namespace

// Each row is one filter byte plus 3 bytes per pixel. For example, 100 pixels by 32 rows is 32 ×
// 301 = 9632 bytes. Negative sizes count as 0.
std::size_t pngRawSize(int width, int rows) {
    return static_cast<std::size_t>(std::max(rows, 0)) *
           (1 + 3 * static_cast<std::size_t>(std::max(width, 0)));
}

PngBandCoder::PngBandCoder(bool first, bool last, std::size_t rawSize) : last_(last) {
    // Negative window bits give raw deflate with no zlib header or trailer. The header is written
    // by hand into the first band, and the checksum goes into the file's tail.
    open_ = deflateInit2(&stream_, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!open_) {
        failed_ = true;
        return;
    }
    // Room for the whole band at once, so the output is never moved.
    reserve(chunkHeadSize + 2 + deflateBound(&stream_, static_cast<uLong>(rawSize)) + boundSlack +
            crcSize);
    // Deflated bytes start after the 8 bytes of length and type, which frameChunk fills in at
    // finish.
    band_.chunkSize = chunkHeadSize;
    if (first) { // the zlib header: deflate, 32 KiB window, fastest level
        // 0x7801 is 30721 = 31 × 991, a multiple of 31 as the zlib header check requires.
        band_.chunk[band_.chunkSize++] = 0x78;
        band_.chunk[band_.chunkSize++] = 0x01;
    }
}

PngBandCoder::~PngBandCoder() {
    if (open_) deflateEnd(&stream_);
}

// The buffer only grows. Bytes already written are kept, and new bytes past chunkSize stay
// uninitialised.
void PngBandCoder::reserve(std::size_t wanted) {
    if (wanted <= capacity_) return;
    auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(wanted);
    if (band_.chunk) std::copy_n(band_.chunk.get(), band_.chunkSize, larger.get());
    band_.chunk = std::move(larger);
    capacity_ = wanted;
}

void PngBandCoder::add(const QImage& rows) {
    // After a failure, later rows are ignored and finish returns an uncoded band.
    if (failed_ || rows.isNull()) return;
    const QImage picture =
        rows.format() == QImage::Format_RGB32 ? rows : rows.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::size_t>(picture.width());
    raw_.resize(pngRawSize(picture.width(), picture.height()));
    std::uint8_t* out = raw_.data();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        *out++ = 0; // no filter
        for (std::size_t x = 0; x < width; ++x) {
            *out++ = static_cast<std::uint8_t>(qRed(line[x]));
            *out++ = static_cast<std::uint8_t>(qGreen(line[x]));
            *out++ = static_cast<std::uint8_t>(qBlue(line[x]));
        }
    }
    // The Adler-32 continues from 1 over every call's raw bytes. joinPngBands combines these
    // per-band values.
    band_.adler = static_cast<std::uint32_t>(adler32_z(band_.adler, raw_.data(), raw_.size()));
    band_.rawSize += raw_.size();
    // deflateRaw loops until zlib has taken all of raw_, so the next add can refill it.
    deflateRaw(Z_NO_FLUSH);
}

void PngBandCoder::deflateRaw(int flush) {
    stream_.next_in = raw_.data();
    stream_.avail_in = static_cast<uInt>(raw_.size());
    for (;;) {
        // Four bytes past the output are always kept free for the CRC. When that gap closes, the
        // buffer grows to twice its size plus 64 KiB.
        if (band_.chunkSize + crcSize >= capacity_) reserve(capacity_ * 2 + 65536);
        const std::size_t room =
            std::min<std::size_t>(capacity_ - crcSize - band_.chunkSize, UINT_MAX);
        stream_.next_out = band_.chunk.get() + band_.chunkSize;
        stream_.avail_out = static_cast<uInt>(room);
        const int result = deflate(&stream_, flush);
        // Bytes written are what zlib left unused of the room it was given.
        band_.chunkSize += room - stream_.avail_out;
        if (result == Z_STREAM_ERROR) {
            failed_ = true;
            return;
        }
        // Done once zlib has taken everything and had room left over.
        if (stream_.avail_in == 0 && stream_.avail_out > 0 &&
            (flush != Z_FINISH || result == Z_STREAM_END))
            return;
    }
}

// The sync flush ends a middle band on a byte boundary with an empty stored block, so the next
// band's deflate data can follow it directly.
PngBand PngBandCoder::finish() {
    if (!failed_) {
        raw_.clear();
        deflateRaw(last_ ? Z_FINISH : Z_SYNC_FLUSH);
    }
    if (failed_) return {};
    // The chunk length counts only deflated data, not the 8-byte head.
    const std::size_t length = band_.chunkSize - chunkHeadSize;
    band_.chunkSize += crcSize; // deflateRaw keeps room for it
    frameChunk(band_.chunk.get(), "IDAT", length);
    band_.coded = true;
    return std::move(band_);
}

// The size is always set, but bands are kept only when every one was coded.
PngFile joinPngBands(QSize size, std::vector<PngBand> bands) {
    PngFile file;
    file.size = size;
    if (bands.empty() ||
        std::ranges::any_of(bands, [](const PngBand& band) { return !band.coded; }))
        return file;
    constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::copy(signature.begin(), signature.end(), file.head.begin());
    // IHDR's data starts 8 bytes into the chunk: width, height, then depth and colour type.
    // Signature 8 + head 8 + data 13 + CRC 4 = 33 bytes of head.
    std::uint8_t* header = file.head.data() + signature.size();
    putBigEndian(header + 8, static_cast<std::uint32_t>(size.width()));
    putBigEndian(header + 12, static_cast<std::uint32_t>(size.height()));
    header[16] = 8; // bits per sample
    header[17] = 2; // colour type: RGB
    // Compression, filter method and interlace are 0, as zero-initialised.
    frameChunk(header, "IHDR", 13);

    // Combining each band's checksum in order with its raw length gives the Adler-32 of all rows
    // as one stream. The start value 1 is the checksum of no data.
    uLong adler = 1;
    for (const PngBand& band : bands)
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawSize));
    // The tail is an IDAT of 8 + 4 + 4 = 16 bytes holding the zlib trailer, then IEND's 12 bytes:
    // 28 in all.
    std::uint8_t* tail = file.tail.data();
    putBigEndian(tail + chunkHeadSize, static_cast<std::uint32_t>(adler));
    frameChunk(tail, "IDAT", 4);
    frameChunk(tail + 16, "IEND", 0);
    file.bands = std::move(bands);
    return file;
}

// The spans point into the file, so they are valid only while it lives unchanged.
std::vector<std::span<const std::uint8_t>> pngPieces(const PngFile& file) {
    std::vector<std::span<const std::uint8_t>> pieces = {file.head};
    for (const PngBand& band : file.bands)
        pieces.emplace_back(band.chunk.get(), band.chunkSize);
    pieces.emplace_back(file.tail);
    return pieces;
}

PngFile pngFile(const QImage& picture) {
    // A single band is both first and last, so it carries the header and ends the stream.
    PngBandCoder coder(true, true, pngRawSize(picture.width(), picture.height()));
    coder.add(picture);
    std::vector<PngBand> bands;
    bands.push_back(coder.finish());
    return joinPngBands(picture.size(), std::move(bands));
}

} // namespace hq

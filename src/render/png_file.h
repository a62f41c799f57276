#pragma once
// The drawn map as an 8-bit RGB PNG file, coded in bands of rows so that every
// core can deflate one, and each band a few rows at a time so that no copy of
// the whole picture is needed. The rows go unfiltered into zlib's fastest
// level: the map picture is a few hundred colours with long stretches of equal
// pixels, which deflate finds as they are, so the file comes out smaller than
// with the usual adaptive filters at the default level, in a fifth of the time.
#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>
#include <zlib.h>

namespace hq {

// One band's rows as a whole IDAT chunk. A band is deflated on its own; every
// band but the last ends on a byte boundary (a sync flush), so the bands joined
// in order are one zlib stream. The first carries the stream's header.
struct PngBand {
    // Left uninitialised until written: a vector would first zero its megabytes.
    std::unique_ptr<std::uint8_t[]> chunk;
    std::size_t chunkSize = 0;
    std::uint32_t adler = 1; // Adler-32 of the band's rows as deflated
    std::size_t rawSize = 0; // those rows' bytes: a filter byte and 3 per pixel each
    bool coded = false;      // false when zlib failed (out of memory)
};

// Codes one band, handed its rows from the top in any number of steps.
class PngBandCoder {
  public:
    // rawSize: the band's rows' bytes (see PngBand), for the output's first size.
    PngBandCoder(bool first, bool last, std::size_t rawSize);
    ~PngBandCoder();
    PngBandCoder(const PngBandCoder&) = delete;
    PngBandCoder& operator=(const PngBandCoder&) = delete;

    // The next rows of an opaque picture (RGB32; other formats are converted).
    void add(const QImage& rows);
    PngBand finish();

  private:
    void deflateRaw(int flush);
    void reserve(std::size_t wanted);

    z_stream stream_{};
    bool open_ = false;
    bool failed_ = false;
    bool last_;
    std::vector<std::uint8_t> raw_; // the rows being handed to zlib
    PngBand band_;
    std::size_t capacity_ = 0;
};

// The bytes a band of these rows holds before deflating.
std::size_t pngRawSize(int width, int rows);

// A whole file: its signature and header, the bands in order, then the
// stream's Adler-32 in a last small IDAT and the end chunk.
struct PngFile {
    QSize size;
    std::array<std::uint8_t, 33> head{};
    std::vector<PngBand> bands; // empty when coding failed
    std::array<std::uint8_t, 28> tail{};
};

PngFile joinPngBands(QSize size, std::vector<PngBand> bands);

// The file's bytes as pieces to write one after the other.
std::vector<std::span<const std::uint8_t>> pngPieces(const PngFile& file);

// A picture as one PNG file in a single band.
PngFile pngFile(const QImage& picture);

} // namespace hq

#include "render/picture_file.h"

#include "common/file_io.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <limits>

namespace hq {

namespace {

PictureRead failed(PictureRead result, PictureReadError error, std::string reason = {}) {
    result.error = error;
    if (!reason.empty()) result.reason = std::move(reason);
    return result;
}

bool fits(QSize size, int maxSide) {
    return size.width() <= maxSide && size.height() <= maxSide;
}

// 32-bit pixels 0xAARRGGBB, where premultiplied ones are the colour laid over
// black and opaque ones keep 0xFF on top, both as the remapping reads them.
void keepPixels(PictureRead& result, const QImage& image) {
    auto pixels = std::make_shared<const QImage>(image.convertToFormat(
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
    result.pixels = {pixels->width(), pixels->height(),
                     static_cast<std::size_t>(pixels->bytesPerLine()) / sizeof(std::uint32_t),
                     reinterpret_cast<const std::uint32_t*>(pixels->constBits())};
    result.holder = std::move(pixels);
}

// Qt's readers refuse to allocate more than a limit for one picture (128 MB by
// default), which a large photograph to be scaled down exceeds when its format
// cannot be decoded at a smaller size. The limit is raised for one reading and
// put back afterwards.
class AllocationLimit {
  public:
    explicit AllocationLimit(std::uint64_t bytes) : before_(QImageReader::allocationLimit()) {
        const std::uint64_t megabytes = (bytes >> 20) + 1;
        if (before_ > 0 && megabytes > static_cast<std::uint64_t>(before_))
            QImageReader::setAllocationLimit(static_cast<int>(
                std::min<std::uint64_t>(megabytes, std::numeric_limits<int>::max())));
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(before_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

  private:
    int before_;
};

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

} // namespace

PictureRead readPictureFile(const std::filesystem::path& path, int maxSide, LargePicture large) {
    FileRead read = readFile(path, largestPictureFile + 1);
    if (!read) return failed({}, PictureReadError::CannotRead, fileErrorText(read.error));
    if (read.bytes.size() > largestPictureFile)
        return failed({}, PictureReadError::CannotRead,
                      "larger than " + std::to_string(largestPictureFile >> 20) +
                          " MB, more than any picture to be made a map of");
    // The decoded pixels are the reader's own; the bytes can go.
    return decodePicture(read.bytes, maxSide, large);
}

PictureRead decodePicture(std::span<const std::uint8_t> bytes, int maxSide, LargePicture large) {
    PictureRead result;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max()))
        return failed(std::move(result), PictureReadError::CannotRead, "too large");
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Most formats tell their size without decoding: a picture to be refused
    // is not decoded at all, and one to be scaled down is decoded at that size.
    QSize stored = reader.size();
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize shown = turned ? stored.transposed() : stored;
    std::uint64_t wholeBytes = 0;
    if (shown.isValid() && !fits(shown, maxSide)) {
        result.width = shown.width();
        result.height = shown.height();
        if (large == LargePicture::Refuse)
            return failed(std::move(result), PictureReadError::TooLarge);
        const PictureSize fitted = fitPictureSize({shown.width(), shown.height()}, maxSide);
        const QSize smaller(fitted.width, fitted.height);
        reader.setScaledSize(turned ? smaller.transposed() : smaller);
        if (!reader.supportsOption(QImageIOHandler::ScaledSize)) {
            wholeBytes = static_cast<std::uint64_t>(stored.width()) *
                         static_cast<std::uint64_t>(stored.height()) * 4;
            if (wholeBytes > largestDecodedPicture)
                return failed(std::move(result), PictureReadError::CannotRead,
                              "too large to decode: " + sizeText(shown) + " pixels");
        }
    }

    QImage image;
    {
        const AllocationLimit limit(wholeBytes);
        image = reader.read();
    }
    if (image.isNull())
        return failed(std::move(result), PictureReadError::CannotRead,
                      reader.errorString().toStdString());
    if (!shown.isValid()) {
        result.width = image.width();
        result.height = image.height();
    }
    if (!fits(image.size(), maxSide)) {
        if (large == LargePicture::Refuse)
            return failed(std::move(result), PictureReadError::TooLarge);
        const PictureSize fitted = fitPictureSize({image.width(), image.height()}, maxSide);
        image = image.scaled(fitted.width, fitted.height, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    // A photograph may carry the wider colours of its camera or screen. Only
    // these are converted: the rounded primaries and plain gamma that many
    // programs write into every PNG are meant as sRGB, and shown so.
    using Primaries = QColorSpace::Primaries;
    const Primaries primaries = image.colorSpace().primaries();
    if (primaries == Primaries::AdobeRgb || primaries == Primaries::DciP3D65 ||
        primaries == Primaries::ProPhotoRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    keepPixels(result, image);
    return result;
}

} // namespace hq

#include "render/picture_file.h"

#include <QColorSpace>
#include <QImage>
#include <QImageReader>

namespace hq {

namespace {

PictureRead failed(PictureRead result, PictureReadError error) {
    result.error = error;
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

} // namespace

PictureRead readPictureFile(const std::filesystem::path& path, int maxSide, LargePicture large) {
    PictureRead result;
    QImageReader reader(QString::fromStdU16String(path.u16string()));
    reader.setAutoTransform(true);
    // Most formats tell their size without decoding: a picture to be refused
    // is not decoded at all.
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) size.transpose();
    if (size.isValid() && !fits(size, maxSide) && large == LargePicture::Refuse) {
        result.width = size.width();
        result.height = size.height();
        return failed(std::move(result), PictureReadError::TooLarge);
    }

    QImage image = reader.read();
    if (image.isNull()) {
        result.reason = reader.errorString().toStdString();
        return failed(std::move(result), PictureReadError::CannotRead);
    }
    result.width = image.width();
    result.height = image.height();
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

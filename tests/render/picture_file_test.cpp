// Reading pictures of any format through the file layer, decoded from memory.
#include "common/file_io.h"
#include "common/temp_folder.h"
#include "render/picture_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "common/no_hang.h"

#include <sys/stat.h>
#endif

namespace hq {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return {bytes.begin(), bytes.end()};
}

QImage flat(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Qt's readers refuse a picture whose decoding takes more memory than a limit
// for the whole program. A picture larger than a map, to be scaled down, is
// decoded whole where its format can't be decoded smaller, the limit raised
// for that one reading.
TEST(DecodePicture, AScaledDownPictureMayExceedQtsAllocationLimit) {
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1); // megabytes; 1000 x 800 x 4 bytes exceed it
    const std::vector<std::uint8_t> bmp = encoded(flat(1000, 800, 0xFF336699), "BMP");
    const std::vector<std::uint8_t> png = encoded(flat(1000, 800, 0xFF336699), "PNG");
    for (const auto* bytes : {&bmp, &png}) {
        const PictureRead read = decodePicture(*bytes, 500, LargePicture::ScaleDown);
        ASSERT_EQ(read.error, PictureReadError::None) << read.reason;
        EXPECT_EQ(read.width, 1000);
        EXPECT_EQ(read.height, 800);
        EXPECT_EQ(read.pixels.width, 500);
        EXPECT_EQ(read.pixels.height, 400);
        EXPECT_EQ(read.pixels.pixels[0] & 0xFFFFFF, 0x336699u);
        EXPECT_EQ(QImageReader::allocationLimit(), 1) << "the limit is put back";

        const PictureRead refused = decodePicture(*bytes, 500, LargePicture::Refuse);
        EXPECT_EQ(refused.error, PictureReadError::TooLarge);
        EXPECT_EQ(refused.width, 1000);
    }
    QImageReader::setAllocationLimit(before);
}

TEST(ReadPictureFile, ReadsThroughTheFileLayerAndSaysWhatIsNoFile) {
    const test::TempFolder files;
    const fs::path png = files / "picture.png";
    test::writeBytes(png, encoded(flat(30, 20, 0xFF102030), "PNG"));
    const PictureRead read = readPictureFile(png, 1920, LargePicture::Refuse);
    ASSERT_EQ(read.error, PictureReadError::None) << read.reason;
    EXPECT_EQ(read.pixels.width, 30);
    EXPECT_EQ(read.pixels.pixels[0] & 0xFFFFFF, 0x102030u);

    fs::create_directory(files / "folder.png");
#ifdef _WIN32
    // Windows words the reason itself, as the file layer gives it on.
    const std::string missing = fileErrorText(readFile(files / "missing.png").error);
#else
    const std::string missing = std::strerror(ENOENT);
#endif
    for (const auto& [path, reason] :
         {std::pair<fs::path, std::string>{files / "folder.png", std::strerror(EISDIR)},
          {files / "missing.png", missing}}) {
        const PictureRead refused = readPictureFile(path, 1920, LargePicture::Refuse);
        EXPECT_EQ(refused.error, PictureReadError::CannotRead) << path;
        EXPECT_EQ(refused.reason, reason) << path;
    }
}

#ifndef _WIN32
// A FIFO nobody writes to would hold a reader for ever; a name that is no
// valid text (Latin-1 in a UTF-8 session) is still the system's name.
TEST(ReadPictureFile, AFifoIsRefusedAtOnceAndANameIsTakenAsItsBytes) {
    const test::TempFolder files;
    const fs::path fifo = files / "picture.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(test::passesWithoutHanging([&] {
        const PictureRead read = readPictureFile(fifo, 1920, LargePicture::Refuse);
        return read.error == PictureReadError::CannotRead && read.reason == "not a regular file";
    }));

    const fs::path latin1 = files / "bild-\xe4.png";
    test::writeBytes(latin1, encoded(flat(3, 2, 0xFF405060), "PNG"));
    const PictureRead read = readPictureFile(latin1, 1920, LargePicture::Refuse);
    ASSERT_EQ(read.error, PictureReadError::None) << read.reason;
    EXPECT_EQ(read.pixels.pixels[0] & 0xFFFFFF, 0x405060u);
}
#endif

} // namespace
} // namespace hq

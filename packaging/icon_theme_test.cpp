/*
 * Google Test checks for the icon writers, each writing into its own TempFolder. The theme PNGs
 * are compared with programIconImage pixel for pixel, and the icon file is read back field by
 * field with each embedded PNG decoded and compared the same way. The SVG is rendered and matched
 * against the drawn icon within a tolerance, and a blocked theme folder is checked to yield a
 * message naming the path. main forces the offscreen platform when none is set, so the tests run
 * without a screen.
 */
#include "assets/program_icon.h"
#include "common/temp_folder.h"
#include "icon_theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <gtest/gtest.h>

namespace hq {
namespace {

// Converts through the narrow std::string form of the path.
QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// How many pixels of two images of one size differ in opacity by more than a quarter.
int opacityMismatches(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 64) ++count;
    return count;
}

TEST(IconTheme, PngsAreTheWindowsIconPixelForPixel) {
    test::TempFolder theme;
    const std::array sides{16, 22, 256};
    ASSERT_EQ(writeIconTheme(pathText(theme.path()), sides), QString());
    for (const int side : sides) {
        SCOPED_TRACE(side);
        const auto file = theme.path() / (std::to_string(side) + "x" + std::to_string(side)) /
                          "apps" / "hexquill.png";
        const QImage png(pathText(file));
        // The loaded PNG is converted to premultiplied ARGB32 before comparing; equality means
        // saving and loading lost no pixel.
        ASSERT_EQ(png.size(), QSize(side, side));
        EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32_Premultiplied), programIconImage(side));
    }
}

// The header and entries laid out as the icon file format has them, each entry's
// bytes a PNG of the icon at its side.
TEST(IconTheme, WindowsIconHoldsAPngForEachSide) {
    test::TempFolder folder;
    const std::array sides{16, 48, 256};
    const auto file = folder.path() / "hexquill.ico";
    ASSERT_EQ(writeWindowsIcon(pathText(file), sides), QString());
    QFile read(pathText(file));
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray bytes = read.readAll();
    const auto byte = [&](qsizetype at) { return int(quint8(bytes.at(at))); };
    const auto u16 = [&](qsizetype at) { return byte(at) | byte(at + 1) << 8; };
    const auto u32 = [&](qsizetype at) { return qsizetype(u16(at) | u16(at + 2) << 16); };
    // Guarantees the header and all three entries exist before any byte is indexed.
    ASSERT_GE(bytes.size(), 6 + 3 * 16);
    // Reserved 0, type 1 and count 3, each a little-endian 16-bit value.
    EXPECT_EQ(bytes.left(6), QByteArray("\x00\x00\x01\x00\x03\x00", 6));
    qsizetype expectedOffset = 6 + 3 * 16;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        SCOPED_TRACE(sides[i]);
        const qsizetype entry = 6 + 16 * qsizetype(i);
        // sides[i] % 256 gives 16 for 16, 48 for 48 and 0 for 256, matching how the writer stores
        // 256.
        EXPECT_EQ(byte(entry), sides[i] % 256) << "width, 0 for 256";
        EXPECT_EQ(byte(entry + 1), sides[i] % 256) << "height, 0 for 256";
        EXPECT_EQ(u16(entry + 2), 0) << "no palette, reserved 0";
        EXPECT_EQ(u16(entry + 4), 1) << "planes";
        EXPECT_EQ(u16(entry + 6), 32) << "bits per pixel";
        const qsizetype size = u32(entry + 8);
        // expectedOffset starts at 54 and grows by each picture's size, so the pictures must sit
        // back to back in entry order.
        EXPECT_EQ(u32(entry + 12), expectedOffset);
        ASSERT_LE(expectedOffset + size, bytes.size());
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(bytes.mid(expectedOffset, size), "PNG"));
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  programIconImage(sides[i]));
        expectedOffset += size;
    }
    // Nothing may follow the last picture.
    EXPECT_EQ(expectedOffset, bytes.size());
}

TEST(IconTheme, SvgDrawsTheSameIcon) {
    test::TempFolder theme;
    ASSERT_EQ(writeIconTheme(pathText(theme.path()), std::array{16}), QString());
    QSvgRenderer svg(pathText(theme.path() / "scalable" / "apps" / "hexquill.svg"));
    ASSERT_TRUE(svg.isValid());

    // The SVG declares 256 pixels, but svg.render fills the painter's whole 128-pixel image, so
    // this also checks that the view box scales.
    constexpr int side = 128;
    QImage rendered(side, side, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    painter.setRenderHint(QPainter::Antialiasing, true);
    svg.render(&painter);
    painter.end();

    const QImage drawn = programIconImage(side);
    // Edges may be smoothed a little differently; the shapes and colours must agree.
    EXPECT_LE(opacityMismatches(rendered, drawn), side * side / 200);
    // The points (32, 64) and (96, 96) must match exactly in colour as well as opacity.
    for (const QPoint point : {QPoint(side / 4, side / 2), QPoint(side * 3 / 4, side * 3 / 4)})
        EXPECT_EQ(rendered.pixel(point), drawn.pixel(point)) << point.x() << "," << point.y();
}

TEST(IconTheme, SaysWhatCouldNotBeWritten) {
    test::TempFolder folder;
    // A regular file at the theme path makes mkpath fail for the first side, so the message names
    // that side's PNG path.
    test::writeText(folder / "theme", "a file where the theme folder should be");
    const QString problem = writeIconTheme(pathText(folder / "theme"), std::array{16});
    EXPECT_TRUE(problem.startsWith("cannot write ")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("16x16/apps/hexquill.png")) << problem.toStdString();
}

} // namespace
} // namespace hq

int main(int argc, char** argv) {
    // Images and SVG files need an application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "assets/program_icon.h"
#include "common/temp_folder.h"
#include "icon_theme.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <gtest/gtest.h>

namespace hq {
namespace {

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
        ASSERT_EQ(png.size(), QSize(side, side));
        EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32_Premultiplied), programIconImage(side));
    }
}

TEST(IconTheme, SvgDrawsTheSameIcon) {
    test::TempFolder theme;
    ASSERT_EQ(writeIconTheme(pathText(theme.path()), std::array{16}), QString());
    QSvgRenderer svg(pathText(theme.path() / "scalable" / "apps" / "hexquill.svg"));
    ASSERT_TRUE(svg.isValid());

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
    for (const QPoint point : {QPoint(side / 4, side / 2), QPoint(side * 3 / 4, side * 3 / 4)})
        EXPECT_EQ(rendered.pixel(point), drawn.pixel(point)) << point.x() << "," << point.y();
}

TEST(IconTheme, SaysWhatCouldNotBeWritten) {
    test::TempFolder folder;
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

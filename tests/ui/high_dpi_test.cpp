// The window on a screen of any density. CTest runs these tests once more with
// QT_SCALE_FACTOR=2, where Qt gives every window two device pixels per pixel.
#include "full_map_fixture.h"
#include "view/lattice.h"
#include "windows/map_area.h"
#include "windows/road_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace hq::test {
namespace {

constexpr QRgb black = 0xff000000;

class HighDpiTest : public FullMapTest {
  protected:
    void SetUp() override { openFullMap(MapDocument{}); }

    // The map area's part around the top side of hex (21, 9), on a device with
    // `pixelRatio` device pixels per pixel: the screen's own, or one chosen.
    QImage topSideOfAHex(double pixelRatio) const {
        const HexBox box = hexBox(21, 9);
        const QRect part(box.left + 10, box.top - 10, 20, 20);
        if (pixelRatio == 0) return window->mapArea()->grab(part).toImage();
        QImage image(part.size() * pixelRatio, QImage::Format_RGB32);
        image.setDevicePixelRatio(pixelRatio);
        window->mapArea()->render(&image, QPoint(), QRegion(part));
        return image;
    }
    // Device rows of black at the middle column of such a part, from the top side down.
    static int sideWidth(const QImage& image) {
        const int ratio = qRound(image.devicePixelRatio());
        int rows = 0;
        for (int y = 10 * ratio; y < 14 * ratio; ++y)
            rows += image.pixel(10 * ratio, y) == black ? 1 : 0;
        return rows;
    }
};

TEST_F(HighDpiTest, HexSidesAreOneScreenPixelWideInDevicePixels) {
    ASSERT_NE(window->mapArea()->mapPictureImage().pixel(0, 0), black) << "black is the grid's";
    EXPECT_EQ(sideWidth(topSideOfAHex(1.0)), 1);
    EXPECT_EQ(sideWidth(topSideOfAHex(2.0)), 2);
    // And on this screen, through the window system's own painting.
    const QImage shown = topSideOfAHex(0);
    EXPECT_EQ(sideWidth(shown), qRound(window->devicePixelRatio()));
}

TEST_F(HighDpiTest, TwipsFollowTheLogicalDotsPerInch) {
    // 96 logical dots per inch whatever the scaling: 15 twips per pixel, so the
    // map area keeps one picture pixel per pixel and the layout its places.
    EXPECT_EQ(state->editor.twipsPerPixelX, 15);
    EXPECT_EQ(state->editor.twipsPerPixelY, 15);
    EXPECT_EQ(window->mapArea()->size(), QSize(1921, 1921));
    EXPECT_EQ(window->mapArea()->mapPictureDisplaySize(), QSize(1920, 1920));
}

// A text fits its control when the control is at least as wide as the text
// with the room the style keeps around it.
void expectTextFits(const QWidget* control, const QString& text, int room) {
    const int needed = control->fontMetrics().horizontalAdvance(text) + room;
    EXPECT_LE(needed, control->width())
        << control->objectName().toStdString() << ": " << text.toStdString();
}

TEST_F(HighDpiTest, NothingIsCutOff) {
    for (const char* name : {"Text1", "TextZoom"}) {
        const auto* box = control<QLineEdit>(name);
        expectTextFits(box, box->text(), 4);
    }
    for (const char* name : {"Command1", "Command2"}) {
        const auto* button = control<QPushButton>(name);
        expectTextFits(button, button->text(), 4);
    }

    // The road window: its compass of check boxes, its label and buttons.
    action("mnu_roads")->trigger();
    const PixelPoint centre = hexCentrePixel({12, 7});
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre.x, centre.y),
                      window->mapArea()->mapToGlobal(QPointF(centre.x, centre.y)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(window->mapArea(), &press);
    RoadWindow* form3 = window->roadWindow();
    ASSERT_NE(form3, nullptr);
    for (const QCheckBox* check : form3->findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(check);
        const int indicator =
            check->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, check) +
            check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, check);
        expectTextFits(check, check->text(), indicator);
    }
    for (const QPushButton* button : form3->findChildren<QPushButton*>())
        expectTextFits(button, button->text(), 4);
    const auto* label = form3->findChild<QLabel*>(QStringLiteral("Label1"));
    for (const QString& line : label->text().split(QStringLiteral("\r\n")))
        expectTextFits(label, line, 0);
    EXPECT_LE(2 * label->fontMetrics().height(), label->height());
    form3->close();
}

} // namespace
} // namespace hq::test

/*
 * Checks that programIcon offers square 16, 32, 48 and 256 pixel images, each opaque inside the
 * hex and transparent at a corner.
 */
#include "assets/program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace hq {
namespace {

TEST(ProgramIcon, OffersTheUsualSizesWithSomethingDrawn) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int side : {16, 32, 48, 256}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        // Opaque in the hex, transparent in the corner.
        EXPECT_GT(qAlpha(image.pixel(side / 2, side * 3 / 4)), 0);
        // (0, side - 1) is the bottom-left pixel.
        EXPECT_EQ(qAlpha(image.pixel(0, side - 1)), 0);
    }
}

} // namespace
} // namespace hq

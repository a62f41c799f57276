// Placing Form1's controls from their places in twips, and following resizes.
#include "common/number_text.h"
#include "editing/program_state.h"
#include "shell/main_window.h"
#include "view/twips.h"
#include "windows/file_list_box.h"
#include "windows/legend_swatch.h"
#include "windows/map_area.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace hq {

void MainWindow::applyGeometry() {
    const int tx = state_.editor.twipsPerPixelX;
    const int ty = state_.editor.twipsPerPixelY;
    auto place = [tx, ty](QWidget* widget, const TwipsRect& rect) {
        widget->setGeometry(twipsToPixels(rect.left, tx), twipsToPixels(rect.top, ty),
                            std::max(1, twipsToPixels(rect.width, tx)),
                            std::max(1, twipsToPixels(rect.height, ty)));
    };
    place(list1_, geometry_.list1);
    place(file1_, geometry_.file1);
    place(frame1_, geometry_.frame1);
    place(frame3_, geometry_.frame3);
    place(text4_, geometry_.text4);
    place(vScroll1_, geometry_.vScroll1);
    place(text2_, geometry_.text2);
    place(hScroll1_, geometry_.hScroll1);
    place(command1_, geometry_.command1);
    place(command2_, geometry_.command2);
    place(text5_, geometry_.text5);
    place(text3_, geometry_.text3);
    place(text1_, geometry_.text1);
    place(flatScrollBar1_, geometry_.flatScrollBar1);
    place(flatScrollBar2_, geometry_.flatScrollBar2);

    // Legend rows: ring and name per terrain type, the last row a little lower.
    for (int i = 0; i < namedTerrainCount; ++i) {
        const int ringTop = i < 16 ? 240 + 292 * i : 4920;
        place(shape2_[i], {120, ringTop, 255, 255});
        // The name runs to the legend frame's inner edge.
        place(label1_[i], {480, ringTop, geometry_.frame3.width - 480 - 60, 255});
    }

    mapViewport_->setGeometry(0, 0, text5_->geometry().right() + 1,
                              text3_->geometry().bottom() + 1);
    placeZoomText();
    sizeMapArea();
    placeMapArea();
}

void MainWindow::placeMapArea() {
    // Its unscrolled place, moved by each bar's offset in picture pixels.
    const int tx = state_.editor.twipsPerPixelX;
    const int ty = state_.editor.twipsPerPixelY;
    const int left = mapAreaLeft(geometry_) - hScroll1_->value() * tx;
    const int top = mapAreaTop(geometry_) - vScroll1_->value() * ty;
    frame2_->move(twipsToPixels(left, tx), twipsToPixels(top, ty));
}

void MainWindow::fitStrategicSquare() {
    const int tx = state_.editor.twipsPerPixelX;
    const int ty = state_.editor.twipsPerPixelY;
    const QSize natural = frame2_->mapPictureSize();
    const int side =
        strategicSquareSide(geometry_, natural.width() * tx, natural.height() * ty,
                            frameGeometry().width() * tx, frameGeometry().height() * ty);
    const int pixels = std::max(1, twipsToPixels(side, tx));
    frame2_->setStretched(true, QSize(pixels, pixels));
    sizeMapArea();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutWindow(geometry_, frameGeometry().width() * state_.editor.twipsPerPixelX,
                 frameGeometry().height() * state_.editor.twipsPerPixelY);
    applyGeometry(); // keeps the scroll offset: the bars' values are applied again
    // The strategic view stays a strategic view: its square follows the window.
    if (state_.view.strategicView) {
        fitStrategicSquare();
    } else {
        frame2_->setStretched(false);
        sizeMapArea();
    }
}

} // namespace hq

// Placing Form1's controls from their places in twips, and following resizes.
#include "editing/load_map.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "shell/main_window.h"
#include "view/twips.h"
#include "windows/file_list_box.h"
#include "windows/fitted_strip.h"
#include "windows/legend_panel.h"
#include "windows/map_viewport.h"
#include "windows/twips_placing.h"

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
        widget->setGeometry(pixelRect(rect, tx, ty));
    };
    place(terrainList_, geometry_.list1);
    place(mapFileList_, geometry_.file1);
    place(leftColumn_, geometry_.frame1);
    legend_->place(geometry_.frame3, tx, ty);
    place(leftStrip_, geometry_.text4);
    place(statusLine_, geometry_.text2);
    place(resetEditButton_, geometry_.command1);
    place(legendToggle_, geometry_.command2);
    place(rightStrip_, geometry_.text5);
    place(informationLine_, geometry_.text3);
    place(sizeBox_, geometry_.text1);
    place(widthSlider_, geometry_.flatScrollBar1);
    place(heightSlider_, geometry_.flatScrollBar2);
    mapViewport_->place(geometry_);
    fitInformationLine();
}

void MainWindow::fitInformationLine() {
    // The count of problems stays readable: the zoom and tool boxes leave the
    // text room for it and the line's beginning, and the strip shortens the
    // rest of its text first.
    const QString mostNeeded = toQString(fileInformationEnd(state_));
    informationLine_->setKeptEnd(static_cast<int>(mostNeeded.size()));
    mapViewport_->keepTextRoom(informationTextRoom(mostNeeded));
    // The size box, the zoom and tool boxes and, while shown, the width slider
    // lie on the line's right part; its text shows left of the first of them.
    const QRect line = informationLine_->geometry();
    const auto [zoomBox, toolBox] = mapViewport_->bottomLineBoxes();
    int end = line.right() + 1;
    for (const QWidget* box : {static_cast<const QWidget*>(sizeBox_),
                               static_cast<const QWidget*>(widthSlider_), zoomBox, toolBox})
        if (!box->isHidden() && box->geometry().intersects(line)) end = std::min(end, box->x());
    const int gap = twipsToPixels(50, state_.editor.twipsPerPixelX);
    informationLine_->setShownWidth(end > line.right() ? -1 : std::max(0, end - gap - line.x()));
}

int MainWindow::informationTextRoom(const QString& end) const {
    const QFontMetrics metrics = informationLine_->fontMetrics();
    // The line's first letter and an ellipsis, then the part kept whole.
    const QString kept = end.isEmpty() ? QStringLiteral("Map Problems: 99") : end;
    return metrics.horizontalAdvance(QStringLiteral("N\u2026 ") + kept) + 8;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutWindow(geometry_, frameGeometry().width() * state_.editor.twipsPerPixelX,
                 frameGeometry().height() * state_.editor.twipsPerPixelY);
    applyGeometry();
    // The strategic view stays a strategic view: its square follows the window.
    mapViewport_->fitMap();
}

} // namespace hq

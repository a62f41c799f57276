#pragma once
#include "editing/problem_commands.h"
#include "editing/state_change.h"
#include "editing/zoom_commands.h"
#include "view/bottom_line.h"
#include "view/window_layout.h"

#include <QWidget>
#include <array>
#include <optional>

class QLineEdit;
class QScrollBar;

namespace hq {

class MapArea;
struct ProgramState;

// The map and what moves it: the map area (Frame2), shown between the frame
// strips; the scroll bars HScroll1 and VScroll1; the zoom box; the mouse wheel
// over the map; and the square the strategic view stretches the picture to.
// The viewport lies below every other control of the client area, so the map
// scrolls under them; the bars and the zoom box lie on the frame strips, so
// they are children of the client area, made after the strips. A wheel turn
// or a press on the strategic picture goes out as a request, for the main
// window to run.
class MapViewport : public QWidget {
    Q_OBJECT
  public:
    MapViewport(ProgramState& state, QWidget* clientArea);

    MapArea* mapArea() const { return mapArea_; }
    // TextZoom and TextTool, on the bottom strip beside the size box as far as
    // they leave the information text `pixels` of room, else hidden.
    std::array<const QWidget*, 2> bottomLineBoxes() const;
    void keepTextRoom(int pixels);

    // Places the viewport, the bars and the zoom box for the window's places,
    // then sizes and places the map area.
    void place(const WindowGeometry& geometry);

    // The middle of the part of the map that shows, for a zoom from the menu.
    ZoomAnchor middleAnchor() const;
    // How much of the map shows between the frame strips, in pixels.
    ViewSpan shownSpan() const;

    // The zoom changed: the map area's scale and size and the bars' ranges.
    void showZoom();
    // The bars take new values, if any; then the map area and the view's
    // origin follow once, from the pair of values.
    void showScroll(const std::optional<ScrollTarget>& values);
    // Brings the bars, the zoom box and the map area's size up to date with
    // the zoom and the view the program keeps.
    void syncControls();
    // The name of the drawing tool in use, shown beside the zoom box.
    void showToolName(const QString& name);
    // The strategic square for the window's size in the strategic view, the
    // map area's natural size otherwise.
    void fitMap();

  signals:
    // Ctrl + wheel: `notches` zoom steps around `anchor`.
    void wheelZoomAsked(int notches, const ZoomAnchor& anchor);
    // The wheel alone, or with Shift sideways.
    void wheelScrollAsked(int angleDelta, bool horizontal, int lines);
    // A press on the strategic view's picture, at fractions of its size.
    void tacticalViewAsked(double fractionX, double fractionY);

  private:
    void scrollBarMoved();
    void wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers, QPointF position);
    void picturePressed(QPointF position);
    void sizeMapArea();
    void placeMapArea();
    void placeZoomBox();
    void fitStrategicSquare();
    QPoint unscrolledMapOrigin() const;
    QRect pixelRectOf(const TwipsRect& rect) const;

    ProgramState& state_;
    WindowGeometry geometry_ = initialWindowGeometry();
    MapArea* mapArea_ = nullptr;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    QLineEdit* zoomBox_ = nullptr;
    QLineEdit* toolBox_ = nullptr;
    int wheelZoomRest_ = 0; // eighths of a degree of Ctrl + wheel not yet zoomed
    int textNeeds_ = 0;     // room the information text keeps on the bottom strip
    BottomLinePlaces bottomLine_;
};

} // namespace hq

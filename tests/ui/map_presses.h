#pragma once
// Presses on the map area as a user's would, at pixels worked out from the hex
// lattice's rules (not from the lattice code under test).
#include "windows/map_area.h"

#include <QApplication>
#include <QMouseEvent>

namespace hq::test {

// A pixel inside hex (column, row)'s hit-test band: odd columns 45c - 30 ..
// 45c - 1 with rows 50r .. 50r + 49, even columns 45c - 29 .. 45c with rows
// 50r - 25 .. 50r + 24.
inline QPoint inHex(int column, int row) {
    if (column % 2 == 1) return {45 * column - 15, 50 * row + 25};
    return {45 * column - 14, 50 * row};
}

// The middle of hex (column, row)'s box: its road picture lies on top there.
inline QPoint hexBoxCentre(int column, int row) {
    return {45 * (column - 1) + 31, 50 * row - (column % 2 == 0 ? 25 : 0) + 25};
}

inline void pressOnMap(MapArea* area, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(QEvent::MouseButtonPress, at, area->mapToGlobal(at), button, button,
                      modifiers);
    QApplication::sendEvent(area, &event);
}

} // namespace hq::test

#pragma once
#include <QIcon>
#include <QImage>

class QPainter;

namespace hq {

// Hexquill's own icon: a quill over a hex. Paints it into the square (0, 0, side, side) of any
// painter (an image, an SVG generator), so every form of the icon comes from this one drawing.
void paintProgramIcon(QPainter& painter, double side);

// The icon drawn on a transparent image of side x side pixels.
QImage programIconImage(int side);

// The icon at the sizes the window system asks for most.
QIcon programIcon();

} // namespace hq

/*
 * Swaps only the two toolbar extension icons for chevrons painted in code. Their colour is the
 * button text colour of the option's palette, else the widget's, else the application's; every
 * other icon request goes to the proxied style unchanged.
 */
#include "windows/program_style.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace hq {

namespace {

// Two chevrons pointing right (or down), as the extension arrow always looks.
QIcon extensionArrows(bool down, const QColor& colour) {
    QIcon icon;
    // One pixmap at each of 16 and 32 pixels, so the icon can pick the nearer size.
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen widens with the size: 1.6 at 16, 3.2 at 32.
        painter.setPen(QPen(colour, side / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (down) {
            // With this rotation and shift a point (x, y) lands at (side − y, x), so it stays
            // inside the square and right becomes down.
            painter.rotate(90);
            painter.translate(0, -side);
        }
        const qreal s = side / 16.0;
        // Two chevrons in 16-pixel units, with left edges at 4 and 8.5, each 3.5 wide and tipped
        // at height 8; s scales them up for 32.
        for (const qreal left : {4.0, 8.5}) {
            QPainterPath chevron;
            chevron.moveTo(left * s, 4 * s);
            chevron.lineTo((left + 3.5) * s, 8 * s);
            chevron.lineTo(left * s, 12 * s);
            painter.drawPath(chevron);
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = option   ? option->palette
                                 : widget ? widget->palette()
                                          : QGuiApplication::palette();
        return extensionArrows(icon == SP_ToolBarVerticalExtensionButton,
                               palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace hq

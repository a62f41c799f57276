#include "windows/legend_swatch.h"

#include <QPainter>
#include <algorithm>

namespace hq {

void LegendSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring in its colour over a slightly wider dark ring: a thin dark edge
    // on either side, so that light colours (Clear, Hill, Stream) show on the
    // light background too.
    constexpr qreal border = 3.0;
    constexpr qreal edge = 1.0;
    const qreal side = std::min(width(), height()) - border - 2 * edge;
    const QRectF ring((border + 2 * edge) / 2, (border + 2 * edge) / 2, side, side);
    painter.setPen(QPen(QColor(40, 40, 40), border + 2 * edge));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colour_, border));
    painter.drawEllipse(ring);
}

} // namespace hq

#include "windows/legend_swatch.h"

#include <QPainter>
#include <algorithm>

namespace hq {

void LegendSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr qreal border = 3.0;
    painter.setPen(QPen(colour_, border));
    const qreal side = std::min(width(), height()) - border;
    painter.drawEllipse(QRectF(border / 2, border / 2, side, side));
}

} // namespace hq

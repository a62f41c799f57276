#pragma once
#include <QString>

namespace hq {

// A file dialog filter written as description and pattern joined by "|", such
// as "BMP files|*.bmp", in the form Qt's dialog takes: "BMP files (*.bmp)".
inline QString dialogFilter(const QString& descriptionAndPattern) {
    const qsizetype bar = descriptionAndPattern.indexOf(u'|');
    if (bar < 0) return descriptionAndPattern;
    return descriptionAndPattern.left(bar) + QStringLiteral(" (") +
           descriptionAndPattern.mid(bar + 1) + u')';
}

} // namespace hq

#include "icon_theme.h"

#include "assets/program_icon.h"

#include <QDir>
#include <QPainter>
#include <QSvgGenerator>

namespace hq {

namespace {

// The SVG's own size; desktops scale it to whatever they need.
constexpr int svgSide = 256;

QString writePng(const QDir& theme, int side) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(side);
    const QString file = theme.filePath(folder + QStringLiteral("/hexquill.png"));
    if (!theme.mkpath(folder) || !programIconImage(side).save(file, "PNG"))
        return QStringLiteral("cannot write ") + file;
    return {};
}

QString writeSvg(const QDir& theme) {
    const QString folder = QStringLiteral("scalable/apps");
    const QString file = theme.filePath(folder + QStringLiteral("/hexquill.svg"));
    if (!theme.mkpath(folder)) return QStringLiteral("cannot write ") + file;
    QSvgGenerator generator;
    generator.setFileName(file);
    generator.setSize(QSize(svgSide, svgSide));
    generator.setViewBox(QRect(0, 0, svgSide, svgSide));
    generator.setResolution(96); // so the width and height say svgSide pixels
    generator.setTitle(QStringLiteral("Hexquill"));
    generator.setDescription(QStringLiteral("A quill over a hex"));
    QPainter painter;
    if (!painter.begin(&generator)) return QStringLiteral("cannot write ") + file;
    paintProgramIcon(painter, svgSide);
    painter.end();
    return {};
}

} // namespace

QString writeIconTheme(const QString& themeFolder, std::span<const int> sides) {
    const QDir theme(themeFolder);
    for (const int side : sides)
        if (QString problem = writePng(theme, side); !problem.isEmpty()) return problem;
    return writeSvg(theme);
}

} // namespace hq

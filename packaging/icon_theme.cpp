/*
 * Writes the program icon to disk in two forms: a desktop icon theme folder with one PNG per
 * requested side plus a scalable SVG, and a Windows icon file that bundles one PNG per side. Every
 * picture comes from programIconImage or paintProgramIcon, so all outputs show one drawing. Each
 * function returns an empty text on success or a message naming the first failure, and stops
 * there. Files written before a failure stay in place. The icon file is built whole in memory
 * before anything is written.
 */
#include "icon_theme.h"

#include "assets/program_icon.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace hq {

namespace {

// The SVG's own size; desktops scale it to whatever they need.
constexpr int svgSide = 256;

// Each side gets its own folder, e.g. side 22 gives "22x22/apps/hexquill.png". A failed mkpath and
// a failed save both return the same "cannot write" message with the full path.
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
    // begin fails when the generator cannot open the file; the SVG is complete only once
    // painter.end() runs.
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

QString writeWindowsIcon(const QString& file, std::span<const int> sides) {
    // The icon file: a 6-byte header (0, type 1, count), a 16-byte entry per
    // picture (width and height, 0 for 256; colours 0; reserved 0; planes 1;
    // 32 bits; size; offset), then the pictures, here PNG files.
    QList<QByteArray> pictures;
    for (const int side : sides) {
        // An entry's width and height bytes hold 0..255, with 256 stored as 0, so other sides are
        // refused before any file is touched.
        if (side < 1 || side > 256) return QStringLiteral("no icon side %1").arg(side);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!programIconImage(side).save(&buffer, "PNG"))
            return QStringLiteral("cannot draw the icon at %1").arg(side);
        pictures.append(png);
    }
    QByteArray icon;
    const auto add16 = [&](quint16 value) {
        icon.append(char(value & 0xff)).append(char(value >> 8));
    };
    const auto add32 = [&](quint32 value) {
        add16(quint16(value & 0xffff));
        add16(quint16(value >> 16));
    };
    add16(0);
    add16(1);
    add16(quint16(pictures.size()));
    // Pictures follow the header and every entry. With three sides the first starts at 6 + 48 =
    // 54, and each next one starts after the previous picture's size.
    quint32 offset = quint32(6 + 16 * pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // pictures[i] belongs to sides[i], because the loop above appended exactly one picture per
        // side, in order.
        const int side = sides[std::size_t(i)];
        icon.append(char(side == 256 ? 0 : side)).append(char(side == 256 ? 0 : side));
        icon.append(char(0)).append(char(0));
        add16(1);
        add16(32);
        add32(quint32(pictures[i].size()));
        add32(offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray& picture : pictures)
        icon.append(picture);
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any old icon file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(icon) != icon.size() || !out.commit())
        return QStringLiteral("cannot write ") + file;
    return {};
}

} // namespace hq

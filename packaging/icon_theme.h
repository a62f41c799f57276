#pragma once
#include <QString>
#include <span>

namespace hq {

// Writes Hexquill's icon into an icon theme folder laid out as the desktop expects it:
// SIDExSIDE/apps/hexquill.png for each side, and scalable/apps/hexquill.svg. Returns an empty
// text on success, otherwise what could not be written.
QString writeIconTheme(const QString& themeFolder, std::span<const int> sides);

// Writes the icon as a Windows icon file (.ico) with one PNG picture for each side (1 to
// 256), as Windows takes them for a program's icon resource. Returns an empty text on
// success, otherwise what could not be written.
QString writeWindowsIcon(const QString& file, std::span<const int> sides);

} // namespace hq

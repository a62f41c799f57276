#pragma once
#include <QString>
#include <filesystem>

namespace hq {

// Paths cross between Qt's texts and std::filesystem in UTF-16 so that no
// character is lost on any platform.
inline std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

inline QString toQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

inline QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace hq

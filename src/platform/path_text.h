#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>

namespace hq {

// Paths cross between Qt's texts and std::filesystem in UTF-16 so that no
// character is lost on any platform.
inline std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

// A name whose bytes are no valid text in the system's encoding still gives a
// text to show (with replacement characters) instead of an exception.
inline QString toQString(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

inline QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace hq

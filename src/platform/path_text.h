#pragma once
#include <QByteArray>
#include <QCoreApplication>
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

// The program's argument `index` (1 the first after the program's name) as the
// system gives it, or an empty path: on POSIX systems the bytes of argv, which
// need be no valid text in any encoding (a Latin-1 name in a UTF-8 session),
// and which a QString would not keep; on Windows the wide argument Qt read.
// argc and argv as the QCoreApplication left them, its own options taken out.
inline std::filesystem::path argumentPath(int argc, char** argv, int index) {
    if (index < 1 || index >= argc) return {};
#ifdef _WIN32
    static_cast<void>(argv);
    const QStringList arguments = QCoreApplication::arguments();
    return index < arguments.size() ? std::filesystem::path(arguments.at(index).toStdWString())
                                    : std::filesystem::path();
#else
    return std::filesystem::path(argv[index]);
#endif
}

} // namespace hq

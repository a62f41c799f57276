#include "shell/program_folder.h"

#include "platform/path_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hq {

namespace {

// An installed copy sits in PREFIX/bin beside PREFIX/share/applications/hexquill.desktop. Its
// folder can be writable (for root, or under a prefix in the user's home), but the program's
// own files have no place among the installed programs.
bool isInstalledCopy(const QFileInfo& folder) {
    return QFileInfo::exists(folder.absoluteFilePath() +
                             QStringLiteral("/../share/applications/hexquill.desktop"));
}

} // namespace

std::filesystem::path chooseProgramFolder(const QString& executableFolder) {
    const QFileInfo folder(executableFolder);
    if (folder.isDir() && folder.isWritable() && !isInstalledCopy(folder))
        return toPath(folder.absoluteFilePath());
    // The machine's own per-user folder (%LOCALAPPDATA% on Windows, not the
    // roaming profile a composed picture has no place in); on Linux the same
    // folder as the data location.
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(userFolder);
    return toPath(userFolder);
}

} // namespace hq

#include "shell/program_folder.h"

#include "platform/path_text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hq {

std::filesystem::path chooseProgramFolder(const QString& executableFolder) {
    const QFileInfo folder(executableFolder);
    if (folder.isDir() && folder.isWritable()) return toPath(folder.absoluteFilePath());
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(userFolder);
    return toPath(userFolder);
}

} // namespace hq

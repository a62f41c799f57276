#pragma once
#include <QString>
#include <filesystem>

namespace hq {

// The folder for hexquill.ini and BigBmp.bmp: the executable's folder, or the
// per-user application data folder (created) when that one can't be written or
// belongs to an installed copy.
std::filesystem::path chooseProgramFolder(const QString& executableFolder);

} // namespace hq

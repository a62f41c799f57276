#pragma once
#include "common/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace hq {

inline constexpr const char* settingsFileName = "hexquill.ini";

struct FolderSettings {
    std::string mapfolder;
    std::string shpfolder;
    std::string bmpfolder;
    friend bool operator==(const FolderSettings&, const FolderSettings&) = default;
};

// Applies the lines of a settings text: a line whose first 9 characters,
// lower-cased, are mapfolder/shpfolder/bmpfolder sets that folder to the text
// after its first "=" (the whole line without one), trimmed of blanks. Later
// lines win; other lines are ignored. Lines end in CR LF, LF or CR.
void applySettingsText(std::string_view text, FolderSettings& settings);

// The three lines as written, each ended by CR LF.
std::string settingsText(const FolderSettings& settings);

// Reads the file into settings; fails (settings untouched) with the cause when
// it doesn't exist, can't be read or is no regular file (a FIFO never blocks).
FileOutcome readSettings(const std::filesystem::path& path, FolderSettings& settings);

// Creates or replaces the file with the three lines; a failed write leaves the
// old file intact and gives the cause.
FileOutcome writeSettings(const std::filesystem::path& path, const FolderSettings& settings);

} // namespace hq

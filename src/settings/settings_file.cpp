/*
 * Reads and writes the three folder settings as lines of "key = value". applySettingsText splits
 * the text into lines. Each line's first nine characters, compared without case, choose the field,
 * and the trimmed text after the first "=" becomes its value. Unknown keys and short lines are
 * ignored, and a later line for the same key overwrites an earlier one. settingsText writes the
 * same form back with CR LF endings.
 */
#include "settings/settings_file.h"

#include "common/blank_trim.h"
#include "common/file_io.h"

namespace hq {

namespace {

// Each of the three keys is nine letters long.
constexpr std::size_t keyLength = 9;

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only blanks are trimmed, as the settings window writes them around "=".
void applySettingsLine(std::string_view line, FolderSettings& settings) {
    // A line shorter than the key cannot name a setting.
    if (line.size() < keyLength) return;
    std::string key(line.substr(0, keyLength));
    for (char& c : key)
        c = lowerAscii(c);

    std::string* field = nullptr;
    if (key == "mapfolder")
        field = &settings.mapfolder;
    else if (key == "shpfolder")
        field = &settings.shpfolder;
    else if (key == "bmpfolder")
        field = &settings.bmpfolder;
    if (!field) return;

    const auto equals = line.find('=');
    const std::string_view value =
        equals == std::string_view::npos ? line : line.substr(equals + 1);
    *field = trimBlanks(value);
}

} // namespace

void applySettingsText(std::string_view text, FolderSettings& settings) {
    // A line ends at CR LF, LF or a CR alone, whichever editor wrote the file.
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        applySettingsLine(text.substr(0, end), settings);
        if (end == std::string_view::npos) break;
        // For "a\r\nb", end is 1 and crLf is true, so 3 characters are dropped and "b" is the next
        // line.
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
}

std::string settingsText(const FolderSettings& settings) {
    return "mapfolder = " + settings.mapfolder + "\r\n" + "shpfolder = " + settings.shpfolder +
           "\r\n" + "bmpfolder = " + settings.bmpfolder + "\r\n";
}

FileOutcome readSettings(const std::filesystem::path& path, FolderSettings& settings) {
    constexpr std::size_t largestSettingsRead = 1u << 20; // three short lines in practice
    const FileRead read = readFile(path, largestSettingsRead);
    // On a failed read the settings are left as they were. On success, only keys found in the file
    // change.
    if (!read) return {read.error};
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                read.bytes.size());
    applySettingsText(text, settings);
    return {};
}

FileOutcome writeSettings(const std::filesystem::path& path, const FolderSettings& settings) {
    return writeFileAtomically(path, settingsText(settings));
}

} // namespace hq

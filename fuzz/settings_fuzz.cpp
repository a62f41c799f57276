// Reading and writing the settings file.
//
// Input: a settings text. Its bytes are also cut at the first two 0x1F bytes
// into three folder names to write directly.
//
// Properties: whatever folders a text gives, writing them and reading the
// written text gives the same three folders; three folders written directly
// come back the same; the written text is the three key lines ended by CR LF.
//
// The file cannot carry every text: a CR or LF would end the line, and the
// reader trims blanks around a value. Folders holding those are left out of the
// round trip on purpose (the reader never gives leading or trailing blanks, but
// the folders written directly can hold them).
#include "fuzz_support.h"
#include "settings/settings_file.h"

#include <string>
#include <string_view>

namespace {

using namespace hq;
using namespace hq::fuzz;

bool carriedByTheFile(const std::string& folder) {
    if (folder.find_first_of("\r\n") != std::string::npos) return false;
    return folder.empty() || (folder.front() != ' ' && folder.back() != ' ');
}

bool carriedByTheFile(const FolderSettings& settings) {
    return carriedByTheFile(settings.mapfolder) && carriedByTheFile(settings.shpfolder) &&
           carriedByTheFile(settings.bmpfolder);
}

void checkRoundTrip(const FolderSettings& settings) {
    const std::string text = settingsText(settings);
    check(text == "mapfolder = " + settings.mapfolder + "\r\nshpfolder = " + settings.shpfolder +
                      "\r\nbmpfolder = " + settings.bmpfolder + "\r\n",
          "the file is the three key lines ended by CR LF");
    // Stale values that the three written lines must all replace.
    FolderSettings readBack{"stale map", "stale shp", "stale bmp"};
    applySettingsText(text, readBack);
    check(readBack == settings, "written folders are read back the same",
          "'" + settings.mapfolder + "' '" + settings.shpfolder + "' '" + settings.bmpfolder +
              "' came back as '" + readBack.mapfolder + "' '" + readBack.shpfolder + "' '" +
              readBack.bmpfolder + "'");
}

FolderSettings foldersCutFrom(std::string_view text) {
    FolderSettings settings;
    std::string* fields[] = {&settings.mapfolder, &settings.shpfolder, &settings.bmpfolder};
    for (std::string* field : fields) {
        const auto cut = text.find('\x1f');
        *field = std::string(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    }
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    FolderSettings read;
    applySettingsText(text, read);
    if (carriedByTheFile(read)) checkRoundTrip(read);

    const FolderSettings direct = foldersCutFrom(text);
    if (carriedByTheFile(direct)) checkRoundTrip(direct);
    return 0;
}

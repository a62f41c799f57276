/*
 * Provides the fixed help text, built from a table of lines, and the "How to" section cut from the
 * README bundled in the resources.
 */
#include "windows/help_text.h"

#include <QFile>
#include <array>

namespace hq {

namespace {

// clang-format off
constexpr std::array<const char*, 31> helpLines = {
    "This is a short explanation on how to use this tool. You can keep this window open at any time while the Tool is running, so you can quickly bring forth this screen. The tool should be very easy to use, but if you have any problems, feel free to mail me for help.",
    "",
    "Minimum requirements:",
    "* Screen Resolution - 800*600 minimum. The higher resolution, the more map will show.",
    "* High Color (16 bit). If you run at 256 Colors the terraintypecolors will not show proper, and the MapColors will be wrong.",
    "",
    "FolderSettings:",
    "* To Set Up Working Folders for the *.MAP and MAPnnxx.SHP files, use the 'Folder Settings' Menu on the main screen.",
    "",
    "Functions:",
    "* To toggle Hexsides on/off press the 'CTRL + H' Key or use the Map Settings Menu.",
    "* To toggle Strategic/Tactical view press the 'CTRL + T' Key or use the Map Settings Menu.",
    "* To toggle Roads ON/OFF press the 'CTRL + R' Key or use the Map Settings Menu.",
    "* To toggle Terraintypes Overview ON/OFF press the 'CTRL + O' Key or use the Map Settings Menu.",
    "* When in Strategic View, you can LeftClick on the map and you will be brought to this area in the Tactical View.",
    "",
    "* To Select hexes for setting Terraintypes LeftClick to select one hex, SHIFT + LeftClick to Add to selection.",
    "   You deselect a hex from a number of selections by 'SHIFT + LeftClick' once more.",
    "* To select a block of hexes leftclick the hex that will be the upper left corner, then hold down the CTRL-key and while holding the key",
    // The block runs from the first hex down and right to the second.
    "   down, LeftClick the hex that should be the lower right corner.",
    "   This function only works when roads are OFF.",
    "* To Set terraintype for selected hex(es) doubleclick the terraintype in the upper left corner of the screen.",
    "",
    "* To set Roads, Toggle roads ON, then RightClick a hex and check the appropriate boxes for that hex.",
    "* To set the same Roadsetting on multiple hexes, use SHIFT + LeftClick to select the number of hexes you want to set the roads for,",
    "   then Rightclick one of the selected hexes and check the appropriate Boxes. Roads will be the same for all selected hexes.",
    "",
    "* To Deselect hexes, LeftClick the Top- or Left Frame surrounding the picture.",
    "",
    "* To change all terraintypes of one kind to another, press the 'CTRL + M' Key or use the Map Settings Menu.",
    "",
};
// clang-format on

} // namespace

std::string helpText() {
    // Each line, the last one included, ends in CRLF, and empty entries become blank lines. The
    // final empty entry therefore leaves the text ending in an empty line.
    std::string text;
    for (const char* line : helpLines)
        text += std::string(line) + "\r\n";
    return text;
}

std::string howToSection(const std::string& readme) {
    const std::string heading = "\n## How to\n";
    // The leading newline lets a heading on the README's first line match too; offsets in the
    // prefixed string run one ahead of those in readme.
    const std::size_t start = ("\n" + readme).find(heading);
    // Without the heading the section is empty.
    if (start == std::string::npos) return {};
    // For "# T\n## How to\nstep\n## Next\n" the heading is found at 4 in the prefixed string, and
    // 4 + 11 - 1 = 14 is where "step" begins in readme.
    const std::size_t body = start + heading.size() - 1; // in `readme`, past the heading
    // The next second-level heading ends the section; "### " lines do not match and stay inside.
    const std::size_t end = readme.find("\n## ", body);
    // The section keeps its last newline: in the example end is 18, so 5 characters give "step\n".
    // With no later heading, the section runs to the end of the README.
    return readme.substr(body, end == std::string::npos ? std::string::npos : end + 1 - body);
}

std::string readmeHowTo() {
    QFile readme(QStringLiteral(":/help/README.md"));
    // A resource that cannot be opened gives an empty section, as does a README without the
    // heading.
    if (!readme.open(QIODevice::ReadOnly)) return {};
    return howToSection(readme.readAll().toStdString());
}

} // namespace hq

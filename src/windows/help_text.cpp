#include "windows/help_text.h"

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
// Lines for what Hexquill adds to the tool, after the lines above.
constexpr std::array<const char*, 12> addedLines = {
    "* To undo or redo a change press 'CTRL + Z' or 'CTRL + Y', or use the Edit Menu.",
    "* To zoom in or out press 'CTRL + +' or 'CTRL + -', 'CTRL + 0' for the actual size, or use the Map Settings Menu; CTRL + mouse wheel zooms around the pointer, the mouse wheel scrolls the map up and down, SHIFT + wheel left and right.",
    "* To save the map to its own file press 'CTRL + S' or use 'Save *.Map' in the File Menu; 'CTRL + SHIFT + S' saves it under another name. Before anything would drop unsaved changes, Hexquill asks; Cancel leaves everything as it was.",
    "* While a map has unsaved changes, Hexquill keeps a recovery copy in your data folder; should it end without saving them (killed, crashed, power lost), it offers to restore them at the next start.",
    "* 'Recent Maps' in the File Menu opens one of the last eight maps opened or saved.",
    "* To open a *.MAP file, you can also drop it on the window, or give it when starting Hexquill (hexquill PATH).",
    "* To draw on the map choose a tool in the Tools Menu: 'S' Select Hexes (as above), 'B' Paint Terrain, 'F' Fill Terrain, 'I' Pick Terrain, 'D' Draw Roads; '[' and ']' make the brush smaller or larger (1, 7 or 19 hexes).",
    "* Paint Terrain: LeftClick the terraintype in the upper left corner, then press and drag over the map. Fill Terrain: LeftClick a hex to give the area of its terraintype the chosen one; SHIFT + LeftClick changes every hex of that terraintype.",
    "* Pick Terrain, or ALT + LeftClick with any tool, makes the terraintype of the hex the chosen one. Draw Roads: drag from hex to hex; drag with the right button or SHIFT to remove the road. Undo takes back a whole stroke.",
    "* To see the problems of the map (roads that end in the middle of a hexside, wrong road settings, unknown terraintypes) press the 'F8' Key or use the Map Settings Menu. Doubleclick a problem to go to its hex; 'Fix' completes a road, 'Remove' takes it away. While roads are ON, a road that ends in the middle of a hexside shows a yellow dot there.",
    "* To make a map from any picture (PNG, JPEG, GIF or any BMP), use 'Import Picture...' in the File Menu: it shows the picture in the game's colours, with 'Dither' on or off, and takes it as 'Read BMP' takes a bitmap; then set the size and use 'Convert BMP to SHP'.",
    "* To see the terraintypes as coloured areas press 'CTRL + SHIFT + T' (Terrain Fill in the Map Settings Menu). To let Hexquill guess terrain and roads from the picture, give a few hexes of each terraintype by hand, press 'CTRL + G' (Guess Terrain... in the Map Settings Menu) and 'Guess': the proposal shows hatched and changes nothing until you accept it, and 'Accept All' is one step for Undo. 'Next Unsure' (N) goes to the least certain hex, Enter accepts it alone; 'Save Style...' keeps what the guess learned for other maps.",
};
// clang-format on

} // namespace

std::string helpText() {
    std::string text;
    for (const char* line : helpLines)
        text += std::string(line) + "\r\n";
    for (const char* line : addedLines)
        text += std::string(line) + "\r\n";
    return text;
}

} // namespace hq

#pragma once
#include "editing/drawing_tools.h"

#include <QList>
#include <QObject>
#include <array>
#include <filesystem>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace hq {

struct MenuStates;

// The commands of Form1's menu that take no argument.
enum class MenuCommand {
    Open,
    NewMap,
    Save,
    SaveAs,
    ExportBmp,
    ExportPicture,
    ReadBmp,
    ImportPicture,
    ConvertBmp,
    EndProgram,
    CopyMap,
    Undo,
    Redo,
    TerrainOverview,
    Roads,
    StrategicView,
    HexSides,
    MassUpdate,
    ZoomIn,
    ZoomOut,
    ActualSize,
    MapProblems,
    TerrainFill,
    GuessTerrain,
    SmallerBrush,
    LargerBrush,
    ChangeFolders,
    HowTo,
    About,
    Count
};

// Form1's menu bar: every menu with its items, captions, names and shortcuts.
// What the user chooses goes out as a request; which items take a click and
// which are checked follow the MenuStates the program works out.
class MainMenu : public QObject {
    Q_OBJECT
  public:
    // Builds the menus in `bar`.
    explicit MainMenu(QMenuBar* bar);

    void sync(const MenuStates& states);
    // "Recent Maps", newest first, numbered 1..8 as their accelerators.
    void showRecentMaps(const std::vector<std::filesystem::path>& maps);

    QAction* item(MenuCommand command) const { return items_[static_cast<std::size_t>(command)]; }
    // The items whose shortcuts act on the main window also from the small
    // windows it owns (all but Copy Map, whose Ctrl+C copies there).
    QList<QAction*> itemsForOwnedWindows() const;

  signals:
    void chosen(MenuCommand command);
    void toolChosen(DrawingTool tool);
    void brushChosen(int size);
    void recentMapChosen(const std::filesystem::path& path);

  private:
    QAction* add(QMenu* menu, MenuCommand command);
    void addToolsMenu(QMenuBar* bar);

    std::array<QAction*, static_cast<std::size_t>(MenuCommand::Count)> items_{};
    std::array<QAction*, 5> toolItems_{};  // Select Hexes .. Draw Roads
    std::array<QAction*, 3> brushItems_{}; // 1, 7, 19 hexes
    QMenu* recentMaps_ = nullptr;
};

} // namespace hq

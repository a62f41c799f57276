/*
 * Builds the main window's menu bar from a table indexed by MenuCommand. It keeps one QAction per
 * command, tool and brush size, so sync can later enable, check and relabel them from MenuStates.
 * Every choice goes out as a signal: chosen for commands, toolChosen and brushChosen for the Tools
 * menu, and recentMapChosen for a Recent Maps entry. The table's order is checked at compile time,
 * which lets add look up a row by the command's value.
 */
#include "shell/main_menu.h"

#include "editing/menu_states.h"
#include "platform/path_text.h"
#include "view/hex_sets.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace hq {

namespace {

// One table row: the command, the object name, the caption and up to two shortcuts. Slots left out
// of the initializer are null.
struct MenuItem {
    MenuCommand command;
    const char* name;
    const char* caption;
    std::array<const char*, 2> shortcuts; // the first is the one the menu shows
};

// Every item of the menus, as the window design names them.
constexpr MenuItem menuItems[] = {
    // Ctrl+O is Toggle Terrain Overview's.
    {MenuCommand::Open, "mnu_open", "Open...", {"Ctrl+Shift+O"}},
    {MenuCommand::NewMap, "mnu_new", "New *.Map", {}},
    {MenuCommand::Save, "mnu_save", "Save *.Map", {"Ctrl+S"}},
    {MenuCommand::SaveAs, "mnu_save_map", "Save *.Map As", {"Ctrl+Shift+S"}},
    {MenuCommand::ExportBmp, "mnu_export", "Save Current BMP As", {}},
    {MenuCommand::ExportPicture, "mnu_export_picture", "Export Picture...", {}},
    {MenuCommand::ReadBmp, "mnu_read", "Read BMP", {}},
    {MenuCommand::ImportPicture, "mnu_import_picture", "Import Picture...", {}},
    {MenuCommand::ConvertBmp, "mnu_bmp_shp", "Convert BMP to SHP", {}},
    {MenuCommand::EndProgram, "mnu_end", "End Program", {"Ctrl+Q"}},
    {MenuCommand::CopyMap, "mnu_copy", "Copy Map", {"Ctrl+C"}},
    {MenuCommand::Undo, "mnu_undo", "Undo", {"Ctrl+Z"}},
    {MenuCommand::Redo, "mnu_redo", "Redo", {"Ctrl+Shift+Z", "Ctrl+Y"}},
    {MenuCommand::TerrainOverview, "mnu_terrain", "Toggle Terrain Overview", {"Ctrl+O"}},
    {MenuCommand::Roads, "mnu_roads", "Toggle Roads", {"Ctrl+R"}},
    {MenuCommand::StrategicView, "mnu_toggle", "Strategic View", {"Ctrl+T"}},
    {MenuCommand::HexSides, "mnu_hex", "Toggle Hex", {"Ctrl+H"}},
    {MenuCommand::MassUpdate, "mnu_masschange", "Mass Update terraintypes", {"Ctrl+M"}},
    {MenuCommand::ZoomIn, "mnu_zoom_in", "Zoom In", {"Ctrl++", "Ctrl+="}},
    {MenuCommand::ZoomOut, "mnu_zoom_out", "Zoom Out", {"Ctrl+-"}},
    {MenuCommand::ActualSize, "mnu_actual_size", "Actual Size", {"Ctrl+0"}},
    {MenuCommand::MapProblems, "mnu_problems", "Map Problems", {"F8"}},
    {MenuCommand::TerrainFill, "mnu_terrain_fill", "Terrain Fill", {"Ctrl+Shift+T"}},
    {MenuCommand::GuessTerrain, "mnu_guess", "Guess Terrain...", {"Ctrl+G"}},
    {MenuCommand::SmallerBrush, "mnu_brush_smaller", "Smaller Brush", {"["}},
    {MenuCommand::LargerBrush, "mnu_brush_larger", "Larger Brush", {"]"}},
    {MenuCommand::ChangeFolders, "mnu_folders", "Change Folders", {}},
    {MenuCommand::HowTo, "mnu_howto", "HowTo", {}},
    {MenuCommand::About, "mnu_about", "About", {}},
};

// True only if the row at each position holds the command with that value and there is exactly one
// row per command. For example, Save has value 2 and must be the third row, so menuItems[command]
// is always that command's own row.
constexpr bool inCommandOrder() {
    for (std::size_t i = 0; i < std::size(menuItems); ++i)
        if (static_cast<std::size_t>(menuItems[i].command) != i) return false;
    return std::size(menuItems) == static_cast<std::size_t>(MenuCommand::Count);
}
static_assert(inCommandOrder(), "one item for each command, in the order of the commands");

// A Tools menu entry, each with exactly one single-key shortcut.
struct ToolItem {
    DrawingTool tool;
    const char* name;
    const char* shortcut;
};
// The row order here is also the order of toolItems_, which addToolsMenu and sync index in step.
constexpr ToolItem toolItems[] = {
    {DrawingTool::SelectHexes, "mnu_tool_select", "S"},
    {DrawingTool::PaintTerrain, "mnu_tool_paint", "B"},
    {DrawingTool::FillTerrain, "mnu_tool_fill", "F"},
    {DrawingTool::PickTerrain, "mnu_tool_pick", "I"},
    {DrawingTool::DrawRoads, "mnu_tool_roads", "D"},
};

QString hexesText(int count) {
    // Singular only for one: 1 gives "1 hex", 7 gives "7 hexes".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? "hex" : "hexes");
}

QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void addSeparator(QMenu* menu, const char* name) {
    // The separator is an action too, and gets an object name like the items.
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                 const QList<QKeySequence>& shortcuts = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // An empty list leaves the action with no shortcut.
    action->setShortcuts(shortcuts);
    return action;
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar) : QObject(bar) {
    // The call order below is the order items appear in each menu. Each add also stores its action
    // in items_.
    QMenu* file = addMenu(bar, "mnu_file", "File");
    add(file, MenuCommand::Open);
    // A submenu whose entries showRecentMaps replaces each time.
    recentMaps_ = file->addMenu(QStringLiteral("Recent Maps"));
    recentMaps_->setObjectName(QStringLiteral("mnu_recent"));
    addSeparator(file, "mnu_recentfill");
    add(file, MenuCommand::NewMap);
    addSeparator(file, "skil3");
    add(file, MenuCommand::Save);
    add(file, MenuCommand::SaveAs);
    add(file, MenuCommand::ExportBmp);
    add(file, MenuCommand::ExportPicture);
    addSeparator(file, "skil1");
    add(file, MenuCommand::ReadBmp);
    add(file, MenuCommand::ImportPicture);
    add(file, MenuCommand::ConvertBmp);
    addSeparator(file, "skil2");
    add(file, MenuCommand::EndProgram);

    QMenu* edit = addMenu(bar, "mnu_edit", "Edit");
    add(edit, MenuCommand::CopyMap);
    // Undo and redo come after the menu's own item; each names its step.
    addSeparator(edit, "mnu_editfill");
    add(edit, MenuCommand::Undo);
    add(edit, MenuCommand::Redo);

    QMenu* mapSettings = addMenu(bar, "mnu_mapset", "Map Settings");
    add(mapSettings, MenuCommand::TerrainOverview);
    add(mapSettings, MenuCommand::Roads);
    addSeparator(mapSettings, "mnu_mapfill");
    add(mapSettings, MenuCommand::StrategicView);
    add(mapSettings, MenuCommand::HexSides);
    addSeparator(mapSettings, "mnu_mapfil2");
    add(mapSettings, MenuCommand::MassUpdate);
    addSeparator(mapSettings, "mnu_mapfil3");
    add(mapSettings, MenuCommand::ZoomIn);
    add(mapSettings, MenuCommand::ZoomOut);
    add(mapSettings, MenuCommand::ActualSize);
    addSeparator(mapSettings, "mnu_mapfil4");
    add(mapSettings, MenuCommand::MapProblems);
    addSeparator(mapSettings, "mnu_mapfil5");
    // Terrain Fill is the only checkable command item; sync sets its check mark.
    add(mapSettings, MenuCommand::TerrainFill)->setCheckable(true);
    add(mapSettings, MenuCommand::GuessTerrain);
    // Tools is placed on the bar between Map Settings and Folder Settings.
    addToolsMenu(bar);

    QMenu* folderSettings = addMenu(bar, "mnu_setting", "Folder Settings");
    add(folderSettings, MenuCommand::ChangeFolders);

    QMenu* help = addMenu(bar, "mnu_help", "Help");
    add(help, MenuCommand::HowTo);
    add(help, MenuCommand::About);
}

QAction* MainMenu::add(QMenu* menu, MenuCommand command) {
    // The static_assert guarantees this index reaches the command's own row.
    const MenuItem& item = menuItems[static_cast<std::size_t>(command)];
    QList<QKeySequence> shortcuts;
    // Null slots are skipped, so a row without shortcuts yields an empty list.
    for (const char* shortcut : item.shortcuts)
        if (shortcut) shortcuts.append(QKeySequence(QString::fromLatin1(shortcut)));
    QAction* action = addItem(menu, item.name, QString::fromLatin1(item.caption), shortcuts);
    // The constructor adds each command exactly once, so after it every entry of items_ is set,
    // which item and sync rely on.
    items_[static_cast<std::size_t>(command)] = action;
    // The command is captured by value, so each action emits its own command.
    connect(action, &QAction::triggered, this, [this, command] { emit chosen(command); });
    return action;
}

void MainMenu::addToolsMenu(QMenuBar* bar) {
    QMenu* tools = addMenu(bar, "mnu_tools", "Tools");
    // Both groups are exclusive by default, so only one tool and one brush size can be checked at
    // a time.
    auto* toolGroup = new QActionGroup(this);
    for (std::size_t i = 0; i < std::size(toolItems); ++i) {
        const ToolItem& item = toolItems[i];
        // The caption comes from toolName, not from the table; the table supplies only the object
        // name and key.
        QAction* action = addItem(tools, item.name, toQString(toolName(item.tool)),
                                  {QKeySequence(QString::fromLatin1(item.shortcut))});
        action->setCheckable(true);
        toolGroup->addAction(action);
        // toolItems_ must have room for every row of toolItems, since both are indexed by i.
        toolItems_[i] = action;
        connect(action, &QAction::triggered, this,
                [this, tool = item.tool] { emit toolChosen(tool); });
    }
    addSeparator(tools, "mnu_toolfill");
    QMenu* brush = tools->addMenu(QStringLiteral("Brush Size"));
    brush->setObjectName(QStringLiteral("mnu_brush"));
    auto* brushGroup = new QActionGroup(this);
    // brushItems_ is indexed in step with brushSizes. A size of 7 would give the object name
    // mnu_brush_7 and the caption "7 hexes".
    for (std::size_t i = 0; i < std::size(brushSizes); ++i) {
        const int size = brushSizes[i];
        const std::string name = "mnu_brush_" + std::to_string(size);
        QAction* action = addItem(brush, name.c_str(), hexesText(size));
        action->setCheckable(true);
        brushGroup->addAction(action);
        brushItems_[i] = action;
        connect(action, &QAction::triggered, this, [this, size] { emit brushChosen(size); });
    }
    // Smaller and Larger Brush are command items placed in this submenu; they are not in the
    // exclusive brush group.
    brush->addSeparator();
    add(brush, MenuCommand::SmallerBrush);
    add(brush, MenuCommand::LargerBrush);
}

// Each call sets every listed state from scratch rather than toggling, so it can be repeated after
// any change.
void MainMenu::sync(const MenuStates& states) {
    item(MenuCommand::Save)->setEnabled(states.saveEnabled);
    item(MenuCommand::SaveAs)->setEnabled(states.saveEnabled);
    item(MenuCommand::ConvertBmp)->setEnabled(states.convertEnabled);
    item(MenuCommand::ExportPicture)->setEnabled(states.exportPictureEnabled);
    recentMaps_->setEnabled(states.recentMapsEnabled);
    for (const MenuCommand zoom :
         {MenuCommand::ZoomIn, MenuCommand::ZoomOut, MenuCommand::ActualSize})
        item(zoom)->setEnabled(states.zoomEnabled);
    item(MenuCommand::Undo)->setEnabled(states.undoEnabled);
    // The captions come from the states, so Undo and Redo can name their step.
    item(MenuCommand::Undo)->setText(toQString(states.undoText));
    item(MenuCommand::Redo)->setEnabled(states.redoEnabled);
    item(MenuCommand::Redo)->setText(toQString(states.redoText));
    item(MenuCommand::StrategicView)->setText(toQString(states.strategicViewText));
    item(MenuCommand::TerrainFill)->setChecked(states.terrainFillShown);
    // Only items equal to the states' values end up checked. A brush size not in brushSizes leaves
    // no brush item checked.
    for (std::size_t i = 0; i < std::size(toolItems); ++i)
        toolItems_[i]->setChecked(toolItems[i].tool == states.tool);
    for (std::size_t i = 0; i < std::size(brushSizes); ++i)
        brushItems_[i]->setChecked(brushSizes[i] == states.brushSize);
}

void MainMenu::showRecentMaps(const std::vector<std::filesystem::path>& maps) {
    // The old entries are removed before the list is rebuilt in the order given.
    recentMaps_->clear();
    int number = 0;
    for (const std::filesystem::path& path : maps) {
        ++number;
        // The bytes as the system names them; a name that is no valid text
        // shows with replacement characters but still opens.
        QString caption = QFile::decodeName(path.string().c_str());
        // A single & would be read as an accelerator marker, so each one is doubled to show
        // literally.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = recentMaps_->addAction(
            number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption);
        entry->setObjectName(QStringLiteral("mnu_recent_%1").arg(number));
        // The path is captured by value, so the entry opens that exact path even after the list is
        // rebuilt.
        connect(entry, &QAction::triggered, this, [this, path] { emit recentMapChosen(path); });
    }
}

QList<QAction*> MainMenu::itemsForOwnedWindows() const {
    QList<QAction*> shared;
    for (QAction* action : items_)
        if (action != item(MenuCommand::CopyMap)) shared.append(action);
    for (QAction* action : toolItems_)
        shared.append(action);
    return shared;
}

} // namespace hq

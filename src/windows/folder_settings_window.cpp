/*
 * Builds a window of three identical drive, folder and file groups and keeps it for reuse. In each
 * group, a drive change reopens the folder list at that drive's root, and every folder change
 * refills the file list. Setting a group's drive and then its folder therefore positions all three
 * lists. openFromMenu positions the groups from the stored settings, which folders_ refers to and
 * reads afresh at each opening, so those settings must outlive the window. Save only emits
 * saveChosen for the main window, which then reads chosenFolders. Cancel, Escape and the frame's
 * close button all hide the window and emit closedToMainWindow.
 */
#include "windows/folder_settings_window.h"

#include "common/file_io.h"
#include "platform/platform_services.h"
#include "windows/escape_key.h"
#include "windows/file_list_box.h"
#include "windows/owned_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hq {

namespace {

QPushButton* boldButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

FolderSettingsWindow::FolderSettingsWindow(const FolderSettings& folders,
                                           PlatformServices& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), folders_(folders), platform_(platform) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Select folders for *.MAP and MAPxxyy.SHP files"));

    auto* grid = new QGridLayout(this);
    mapGroup_ =
        makeGroup(1, QStringLiteral("Select the folder where you keep your Mapfiles (*.MAP)"),
                  QStringLiteral("*.MAP"));
    shpGroup_ = makeGroup(
        2, QStringLiteral("Select the folder where the graphics files are kept (MAPxxyy.SHP)"),
        QStringLiteral("MAP*.SHP"));
    bmpGroup_ = makeGroup(
        3, QStringLiteral("Select the folder where you keep the *.BMP files you are working at."),
        QStringLiteral("*.*"));
    // Each group's box is its drive list's parent; the three boxes and the button corner fill a
    // two-by-two grid.
    grid->addWidget(mapGroup_.drive->parentWidget(), 0, 0);
    grid->addWidget(shpGroup_.drive->parentWidget(), 0, 1);
    grid->addWidget(bmpGroup_.drive->parentWidget(), 1, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* save = boldButton(QStringLiteral("Save Settings"), "Command1", this);
    QPushButton* cancelButton = boldButton(QStringLiteral("Cancel"), "Command2", this);
    buttons->addWidget(save);
    buttons->addWidget(cancelButton);
    auto* corner = new QVBoxLayout;
    // The stretch pushes the buttons to the bottom of their cell.
    corner->addStretch();
    corner->addLayout(buttons);
    grid->addLayout(corner, 1, 1);
    // Save does not hide the window; closing after a save is left to whoever handles saveChosen.
    connect(save, &QPushButton::clicked, this, &FolderSettingsWindow::saveChosen);
    connect(cancelButton, &QPushButton::clicked, this, &FolderSettingsWindow::closeToMainWindow);
    cancelOnEscape(this, [this] { closeToMainWindow(); });

    // Without a stored BMP folder the BMP group starts where the process is and
    // afterwards stays where it was left.
    const QString current = QDir::currentPath();
    // The drive is set before the folder. Selecting a different drive reopens the folder list at
    // that drive's root, which the next line then replaces with the current folder.
    bmpGroup_.drive->setDrive(rootOfPath(platform_.driveRoots(), current));
    bmpGroup_.folder->setPath(current);
    resize(760, 560);
}

FolderSettingsWindow::Group FolderSettingsWindow::makeGroup(int number, const QString& caption,
                                                            const QString& pattern) {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("Group%1").arg(number));
    auto* layout = new QVBoxLayout(box);
    auto* label = new QLabel(caption, box);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    label->setWordWrap(true);
    // Two lines for every caption, wrapped or not, so the groups side by side
    // keep their lists on one line.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
    layout->addWidget(label);

    Group group;
    group.drive = new DriveListBox(platform_.driveRoots(), box);
    group.drive->setObjectName(QStringLiteral("Drive%1").arg(number));
    group.folder = new FolderListBox(box);
    group.folder->setObjectName(QStringLiteral("Dir%1").arg(number));
    group.files = new FileListBox(pattern, box);
    group.files->setObjectName(QStringLiteral("File%1").arg(number));
    layout->addWidget(group.drive);
    auto* lists = new QHBoxLayout;
    lists->addWidget(group.folder);
    lists->addWidget(group.files);
    layout->addLayout(lists);

    // Capture the list boxes, not the Group, which is copied into a member.
    DriveListBox* drive = group.drive;
    FolderListBox* folder = group.folder;
    FileListBox* files = group.files;
    // Opens the new drive's root. When it cannot be read, the user is told, and the drive list
    // goes back to the system root, whose own driveChanged opens that root.
    connect(drive, &DriveListBox::driveChanged, this, [this, drive, folder] {
        if (folder->setPath(drive->drive())) return;
        platform_.showMessage(this, QStringLiteral("Drive not ready"));
        drive->setDrive(QDir::rootPath());
    });
    // The file list follows every folder the folder list opens.
    connect(folder, &FolderListBox::pathChanged, files, &FileListBox::setPath);
    // The drive list emitted nothing while it was being filled, so the first root is opened here.
    folder->setPath(drive->drive());
    return group;
}

void FolderSettingsWindow::prepareGroup(Group& group, const std::string& folder) {
    // For a stored folder that exists, its drive is selected and then the folder itself is opened;
    // otherwise the group goes to the system root.
    if (folderExists(folder)) {
        const QString path = QString::fromStdString(folder);
        group.drive->setDrive(rootOfPath(platform_.driveRoots(), path));
        group.folder->setPath(path);
    } else {
        group.drive->setDrive(QDir::rootPath());
        // setDrive emits nothing when the root is already selected, so the folder is opened here
        // explicitly.
        group.folder->setPath(group.drive->drive());
    }
}

void FolderSettingsWindow::openFromMenu() {
    prepareGroup(mapGroup_, folders_.mapfolder);
    prepareGroup(shpGroup_, folders_.shpfolder);
    // The stored BMP folder, while it exists: "Save Settings" writes the BMP
    // group's folder, so one left elsewhere would replace it.
    if (folderExists(folders_.bmpfolder)) prepareGroup(bmpGroup_, folders_.bmpfolder);
    showInFront(this, parentWidget());
}

FolderSettings FolderSettingsWindow::chosenFolders() const {
    // Each path is given as its folder list holds it, cleaned and absolute.
    return {mapGroup_.folder->path().toStdString(), shpGroup_.folder->path().toStdString(),
            bmpGroup_.folder->path().toStdString()};
}

void FolderSettingsWindow::closeToMainWindow() {
    // Hidden, not destroyed, so the groups keep their drives and folders for the next opening.
    hide();
    emit closedToMainWindow();
}

void FolderSettingsWindow::closeEvent(QCloseEvent* event) {
    // Closing the window by its frame is a Cancel: the window is kept for later.
    event->ignore();
    closeToMainWindow();
}

} // namespace hq

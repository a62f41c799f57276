/*
 * Three widgets of a folder chooser, plus one helper. FolderListBox checks a folder and lists its
 * parents from the root down, then its subfolders below. It emits pathChanged with the cleaned
 * absolute path, which a caller can connect to FileListBox::setPath to re-read the matching files.
 * DriveListBox relays its combo box text as driveChanged, and rootOfPath picks the drive root that
 * holds a given path. Both lists keep each entry's real value in Qt::UserRole data, apart from the
 * text shown.
 */
#include "windows/file_list_box.h"

#include "common/file_io.h"
#include "platform/path_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>

namespace hq {

// The pattern is kept as a std::string for the file search. Only "*.*" is changed, to the bare
// "*"; every other pattern is kept as given.
FileListBox::FileListBox(const QString& pattern, QWidget* parent)
    : QListWidget(parent), pattern_(pattern == QLatin1String("*.*") ? "*" : pattern.toStdString()) {
}

void FileListBox::setPath(const QString& folder) {
    // An empty string becomes an empty path, which refresh takes as no folder, so the list is left
    // empty.
    setFolder(folder.isEmpty() ? std::filesystem::path() : toPath(folder));
}

void FileListBox::setFolder(const std::filesystem::path& folder) {
    // Every call re-reads the folder, even when it is the one already shown.
    folder_ = folder;
    refresh();
}

QString FileListBox::path() const {
    return toQString(folder_);
}

void FileListBox::refresh() {
    // Cleared first, so an empty folder path leaves an empty list rather than the previous files.
    clear();
    if (folder_.empty()) return;
    // Hidden files stay hidden, as in every file list the user knows.
    for (const std::string& name : filesMatching(folder_, pattern_)) {
        auto* item = new QListWidgetItem(QFile::decodeName(QByteArray::fromStdString(name)), this);
        // The shown text is decoded for display. The raw bytes kept here are what selectedFileName
        // returns and selectFile compares, so a name that does not decode cleanly still matches
        // exactly.
        item->setData(Qt::UserRole, QByteArray::fromStdString(name));
    }
}

std::string FileListBox::selectedFileName() const {
    const QListWidgetItem* item = currentItem();
    // With no current item the result is an empty string.
    return item ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}

void FileListBox::selectFile(const std::string& name) {
    const QByteArray wanted = QByteArray::fromStdString(name);
    for (int row = 0; row < count(); ++row) {
        // Compares byte for byte with the stored name; the first match wins.
        if (item(row)->data(Qt::UserRole).toByteArray() == wanted) {
            setCurrentRow(row);
            return;
        }
    }
    // With no match, both the current item and the selection are cleared, so no earlier entry
    // stays marked.
    setCurrentItem(nullptr);
    clearSelection();
}

FolderListBox::FolderListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The item data is the entry's absolute path. Activating the folder already shown does
        // nothing, and an unreadable folder leaves the list as it was.
        const QString folder = item->data(Qt::UserRole).toString();
        if (folder != folder_ && setPath(folder)) emit pathChanged(folder_);
    });
}

bool FolderListBox::setPath(const QString& folder) {
    const QFileInfo info(folder);
    // Checked twice, by QFileInfo and by QDir on the absolute path; either failure returns before
    // anything is cleared.
    if (!info.isDir() || !info.isReadable()) return false;
    QDir dir(info.absoluteFilePath());
    if (!dir.exists() || !dir.isReadable()) return false;

    // Computed before folder_ is overwritten, since only then can the old and new folders be
    // compared.
    const bool changed = QDir::cleanPath(folder) != QDir::cleanPath(folder_);
    folder_ = QDir::cleanPath(dir.absolutePath());
    clear();

    QStringList chain; // from the root down to the folder
    // Walks up one level at a time, prepending each step, until it reaches a root or cdUp fails.
    // For "/home/a/b" the chain is "/", "/home", "/home/a", "/home/a/b".
    for (QDir step(folder_);;) {
        chain.prepend(step.absolutePath());
        if (step.isRoot() || !step.cdUp()) break;
    }
    int depth = 0;
    for (const QString& ancestor : chain) {
        // A root's dirName has no name part, so a root is shown by its whole path.
        const QString name = QDir(ancestor).isRoot() ? ancestor : QDir(ancestor).dirName();
        // Indented two spaces per level: "/" flush left, then "  home", "    a", "      b".
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        item->setData(Qt::UserRole, ancestor);
        item->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        ++depth;
    }
    // The folder itself, the last entry of the chain, becomes the current row.
    setCurrentRow(count() - 1);
    // Subfolders are sorted by name without regard to case, leaving out . and .., and are indented
    // one level deeper than the folder.
    const auto subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + sub.fileName(), this);
        item->setData(Qt::UserRole, sub.absoluteFilePath());
        item->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
    if (changed) emit pathChanged(folder_);
    return true;
}

DriveListBox::DriveListBox(const QStringList& roots, QWidget* parent) : QComboBox(parent) {
    addItems(roots);
    // Connected after addItems, so the first selection made while filling the box emits no
    // driveChanged.
    connect(this, &QComboBox::currentTextChanged, this, &DriveListBox::driveChanged);
}

void DriveListBox::setDrive(const QString& root) {
    int index = findText(root);
    // A root not in the list is appended and selected, so setDrive always ends with that text
    // current.
    if (index < 0) {
        addItem(root);
        index = count() - 1;
    }
    setCurrentIndex(index); // emits driveChanged only when the drive differs
}

QString rootOfPath(const QStringList& roots, const QString& path) {
    const QString clean = QDir::cleanPath(path);
    QString best;
    for (const QString& root : roots) {
        const QString cleanRoot = QDir::cleanPath(root);
        // A root holds the path when it equals the path or is a prefix ending at a '/'. So
        // "/mnt/d" holds "/mnt/d/maps" but not "/mnt/data".
        const bool holds = clean == cleanRoot ||
                           clean.startsWith(cleanRoot.endsWith('/') ? cleanRoot : cleanRoot + '/');
        // The longest holding root wins: with roots "/" and "/mnt/d", the path "/mnt/d/maps" gives
        // "/mnt/d".
        if (holds && cleanRoot.size() > best.size()) best = cleanRoot;
    }
    // When no root holds the path, or the list is empty, the result is the system root path.
    return best.isEmpty() ? QDir::rootPath() : best;
}

} // namespace hq

#pragma once
#include <QComboBox>
#include <QListWidget>
#include <filesystem>
#include <string>

namespace hq {

// Lists the files of one folder that match a pattern, names compared without
// regard to case ("*.MAP" also lists "map07.map"). A name is kept as the bytes
// the folder holds, so a file whose name is no valid text still opens.
class FileListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit FileListBox(const QString& pattern, QWidget* parent = nullptr);

    void setPath(const QString& folder);
    void setFolder(const std::filesystem::path& folder);
    QString path() const;
    void refresh();
    // The selected file's name (no folder) as the folder holds it, or empty.
    std::string selectedFileName() const;
    // Makes the entry of that name the current one; none when it is not listed.
    void selectFile(const std::string& name);

  private:
    std::filesystem::path folder_;
    std::string pattern_;
};

// Shows a folder's parents down to it and its subfolders below; activating an
// entry (double click or Enter) opens that folder.
class FolderListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit FolderListBox(QWidget* parent = nullptr);

    // False, and nothing changes, when the folder can't be read.
    bool setPath(const QString& folder);
    QString path() const { return folder_; }

  signals:
    void pathChanged(const QString& folder);

  private:
    QString folder_;
};

// The drive list: the machine's roots.
class DriveListBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveListBox(const QStringList& roots, QWidget* parent = nullptr);

    QString drive() const { return currentText(); }
    // Selects the root that holds the path; emits driveChanged when it differs.
    void setDrive(const QString& root);

  signals:
    void driveChanged(const QString& root);
};

// The root of the drive list that holds a path: the longest root that is a prefix.
QString rootOfPath(const QStringList& roots, const QString& path);

} // namespace hq

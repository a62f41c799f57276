#pragma once
#include <QComboBox>
#include <QListWidget>

namespace hq {

// Lists the files of one folder that match a pattern, names compared without
// regard to case ("*.MAP" also lists "map07.map").
class FileListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit FileListBox(const QString& pattern, QWidget* parent = nullptr);

    void setPath(const QString& folder);
    QString path() const { return folder_; }
    void refresh();
    // The selected file's name (no folder), or empty.
    QString selectedFileName() const;

  private:
    QString folder_;
    QString pattern_;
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

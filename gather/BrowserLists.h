#pragma once

#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <array>
#include <QListWidget>
#include <QStringList>

// The drive list: mounted volumes, "/" first, pseudo file systems left out.
// It remembers the folder last opened on each volume during this run.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);
    QString drive() const;            // root path of the chosen volume
    // Reads the mounted volumes again.
    void refresh();
    // Shows these volumes (root path, caption); refresh() passes the system's.
    void setVolumes(QList<QPair<QString, QString>> volumes);
    // The volume that holds `path` (the longest listed root above it).
    QString volumeOf(const QString &path) const;
    // Records `path` as the folder last opened on its volume and shows that volume.
    void noteFolderOpened(const QString &path);
    // Where the folder list goes when `root` is chosen: the folder last opened
    // there if it still exists, else the root itself.
    QString folderToOpen(const QString &root) const;
Q_SIGNALS:
    // The user chose a volume.
    void driveChosen(const QString &root);
protected:
    void showPopup() override;
private:
    QHash<QString, QString> m_lastFolder;
};

// The folder list: the ancestors of the open folder from "/" down, then its
// subfolders sorted without regard to case. A click highlights, a double-click (or
// Enter) opens. A folder that cannot be read shows its ancestors only.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);
    QString path() const { return m_path; }
    // Opens the folder (by code or by the user); emits pathChanged when it changed.
    void setPath(const QString &path);
    // Reads the open folder again and emits pathChanged.
    void refresh();
    int subfolderCount() const;              // folders below the open one
    QString subfolderPath(int index) const;  // full path of one of them
    bool subfolderIsLink(int index) const;   // reached through a symbolic link
    bool isReadable() const { return m_readable; }
    // How a row is drawn: its depth below "/" and its icon.
    int rowDepth(int row) const;
    QIcon rowIcon(int row) const;
    // While the rows are held, a new folder changes the path, the subfolders and the
    // signal at once, but the rows shown are refilled only by showRows() and when the
    // hold ends: a folder scan moves the list far faster than a screen can show it.
    void holdRows(bool hold);
    void showRows();
Q_SIGNALS:
    void pathChanged(const QString &path);
protected:
    void keyPressEvent(QKeyEvent *event) override;
private:
    void open(const QListWidgetItem *item);
    void fill();
    QString m_path;
    QStringList m_rowPaths; // full path of every row
    QStringList m_captions;
    int m_firstSubfolderRow = 0;
    int m_shownFirstSubfolderRow = 0; // of the rows as they are shown
    bool m_rowsHeld = false;
    bool m_rowsStale = false;
    QList<bool> m_subfolderIsLink;
    std::array<QIcon, 3> m_icons; // root, ancestor, subfolder
    bool m_readable = true;
};

// The file list: files of a folder whose names match the pattern ("*", "?",
// several masks separated by ";"), without regard to case; regular files and links
// to them only, hidden files left out; extended selection.
class FileList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);
    QString folder() const { return m_folder; }
    QString pattern() const { return m_pattern; }
    void setFolder(const QString &folder);
    void setPattern(const QString &pattern);
    void refresh();
    QString fileName(int index) const;
    // The names as the folder gave them at the last reading, in the list's order.
    QStringList fileNames() const { return m_names; }
    bool isFileSelected(int index) const;
    // As FolderList's: the names follow every reading, the rows only showRows().
    void holdRows(bool hold);
    void showRows();
private:
    QString m_folder;
    QString m_pattern;
    QStringList m_names;
    bool m_rowsHeld = false;
    bool m_rowsStale = false;
};

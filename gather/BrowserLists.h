#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

// The drive list: mounted volumes, "/" first, pseudo file systems left out.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);
    QString drive() const;            // root path of the chosen volume
    void refresh();
signals:
    void driveChosen(const QString &root);
};

// The folder list: the ancestors of the open folder from "/" down, then its
// subfolders sorted without regard to case. A click highlights, a double-click opens.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);
    QString path() const { return m_path; }
    // Opens the folder (by code or by the user); emits pathChanged when it changed.
    void setPath(const QString &path);
    int subfolderCount() const;              // folders below the open one
    QString subfolderPath(int index) const;  // full path of one of them
signals:
    void pathChanged(const QString &path);
private:
    void fill();
    QString m_path;
    int m_firstSubfolderRow = 0;
};

// The file list: files of a folder whose names match the pattern ("*", "?",
// several masks separated by ";"), without regard to case; regular files only.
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
    bool isFileSelected(int index) const;
private:
    QString m_folder;
    QString m_pattern;
};

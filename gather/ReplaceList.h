#pragma once

#include <QString>
#include <QStringList>

class FileList;
class FolderList;
class QListWidget;
class QListWidgetItem;
class QWidget;

// The main window's controls the replace list's commands work on, as the design
// names them.
struct ReplaceListControls
{
    QWidget *window = nullptr; // owns the questions
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QListWidget *List1 = nullptr;
};

// What the replace list's commands need of their window besides its controls; app/
// implements it over the main window.
class ReplaceListHost
{
public:
    virtual ~ReplaceListHost() = default;

    virtual const ReplaceListControls &controls() const = 0;
    // True once the program is ending: the command then touches no widget again.
    virtual bool isClosing() const = 0;
    // "# Files in replace list: " with the list's count.
    virtual void showListCount() = 0;
    // Add ALL from this folder, keeping the list: a folder dropped on it.
    virtual void addFolderFiles(const QString &folder) = 0;
};

// The replace list's own commands, on List1.

// "Add &Selected" and a double-click in the file list: appends the selected files
// of the file list in its order, asking before adding one already on the list.
void AddSelectedFiles(ReplaceListHost &host);
// "&Remove": removes the selected entry after the question.
void removeSelectedEntries(ReplaceListHost &host);
// "&Clear List": removes every entry after the question.
void clearReplaceList(ReplaceListHost &host);
// A double-click on an entry: removes that entry after the question.
void removeOneEntry(ReplaceListHost &host, QListWidgetItem *entry);

// Drops of files and folders on List1: a file is added as Add Selected adds it, with
// its question when it is already listed; a folder adds its files matching the mask,
// as Add ALL does, without asking about the current list.
void acceptDropsOnReplaceList(ReplaceListHost &host);
void addDroppedPaths(ReplaceListHost &host, const QStringList &paths);

// Appends an entry at the end; false (and nothing added) when the list is full.
bool appendReplaceEntry(QListWidget *list, const QString &entry);

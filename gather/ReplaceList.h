#pragma once

#include <QString>
#include <QStringList>

class Form1;
class QListWidget;
class QListWidgetItem;

// The replace list's own commands, on the main window's List1.

// "Add &Selected" and a double-click in the file list: appends the selected files
// of the file list in its order, asking before adding one already on the list.
void AddSelectedFiles(Form1 &form);
// "&Remove": removes the selected entry after the question.
void removeSelectedEntries(Form1 &form);
// "&Clear List": removes every entry after the question.
void clearReplaceList(Form1 &form);
// A double-click on an entry: removes that entry after the question.
void removeOneEntry(Form1 &form, QListWidgetItem *entry);

// Drops of files and folders on List1: a file is added as Add Selected adds it, with
// its question when it is already listed; a folder adds its files matching the mask,
// as Add ALL does, without asking about the current list.
void acceptDropsOnReplaceList(Form1 &form);
void addDroppedPaths(Form1 &form, const QStringList &paths);

// Appends an entry at the end; false (and nothing added) when the list is full.
bool appendReplaceEntry(QListWidget *list, const QString &entry);

#pragma once

#include <QString>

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

// Appends an entry at the end; false (and nothing added) when the list is full.
bool appendReplaceEntry(QListWidget *list, const QString &entry);

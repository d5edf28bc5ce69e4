#pragma once

#include <QString>

class Form1;
class Form4;
class fileadd;

// "&Add ALL": every file under the folder list's folder that matches the mask, in the
// walk's order, while the progress window blinks.
void AddAllFiles(Form1 &form);
// Add ALL from the given folder, keeping the current list without asking: a folder
// dropped on the replace list.
void AddFolderFiles(Form1 &form, const QString &folder);
// "Add all &incl text": asks for a text first, then adds only the files holding it.
void AddAllWithText(Form1 &form);

// The scan windows, made at their first use and kept for the life of the main window.
Form4 &scanWindow(Form1 &form);
fileadd &textSearchDialog(Form1 &form);

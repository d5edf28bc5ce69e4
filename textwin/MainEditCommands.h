#pragma once

class Form1;

// The main window's "&Edit" menu. None of these reports an error; a clipboard that
// cannot be used leaves every box as it was.
namespace MainEditCommands {
// The focused control's own cut, as Ctrl+X would give it.
void cut(Form1 &form);
// The preview's selected characters, under the rich-text clipboard format only.
void copy(Form1 &form);
// The clipboard's rich-text content becomes the whole text of the box that had the
// focus last; a clipboard without rich text empties that box.
void paste(Form1 &form);
void clearFind(Form1 &form);
void clearReplace(Form1 &form);
} // namespace MainEditCommands

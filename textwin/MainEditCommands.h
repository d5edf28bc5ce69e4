#pragma once

class QPlainTextEdit;
class QTextEdit;
class QWidget;

// What the main window's "&Edit" menu needs of its window; app/ implements it.
class MainEditHost
{
public:
    virtual ~MainEditHost() = default;

    // The window whose focused control Cut works on.
    virtual QWidget *window() const = 0;
    // The document text (Text1) as the user is about to see it.
    virtual QTextEdit &documentText() = 0;
    // Is this the document text's box? (Asks without bringing it up to date.)
    virtual bool isDocumentBox(const QWidget *control) const = 0;
    virtual QPlainTextEdit *findBox() const = 0;    // Text2
    virtual QPlainTextEdit *replaceBox() const = 0; // Text3
    // Text2 or Text3, whichever had the focus last; null before either had it.
    virtual QPlainTextEdit *lastFocusedBox() const = 0;
};

// The main window's "&Edit" menu. None of these reports an error; a clipboard that
// cannot be used leaves every box as it was.
namespace MainEditCommands {
// The focused control's own cut, as Ctrl+X would give it.
void cut(MainEditHost &host);
// The preview's selected characters, under the rich-text clipboard format only.
void copy(MainEditHost &host);
// The clipboard's rich-text content becomes the whole text of the box that had the
// focus last; a clipboard without rich text empties that box.
void paste(MainEditHost &host);
void clearFind(MainEditHost &host);
void clearReplace(MainEditHost &host);
} // namespace MainEditCommands

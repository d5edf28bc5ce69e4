#pragma once

#include "textwin/TextWindow.h"

class Form1;

// The document text window: the main window's preview shown large, to edit, clear,
// load, save, use with the clipboard and show in the web browser. Not modal; only one
// exists at a time, and nothing in it changes another window.
class frmDocTxt : public TextWindow
{
    Q_OBJECT
public:
    explicit frmDocTxt(QWidget *owner);

    // Opens the window (or brings the open one to the front) with the preview's text.
    static frmDocTxt *showFor(Form1 &form);

    // "View in &Browser" from its button: the text through the temporary page tmp.html.
    void viewInBrowser();

    QPushButton *cmdDefBrow = nullptr;
    QAction *mnuNew = nullptr;

protected:
    void newCommand() override;
};

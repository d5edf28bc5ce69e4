#pragma once

#include "textwin/TextWindow.h"

class QTextEdit;

// The document text window: the main window's preview shown large, to edit, clear,
// load, save, use with the clipboard and show in the web browser. Not modal; only one
// exists at a time, and nothing in it changes another window.
class frmDocTxt : public TextWindow
{
    Q_OBJECT
public:
    explicit frmDocTxt(QWidget *owner);

    // The main window's document text, with its codec, to edit here.
    void showDocumentText(const QTextEdit &documentText);

    // "View in &Browser" from its button: the text through the temporary page tmp.html.
    void viewInBrowser();

    QPushButton *cmdDefBrow = nullptr;
    QAction *mnuNew = nullptr;

protected:
    void newCommand() override;
};

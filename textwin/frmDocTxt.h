#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolBar;
class Form1;
class ProportionalResizer;
class TextBoxCommands;

// The document text window: the main window's preview shown large, to edit, clear,
// load, save, use with the clipboard and show in the web browser. Not modal; only one
// exists at a time, and nothing in it changes another window.
class frmDocTxt : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmDocTxt(QWidget *owner);

    // Opens the window (or brings the open one to the front) with the preview's text.
    static frmDocTxt *showFor(Form1 &form);

    // A click on the toolbar button with this key.
    void toolbarClick(const QString &key);
    // "View in &Browser": the text through the temporary page tmp.html.
    void viewInBrowser(bool fromToolbar);
    bool isClosed() const { return m_closed; }

    QToolBar *Toolbar1 = nullptr;
    QTextEdit *txtUserArea = nullptr;
    QPushButton *cmdDefBrow = nullptr;
    QPushButton *cmdClose = nullptr;
    ProportionalResizer *Resize1 = nullptr;
    TextBoxCommands *commands = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuSaveAs = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuPaste = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildClient();

    bool m_closed = false;
};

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

// The log viewer: the run log's text, to read, edit, save elsewhere, use with the
// clipboard, load another file into, or clear together with the log file. "Close"
// only hides it; "&Exit" and the frame's close control close it. One at a time.
class frmLogView : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmLogView(QWidget *owner);

    // "&View logfile": the log's whole text in the viewer (the hidden or open one is
    // reused), or the message that there is no log.
    static frmLogView *showFor(Form1 &form);

    // Clear/Delete: the box becomes empty and the log file is deleted.
    void clearAndDelete();
    void toolbarClick(const QString &key);
    bool isClosed() const { return m_closed; }

    QToolBar *Toolbar1 = nullptr;
    QTextEdit *txtUserArea = nullptr;
    QPushButton *cmdSaveClip = nullptr;
    QPushButton *cmdClose = nullptr;
    ProportionalResizer *Resize1 = nullptr;
    TextBoxCommands *commands = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuClearDelete = nullptr;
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

#pragma once

#include <QMainWindow>
#include <QRect>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class ProportionalResizer;
class TextBoxCommands;
struct FileResult;

// What the document text window and the log viewer share: one text box under the
// twelve-position toolbar, the File and Edit menus, the file and clipboard commands,
// proportional scaling. The main window keeps one of each kind at a time (its
// controller); a closed window only waits to be deleted (isClosed).
// The windows differ in their design, the File menu's first command ("New" or
// "Clear/Delete", also the toolbar's "New") and their buttons.
class TextWindow : public QMainWindow
{
    Q_OBJECT
public:
    // A click on the toolbar button with this key. A failure that the command does not
    // report itself (the clipboard, the browser page) gets the toolbar's one message.
    void toolbarClick(const QString &key);
    // The box's text in the web browser through the text windows' page; false, with
    // nothing opened and `failure` saying why, when the page could not be written.
    bool openInBrowser(FileResult *failure);
    // True once the window has been closed; it is then only waiting to be deleted.
    bool isClosed() const { return m_closed; }

    QToolBar *Toolbar1 = nullptr;
    // A plain-text box: it takes a log of a hundred megabytes (see LongText).
    QPlainTextEdit *txtUserArea = nullptr;
    QPushButton *cmdClose = nullptr;
    ProportionalResizer *Resize1 = nullptr;
    TextBoxCommands *commands = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuSaveAs = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuPaste = nullptr;

protected:
    struct Design
    {
        const char *name;
        QString caption;
        int width;             // twips
        int height;            // twips, the toolbar included
        const char *firstItem; // the File menu's first item: object name and caption
        QString firstCaption;
        QString newToolTip;    // the toolbar's "New"
        QRect box;             // txtUserArea in twips, from the top of the toolbar
    };
    TextWindow(QWidget *owner, const Design &design);

    // The File menu's first item and the toolbar's "New".
    virtual void newCommand() = 0;

    // A button under the box, in twips from the top of the toolbar.
    QPushButton *addButton(const char *name, const QString &caption, int left, int top, int width, int height);
    // Called once the derived window has placed its buttons: records the design for
    // scaling, then sizes the window and centres it over its owner.
    void finishDesign();

    void closeEvent(QCloseEvent *event) override;

    QAction *mnuFirst = nullptr;

private:
    void buildMenus(const Design &design);

    QWidget *m_area = nullptr;
    Design m_design;
    bool m_closed = false;
};

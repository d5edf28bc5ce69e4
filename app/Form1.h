#pragma once

#include <QMainWindow>
#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;
class DriveList;
class FolderList;
class FileList;
class ProportionalResizer;
class SearchOptions;

// The main window. It owns the controls every other window works on; they are
// public members named as the design names them, and each one's objectName is that
// name exactly. Each subsystem has a controller that wires its own commands (see Controllers.h).
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Start-up: centre, set aboutTicks, show the splash, set the clock.
    void load();
    // Ends the program at once; nothing is asked or saved.
    void exitProgram();
    // "# Files in replace list: " + the number of entries.
    void ShowListCount();
    // True once Exit or the close control has ended the program; long commands that
    // let events through check it and abandon their work without touching a widget.
    bool isClosing() const { return m_closing; }
    // While a run or a scan lets events through, the commands that would change the
    // replace list or start another run or scan are disabled.
    void setLongCommandBusy(bool busy);
    bool isLongCommandBusy() const { return m_longCommandBusy; }

    // Frame "Files"
    QGroupBox *Frame1 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *Image3 = nullptr;
    QLabel *Label2 = nullptr;
    QToolButton *Image2 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QPlainTextEdit *Text3 = nullptr;
    QPushButton *Command9 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdUndo = nullptr;
    // Frame "Document text:"
    QGroupBox *Frame3 = nullptr;
    QTextEdit *Text1 = nullptr;
    QToolButton *Image1 = nullptr;
    QPushButton *Command11 = nullptr;
    // Frame "Replace List"
    QGroupBox *Frame2 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command2 = nullptr;
    // Status line: Label4[0] .. Label4[4]
    std::array<QLabel *, 5> Label4{};
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    ProportionalResizer *Resize1 = nullptr;

    // Menus
    QMenu *mnufile = nullptr;
    QMenu *mnuAddAll = nullptr;
    QAction *mnuInclude = nullptr;
    QAction *mnuNoSearch = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuVersion = nullptr;
    QAction *mnuHistory = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QMenu *mnuClearEditbox = nullptr;
    QAction *mnuClearFind = nullptr;
    QAction *mnuClearReplace = nullptr;
    QMenu *mnuOptions = nullptr;
    QAction *mnuShowStats = nullptr;
    QAction *mnuCaseSens = nullptr;
    SearchOptions *searchOptions = nullptr; // the items after the design's two
    QMenu *mnuMode = nullptr;
    QAction *mnuSafeMode = nullptr;
    QAction *mnuReplaceMode = nullptr;
    QMenu *mnuLogging = nullptr;
    QAction *mnuLog = nullptr;
    QAction *mnuViewLog = nullptr;
    QAction *mnuClearLogf = nullptr;
    QMenu *mnuAbout = nullptr;
    QAction *mnuOmOss = nullptr;
    QAction *mnuHelp = nullptr;
    QMenu *mnuViewInternal = nullptr;
    QAction *mnuInternalViewer = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilesFrame(QWidget *client);
    void buildDocumentFrame(QWidget *client);
    void buildReplaceListFrame(QWidget *client);
    void buildStatusLine(QWidget *client);
    void buildMenus();
    void wireOptions();
    void tickClock();

    bool m_closing = false;
    bool m_longCommandBusy = false;
};

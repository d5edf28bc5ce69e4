/*
 * Builds the main window at a fixed design size in twips, then connects its option controls to the
 * shared program state. The constructor creates the controls frame by frame, adjusts colours and
 * fonts, hands the finished client area to the resizer, and lets composeMainWindow attach the
 * commands last. From then on the class keeps the option check marks, the status line and the last
 * focused box up to date. Exit and the window's close control share one shutdown path, guarded by
 * a flag that long commands can poll.
 */
#include "app/Form1.h"

#include "app/Accessibility.h"
#include "app/DesignLook.h"
#include "session/ProgramState.h"
#include "app/SearchOptions.h"
#include "app/Controllers.h"
#include "gather/BrowserLists.h"
#include "platform/CaptionLook.h"
#include "platform/CenterWindow.h"
#include "platform/DesignControls.h"
#include "platform/Pictures.h"
#include "platform/ProportionalResizer.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QToolButton>

namespace {
// Client-area size of the design, in twips.
constexpr int kClientWidth = 9600;
// The status line sets the lower limit: it starts at 6180 twips and is 270 high, so it ends at
// 6450, within these 6480.
constexpr int kClientHeight = 6480;

using Twips::place;

QPushButton *button(QWidget *parent, const char *name, const QString &caption,
                    const QString &tip, int left, int top, int width, int height)
{
    auto *b = place(new QPushButton(caption, parent), name, left, top, width, height);
    b->setToolTip(tip);
    return b;
}

// The button is 240 twips square and its picture 210, which leaves 15 on each side. Auto-raise
// draws the button's frame only while the mouse is over it.
QToolButton *enlargeIcon(QWidget *parent, const char *name, const QString &tip, int left, int top)
{
    auto *b = place(new QToolButton(parent), name, left, top, 240, 240);
    b->setIcon(Pictures::enlargeIcon());
    b->setIconSize(QSize(Twips::px(210), Twips::px(210)));
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption,
                 int left, int top, int width, int height)
{
    auto *f = place(new QGroupBox(caption, parent), name, left, top, width, height);
    // Frame captions are dark blue (the style draws them in the frame's window-text
    // colour); the controls inside keep the usual colour, see keepUsualTextColourInFrames.
    CaptionLook::setCaptionColour(f, QColor(0, 0, 192));
    return f;
}
} // namespace

Form1::Form1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Valdrix"));
    setWindowIcon(Pictures::programIcon());
    // Set before any control exists, so that the controls inherit 8 points and buildFilesFrame
    // derives its bold label font from it. fitFontToCaptions may lower it afterwards.
    QFont designFont = font();
    designFont.setPointSizeF(8);
    setFont(designFont);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->resize(Twips::px(kClientWidth), Twips::px(kClientHeight));
    buildFilesFrame(client);
    buildDocumentFrame(client);
    buildReplaceListFrame(client);
    buildStatusLine(client);
    buildMenus();
    // Walks the controls that exist now, so it has to follow the build methods. The status labels
    // are children of the client and not of a frame, so they keep their own blue.
    keepUsualTextColourInFrames(client);
    // Has to come before the resizer, which records the fonts it scales from; fonts changed later
    // would not be part of its design sizes.
    fitFontToCaptions(this, client);
    // Measured after the fonts are final. The box keeps its design size as a minimum and grows
    // only as far as the initial mask needs.
    widenToShow(Text4, Text4->text());
    // Takes the client's present size and smallest font as the design, so it must run before the
    // client becomes the central widget and is resized with the window. It also needs the menu
    // bar's height. With 8 points as the smallest font, the window may shrink to 6 / 8 = 0.75 of
    // its design size.
    makeMainWindowAccessible(*this, client);
    Resize1 = new ProportionalResizer(client, true);
    Resize1->setObjectName(QStringLiteral("Resize1"));
    setCentralWidget(client);
    // The client area excludes the menu bar, so its height is added; otherwise the client would
    // start out smaller than its design.
    resize(Twips::px(kClientWidth), Twips::px(kClientHeight) + menuBar()->sizeHint().height());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::tickClock);
    Timer1->start();
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500);

    // Paste goes to whichever box last had the focus.
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);

    wireOptions();
    // Comes last because the controllers connect to the controls and actions made above, whose
    // pointers are null until then.
    composeMainWindow(*this);
}

Form1::~Form1() = default;

void Form1::buildFilesFrame(QWidget *client)
{
    Frame1 = frame(client, "Frame1", tr("Files"), 0, 0, 5085, 5595);
    Drive1 = place(new DriveList(Frame1), "Drive1", 120, 210, 2310, 315);
    Drive1->setToolTip(tr("Select drive"));
    Dir1 = place(new FolderList(Frame1), "Dir1", 120, 570, 2310, 1215);
    Dir1->setToolTip(tr("Select the folder where to find the file(s)"));
    File1 = place(new FileList(Frame1), "File1", 2520, 120, 2460, 2040);
    File1->setToolTip(tr("File(s) in selected folder"));
    Label3 = place(new QLabel(tr("Ext:"), Frame1), "Label3", 600, 2040, 345, 255);
    Label3->setToolTip(tr("File Extension Mask"));
    Text4 = place(new QLineEdit(QStringLiteral("*.htm"), Frame1), "Text4", 960, 1920, 615, 315);
    Command8 = button(Frame1, "Command8", tr("Add all &incl text"),
                      tr("Add all files including subdirectories containing special searchstring in SELECTED folder"),
                      1440, 2280, 1275, 330);
    Command6 = button(Frame1, "Command6", tr("&Add ALL"),
                      tr("Add ALL files including subdirectories in SELECTED folder"),
                      2760, 2280, 915, 330);
    Command3 = button(Frame1, "Command3", tr("Add &Selected"),
                      tr("Add selected file(s) from the list above to Find/Replace list"),
                      3720, 2280, 1260, 330);

    Frame4 = frame(Frame1, "Frame4", tr("Find/Replace Options"), 0, 2640, 4935, 3135);
    QFont bold = font();
    bold.setBold(true);
    Label1 = place(new QLabel(tr("Find:"), Frame4), "Label1", 360, 240, 1500, 255);
    Label1->setFont(bold);
    Image3 = enlargeIcon(Frame4, "Image3", tr("Enlarge FIND text box"), 120, 480);
    Label2 = place(new QLabel(tr("Replace with:"), Frame4), "Label2", 360, 1680, 1500, 255);
    Label2->setFont(bold);
    Image2 = enlargeIcon(Frame4, "Image2", tr("Enlarge REPLACE text box"), 120, 1920);

    // The boxes belong to their frame (at 2640 twips in Frame1), so that a screen reader
    // finds them under "Find/Replace Options" and their labels beside them.
    Text2 = place(new QPlainTextEdit(Frame4), "Text2", 480, 480, 4395, 960);
    Text2->setToolTip(tr("Insert text  to find in your page(s)"));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setTabChangesFocus(true); // as in the text-search dialog: Tab goes on to the next control
    Text3 = place(new QPlainTextEdit(Frame4), "Text3", 480, 1920, 4395, 960);
    Text3->setToolTip(tr("Insert text  to replace in your page(s)"));
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3->setTabChangesFocus(true);
    // A child of Frame1, not of Frame4 over which it lies. Its top at 4160 is 4160 - 2640 = 1520
    // inside Frame4, between the end of Text2 at 1440 and the start of Text3 at 1920. Later
    // siblings are stacked on top, so it must be created after Frame4 or the frame would cover it.
    Command9 = place(new QPushButton(Frame1), "Command9", 2400, 4160, 735, 350);
    Command9->setIcon(Pictures::templateIcon());
    Command9->setIconSize(QSize(Twips::px(600), Twips::px(270)));
    Command9->setToolTip(tr("Open/Save/Use a Template "));

    // This row belongs to the client and lies below Frame1, which ends at 5595, so the positions
    // are no longer relative to the frame.
    Check1 = place(new QCheckBox(tr("Match Case when searching"), client), "Check1",
                   120, 5760, 2460, 255);
    Command1 = button(client, "Command1", tr("&Find/Replace"),
                      tr("Finds and Replaces text in any text document"), 2640, 5640, 1395, 400);
    cmdUndo = button(client, "cmdUndo", tr("&Undo"), tr("Reverses Find/Replace"),
                     4200, 5640, 600, 400);
    cmdUndo->setEnabled(false);
}

void Form1::buildDocumentFrame(QWidget *client)
{
    Frame3 = frame(client, "Frame3", tr("Document text:"), 5160, 0, 4455, 4365);
    // A child of the client, placed over Frame3 rather than in it: left 5280 is the frame's 5160
    // plus 120. It must be created after the frame to lie on top, and moving it into the frame
    // would mean subtracting the frame's position.
    Text1 = place(new QTextEdit(client), "Text1", 5280, 240, 4215, 3615);
    Text1->setToolTip(tr("Text/Code of the highlighted file"));
    Text1->setAcceptRichText(true);
    Text1->setTabChangesFocus(true); // as in the Find and Replace boxes
    Image1 = enlargeIcon(Frame3, "Image1", tr("Enlarge"), 480, 3960);
    Command11 = button(Frame3, "Command11", tr("View code in browser"), QString(),
                       1320, 3960, 1935, 335);
}

void Form1::buildReplaceListFrame(QWidget *client)
{
    // Ends at 4440 + 1695 = 6135, just above the status line at 6180; a taller frame would run
    // into it.
    Frame2 = frame(client, "Frame2", tr("Replace List"), 5160, 4440, 4410, 1695);
    List1 = place(new QListWidget(Frame2), "List1", 120, 240, 4215, 1035);
    List1->setToolTip(tr("List of file(s) to be changed"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command5 = button(Frame2, "Command5", tr("&Clear List"),
                      tr("Removes ALL files in list"), 240, 1320, 1095, 300);
    Command4 = button(Frame2, "Command4", tr("&Remove"),
                      tr("Removes selected file(s)"), 1440, 1320, 1095, 300);
    Command2 = button(Frame2, "Command2", tr("E&xit"), tr("End the program"),
                      3600, 1320, 690, 300);
}

void Form1::buildStatusLine(QWidget *client)
{
    // The rows are in order from left to right, while index is the slot in Label4 that other code
    // uses; slot 4 therefore stands third. Neighbours overlap slightly: the first field ends at
    // 2055 and the second starts at 2040.
    struct StatusField { int index; int left; int width; const char *caption; };
    const StatusField fields[] = {{0, 0, 2055, QT_TR_NOOP("Running Mode: REPLACE")},
                                  {1, 2040, 2055, QT_TR_NOOP("# Files in replace list:")},
                                  {4, 4080, 1935, QT_TR_NOOP("# Files scanned:")},
                                  {2, 6000, 2235, QT_TR_NOOP("# Replacements made:")},
                                  {3, 8160, 1455, "11+11:11"}}; // a time's place, until the clock fills it
    for (const StatusField &s : fields) {
        const QByteArray name = "Label4(" + QByteArray::number(s.index) + ")";
        // The clock's placeholder is not marked for translation, so it bypasses tr.
        const QString caption = s.index == 3 ? QString::fromLatin1(s.caption) : tr(s.caption);
        QLabel *label = place(new QLabel(caption, client), name.constData(), s.left, 6180, s.width, 270);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Box);
        // Without this a label does not paint its background, and the grey set below would not
        // show.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(224, 224, 224));
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
        // Every slot from 0 to 4 must be filled, since the handler of mnuShowStats uses all five
        // pointers without a check.
        Label4[s.index] = label;
    }
}

void Form1::buildMenus()
{
    QMenuBar *bar = menuBar();
    mnufile = bar->addMenu(tr("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnuAddAll = mnufile->addMenu(tr("&Add ALL files in Subdirs....."));
    mnuAddAll->setObjectName(QStringLiteral("mnuAddAll"));
    mnuInclude = menuItem(mnuAddAll, "mnuInclude", tr("&Including Textsearch"));
    mnuNoSearch = menuItem(mnuAddAll, "mnuNoSearch", tr("&No Textsearch"));
    mnufile->addSeparator();
    mnuPrint = menuItem(mnufile, "mnuPrint", tr("&Print file"));
    mnufile->addSeparator();
    mnuVersion = menuItem(mnufile, "mnuVersion", tr("&Version Check"));
    mnuHistory = menuItem(mnufile, "mnuHistory", tr("Run &History..."));
    mnufile->addSeparator();
    mnuExit = menuItem(mnufile, "mnuExit", tr("E&xit"));

    mnuEdit = bar->addMenu(tr("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCut = menuItem(mnuEdit, "mnuCut", tr("Cu&t"));
    mnuCopy = menuItem(mnuEdit, "mnuCopy", tr("Cop&y"));
    mnuPaste = menuItem(mnuEdit, "mnuPaste", tr("&Paste"));
    mnuEdit->addSeparator();
    mnuClearEditbox = mnuEdit->addMenu(tr("Clear Editbox"));
    mnuClearEditbox->setObjectName(QStringLiteral("mnuClearEditbox"));
    mnuClearFind = menuItem(mnuClearEditbox, "mnuClearFind", tr("&Find"));
    mnuClearReplace = menuItem(mnuClearEditbox, "mnuClearReplace", tr("&Replace"));

    mnuOptions = bar->addMenu(tr("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuShowStats = checkItem(mnuOptions, "mnuShowStats", tr("Show Stats at Bottom"), true);
    mnuCaseSens = checkItem(mnuOptions, "mnuCaseSens", tr("Case Sensitive Matching"), false);
    // Created at this point so that its items follow the two above. It is given the Find and
    // Replace boxes, so buildFilesFrame must have run before the menus are built.
    searchOptions = new SearchOptions(mnuOptions, this);
    searchOptions->setBoxes(Text2, Text3);

    mnuMode = bar->addMenu(tr("Mode"));
    mnuMode->setObjectName(QStringLiteral("mnuMode"));
    mnuSafeMode = checkItem(mnuMode, "mnuSafeMode", tr("Run in &Safe mode"), false);
    // Starts checked, to agree with the first status field's caption. These first check marks are
    // not copied into the run state here; wireOptions acts only on later changes.
    mnuReplaceMode = checkItem(mnuMode, "mnuReplaceMode", tr("Run in &Replace mode"), true);
    searchOptions->addReviewItem(mnuMode);

    mnuLogging = bar->addMenu(tr("Logging"));
    mnuLogging->setObjectName(QStringLiteral("mnuLogging"));
    mnuLog = checkItem(mnuLogging, "mnuLog", tr("&Log events"), true);
    mnuViewLog = menuItem(mnuLogging, "mnuViewLog", tr("&View logfile"));
    mnuClearLogf = menuItem(mnuLogging, "mnuClearLogf", tr("Clear logfile"));

    mnuAbout = bar->addMenu(tr("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuOmOss = menuItem(mnuAbout, "mnuOmOss", tr("&Us..."));

    // The menu title itself is the command.
    mnuHelp = bar->addAction(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));

    // The file list's context menu, never shown in the menu bar.
    mnuViewInternal = new QMenu(QStringLiteral("popupMenu"), this);
    mnuViewInternal->setObjectName(QStringLiteral("mnuViewInternal"));
    mnuInternalViewer = menuItem(mnuViewInternal, "mnuInternalViewer",
                                 tr("View File in Internal Viewer"));
}

void Form1::wireOptions()
{
    // The handlers keep this reference after the method returns, so it must refer to the program's
    // own state and not to a local copy.
    RunState &state = programState().run;
    // The check box and mnuCaseSens mirror each other without looping. This side listens to
    // toggled, which also fires when code changes the box; the menu side listens to triggered,
    // which setChecked does not fire. Choosing the menu item therefore sets Check1, which runs
    // this handler and updates the Preserve Case item too, and the setChecked below then finds
    // nothing to change.
    connect(Check1, &QCheckBox::toggled, this, [this, &state](bool checked) {
        state.compareMode = checked ? Qt::CaseSensitive : Qt::CaseInsensitive;
        mnuCaseSens->setChecked(checked);
        // Preserve Case works only while case is ignored; its check is kept meanwhile.
        searchOptions->item(&RunSearchOptions::preserveCase)->setEnabled(!checked);
    });
    // The menu twin's check mark is toggled by Qt before the handler sees it.
    connect(mnuCaseSens, &QAction::triggered, this, [this, &state](bool checked) {
        state.compareMode = checked ? Qt::CaseSensitive : Qt::CaseInsensitive;
        Check1->setChecked(checked);
    });
    // The two mode items act as a pair. Qt flips a check mark before triggered arrives, so
    // choosing the mode that is already on would clear it; setting it to true puts it back. The
    // other item is cleared without running its handler, because setChecked does not fire
    // triggered.
    connect(mnuSafeMode, &QAction::triggered, this, [this, &state] {
        state.safeMode = true;
        mnuSafeMode->setChecked(true);
        mnuReplaceMode->setChecked(false);
        Label4[0]->setText(tr("Running Mode: SAFE"));
    });
    connect(mnuReplaceMode, &QAction::triggered, this, [this, &state] {
        state.safeMode = false;
        mnuReplaceMode->setChecked(true);
        mnuSafeMode->setChecked(false);
        Label4[0]->setText(tr("Running Mode: REPLACE"));
    });
    // Uses toggled, so the labels also follow when code changes the check mark.
    connect(mnuShowStats, &QAction::toggled, this, [this](bool shown) {
        for (QLabel *label : Label4)
            label->setVisible(shown);
    });
    // mnuLog only toggles its own check mark; the run reads it.
}

void Form1::load()
{
    CenterWindow(this);
    programState().aboutTicks = 1;
    // Blocks until the splash has closed; the clock is set only after that.
    showStartupSplash(*this);
    // Shows the time at once instead of waiting for the timer's next tick.
    tickClock();
}

void Form1::tickClock()
{
    Label4[3]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void Form1::ShowListCount()
{
    // Rewrites the whole text, as the label holds caption and number together. The caption ends in
    // a space here, which makes it a different translation key from the one in buildStatusLine.
    // Nothing in this class calls the method when List1 changes, so code that changes the list has
    // to.
    Label4[1]->setText(tr("# Files in replace list: ") + QString::number(List1->count()));
}

void Form1::setLongCommandBusy(bool busy)
{
    // A plain flag, not a counter: after two calls with true, a single false enables everything
    // again.
    m_longCommandBusy = busy;
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget *w : {static_cast<QWidget *>(Command3), static_cast<QWidget *>(Command4),
                       static_cast<QWidget *>(Command5), static_cast<QWidget *>(Command6),
                       static_cast<QWidget *>(Command8), static_cast<QWidget *>(File1),
                       static_cast<QWidget *>(List1)})
        w->setEnabled(!busy);
    mnuAddAll->setEnabled(!busy);
}

void Form1::exitProgram()
{
    // Reached from Exit and from closeEvent; a second call does nothing.
    if (m_closing)
        return;
    // Set before any window is closed, so that code running during the shutdown already sees
    // isClosing as true.
    m_closing = true;
    // Every other window closes with the program; none asks anything.
    const auto windows = QApplication::topLevelWidgets();
    // Works on a list taken beforehand, as closing windows can change the set of top-level
    // widgets. This window is left out because it is hidden below instead of closed.
    for (QWidget *w : windows)
        if (w != this)
            w->close();
    Timer1->stop();
    Timer2->stop();
    hide();
    // Only tells the event loop to leave; control still returns to the caller, so a long command
    // further up the stack goes on until it checks isClosing.
    QCoreApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program as Exit does.
    exitProgram();
    event->accept();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Only gaining focus is recorded. The number stays when focus moves to a menu or another
    // control, so Paste still knows which box was used last.
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text2)
            programState().focusedBox = 2;
        else if (watched == Text3)
            programState().focusedBox = 3;
    }
    // The event is passed on in every case, so the boxes still handle their focus change
    // themselves.
    return QMainWindow::eventFilter(watched, event);
}

/*
 * Assembles a window around one text box and leads menus and toolbar to the same command object.
 * The base constructor makes menus, toolbar, box and commands before connecting them; a derived
 * constructor then adds its buttons and calls finishDesign() last. Clipboard failures are dropped
 * when they come from the menu, while toolbarClick() turns them into a message. Design positions
 * count from the toolbar's top, so its height is subtracted for children of the area below.
 */
#include "textwin/TextWindow.h"

#include "platform/CenterWindow.h"
#include "platform/DesignControls.h"
#include "platform/EditBoxText.h"
#include "platform/Pictures.h"
#include "platform/ProportionalResizer.h"
#include "platform/Questions.h"
#include "storage/SafeWrite.h"
#include "platform/Twips.h"
#include "textwin/BrowserPreview.h"
#include "textwin/TextBoxCommands.h"
#include "textwin/TextToolbar.h"
#include "textwin/TextWindowParts.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QToolBar>

using namespace TextWindowParts;
using Twips::place;

namespace {
// In twips, and equal to the height TextToolbar::add() gives the bar; the two must change
// together.
constexpr int kToolbarHeight = 540;
} // namespace

TextWindow::TextWindow(QWidget *owner, const Design &design)
    : QMainWindow(owner, Qt::Window), m_design(design)
{
    setObjectName(QString::fromLatin1(design.name));
    setWindowTitle(design.caption);
    setWindowIcon(Pictures::programIcon());
    // Closing deletes the window through the event loop, shortly after closeEvent() has set
    // m_closed. Hiding does not delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont designFont = font();
    designFont.setPointSizeF(8);
    setFont(designFont);

    buildMenus(design);
    // The handler may refer to commands before it exists, since clicks arrive only after
    // construction.
    Toolbar1 = TextToolbar::add(this,
                                {{QStringLiteral("New"), design.newToolTip},
                                 {QStringLiteral("Open"), tr("Open ")},
                                 {QStringLiteral("Save"), tr("Save as")},
                                 {QStringLiteral("Cut"), tr("Cut")},
                                 {QStringLiteral("Paste"), tr("Paste")},
                                 {QStringLiteral("Copy"), tr("Copy")},
                                 {QStringLiteral("View"), tr("View in Browser")}},
                                [this](const QString &key) { toolbarClick(key); });

    m_area = client(this, design.width, design.height - kToolbarHeight);
    txtUserArea = new QPlainTextEdit(m_area);
    const QRect box = design.box;
    // A box designed at 600 twips from the toolbar's top lands at 600 - 540 = 60 in m_area.
    place(txtUserArea, "txtUserArea", box.x(), box.y() - kToolbarHeight, box.width(), box.height());
    txtUserArea->setFont(codeFont());
    setCentralWidget(m_area);

    // Needs the finished box, and belongs to this window, which deletes it.
    commands = new TextBoxCommands(this, txtUserArea);
    // newCommand() runs at click time, when the derived object is complete; called directly from
    // this constructor it would reach a pure virtual function.
    connect(mnuFirst, &QAction::triggered, this, [this] { newCommand(); });
    connect(mnuOpen, &QAction::triggered, commands, &TextBoxCommands::open);
    connect(mnuSave, &QAction::triggered, commands, &TextBoxCommands::save);
    connect(mnuSaveAs, &QAction::triggered, commands, &TextBoxCommands::save);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    // From the menu a clipboard that cannot be used leaves the box as it was, unsaid.
    connect(mnuCopy, &QAction::triggered, commands, [this] { commands->copy(); });
    connect(mnuCut, &QAction::triggered, commands, [this] { commands->cut(); });
    connect(mnuPaste, &QAction::triggered, commands, [this] { commands->paste(); });
}

// Must run before the constructor's connections, which use these actions. The first File item
// takes its name and caption from the design, and derived classes give it a second name of their
// own.
void TextWindow::buildMenus(const Design &design)
{
    mnuFile = menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFirst = menuItem(mnuFile, design.firstItem, design.firstCaption);
    mnuOpen = menuItem(mnuFile, "mnuOpen", tr("Open"));
    mnuSave = menuItem(mnuFile, "mnuSave", tr("Save"));
    mnuSaveAs = menuItem(mnuFile, "mnuSaveAs", tr("Save as"));
    mnuExit = menuItem(mnuFile, "mnuExit", tr("&Exit"));
    mnuEdit = menuBar()->addMenu(tr("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCopy = menuItem(mnuEdit, "mnuCopy", tr("&Copy"));
    mnuCut = menuItem(mnuEdit, "mnuCut", tr("Cu&t"));
    mnuPaste = menuItem(mnuEdit, "mnuPaste", tr("&Paste"));
}

// Callable only after the constructor has made m_area. A design top of 4800 becomes 4260 there.
QPushButton *TextWindow::addButton(const char *name, const QString &caption, int left, int top, int width,
                                   int height)
{
    auto *button = new QPushButton(caption, m_area);
    place(button, name, left, top - kToolbarHeight, width, height);
    return button;
}

void TextWindow::finishDesign()
{
    Resize1 = new ProportionalResizer(m_area, true);
    Resize1->setObjectName(QStringLiteral("Resize1"));
    // The client area's height plus the real heights of toolbar and menu bar. The menu bar gives
    // its size hint because it has not been laid out yet. For a design height of 5475, the client
    // part is 4935 twips.
    resize(Twips::px(m_design.width), Twips::px(m_design.height - kToolbarHeight) + Toolbar1->height()
                                          + menuBar()->sizeHint().height());
    centreOver(this, parentWidget());
}

void TextWindow::toolbarClick(const QString &key)
{
    // Stays true for New, Open and Save, which return nothing, and for an unknown key, which does
    // nothing.
    bool done = true;
    if (key == QLatin1String("New"))
        newCommand();
    else if (key == QLatin1String("Open"))
        commands->open();
    else if (key == QLatin1String("Save"))
        commands->save();
    else if (key == QLatin1String("Cut"))
        done = commands->cut();
    else if (key == QLatin1String("Paste"))
        done = commands->paste();
    else if (key == QLatin1String("Copy"))
        done = commands->copy();
    else if (key == QLatin1String("View"))
        done = openInBrowser(nullptr);
    if (!done)
        Questions::tell(this, tr(kToolbarFailure));
}

// The toolbar passes null for `failure` because its message is fixed; a caller that wants to name
// the reason passes a result to fill.
bool TextWindow::openInBrowser(FileResult *failure)
{
    return BrowserPreview::writeAndOpen(this, BrowserPreview::kTextWindowPage, boxPlainText(txtUserArea), failure,
                                        boxSourceCodec(txtUserArea->document()));
}

void TextWindow::closeEvent(QCloseEvent *event)
{
    // Deletion comes later, so until then a holder of the pointer can tell from this flag that the
    // window is finished.
    m_closed = true;
    event->accept();
}

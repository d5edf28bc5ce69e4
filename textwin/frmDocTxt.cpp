#include "textwin/frmDocTxt.h"

#include "app/Form1.h"
#include "platform/AppFolder.h"
#include "platform/Pictures.h"
#include "platform/ProportionalResizer.h"
#include "platform/Questions.h"
#include "platform/SafeWrite.h"
#include "platform/Twips.h"
#include "textwin/BrowserPreview.h"
#include "textwin/TextBoxCommands.h"
#include "textwin/TextToolbar.h"
#include "textwin/TextWindowParts.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>

using namespace TextWindowParts;

namespace {
// Client area in twips, the toolbar's 540 included.
constexpr int kClientWidth = 9495;
constexpr int kClientHeight = 5475;
constexpr int kToolbarHeight = 540;
} // namespace

frmDocTxt::frmDocTxt(QWidget *owner) : QMainWindow(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmDocTxt"));
    setWindowTitle(QStringLiteral("Document Text "));
    setWindowIcon(Pictures::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    QFont designFont = font();
    designFont.setPointSizeF(8);
    setFont(designFont);

    buildMenus();
    Toolbar1 = TextToolbar::add(this,
                                {{QStringLiteral("New"), QStringLiteral("Create New")},
                                 {QStringLiteral("Open"), QStringLiteral("Open ")},
                                 {QStringLiteral("Save"), QStringLiteral("Save as")},
                                 {QStringLiteral("Cut"), QStringLiteral("Cut")},
                                 {QStringLiteral("Paste"), QStringLiteral("Paste")},
                                 {QStringLiteral("Copy"), QStringLiteral("Copy")},
                                 {QStringLiteral("View"), QStringLiteral("View in Browser")}},
                                [this](const QString &key) { toolbarClick(key); });
    buildClient();
    resize(Twips::px(kClientWidth),
           Twips::px(kClientHeight - kToolbarHeight) + Toolbar1->height() + menuBar()->sizeHint().height());
    centreOver(this, owner);
}

void frmDocTxt::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuNew = menuItem(mnuFile, "mnuNew", QStringLiteral("New"));
    mnuOpen = menuItem(mnuFile, "mnuOpen", QStringLiteral("Open"));
    mnuSave = menuItem(mnuFile, "mnuSave", QStringLiteral("Save"));
    mnuSaveAs = menuItem(mnuFile, "mnuSaveAs", QStringLiteral("Save as"));
    mnuExit = menuItem(mnuFile, "mnuExit", QStringLiteral("&Exit"));
    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuCopy = menuItem(mnuEdit, "mnuCopy", QStringLiteral("&Copy"));
    mnuCut = menuItem(mnuEdit, "mnuCut", QStringLiteral("Cu&t"));
    mnuPaste = menuItem(mnuEdit, "mnuPaste", QStringLiteral("&Paste"));
}

void frmDocTxt::buildClient()
{
    QWidget *area = client(this, kClientWidth, kClientHeight - kToolbarHeight);
    // Positions below are the design's, measured from the top of the toolbar.
    const int top = -kToolbarHeight;
    txtUserArea = new QTextEdit(area);
    place(txtUserArea, "txtUserArea", 0, top + 600, 9495, 4095);
    txtUserArea->setAcceptRichText(false);
    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code.setPointSizeF(9);
    txtUserArea->setFont(code);
    cmdDefBrow = new QPushButton(QStringLiteral("View in &Browser"), area);
    place(cmdDefBrow, "cmdDefBrow", 3120, top + 4800, 1575, 375);
    cmdClose = new QPushButton(QStringLiteral("&Ok"), area);
    place(cmdClose, "cmdClose", 5880, top + 4800, 975, 375);
    Resize1 = new ProportionalResizer(area, true);
    Resize1->setObjectName(QStringLiteral("Resize1"));
    setCentralWidget(area);

    commands = new TextBoxCommands(this, txtUserArea);
    connect(mnuNew, &QAction::triggered, commands, &TextBoxCommands::newText);
    connect(mnuOpen, &QAction::triggered, commands, &TextBoxCommands::open);
    connect(mnuSave, &QAction::triggered, commands, &TextBoxCommands::save);
    connect(mnuSaveAs, &QAction::triggered, commands, &TextBoxCommands::save);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    // From the menu a clipboard that cannot be used leaves the box as it was.
    connect(mnuCopy, &QAction::triggered, commands, [this] { commands->copy(); });
    connect(mnuCut, &QAction::triggered, commands, [this] { commands->cut(); });
    connect(mnuPaste, &QAction::triggered, commands, [this] { commands->paste(); });
    connect(cmdDefBrow, &QPushButton::clicked, this, [this] { viewInBrowser(false); });
    // The edited text goes nowhere: the window is an editor on the side.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmDocTxt::toolbarClick(const QString &key)
{
    bool done = true;
    if (key == QLatin1String("Cut"))
        done = commands->cut();
    else if (key == QLatin1String("Paste"))
        done = commands->paste();
    else if (key == QLatin1String("Copy"))
        done = commands->copy();
    else if (key == QLatin1String("View"))
        viewInBrowser(true);
    else if (key == QLatin1String("New"))
        commands->newText();
    else if (key == QLatin1String("Open"))
        commands->open();
    else if (key == QLatin1String("Save"))
        commands->save();
    if (!done)
        Questions::tell(this, kToolbarFailure);
}

void frmDocTxt::viewInBrowser(bool fromToolbar)
{
    FileResult failure;
    if (BrowserPreview::writeAndOpen(this, BrowserPreview::kTextWindowPage, boxPlainText(txtUserArea), &failure))
        return;
    Questions::tell(this, fromToolbar ? kToolbarFailure
                                      : BrowserPreview::writeFailureMessage(
                                            AppFolder::file(BrowserPreview::kTextWindowPage), failure));
}

frmDocTxt *frmDocTxt::showFor(Form1 &form)
{
    frmDocTxt *window = nullptr;
    for (frmDocTxt *candidate : form.findChildren<frmDocTxt *>(QString(), Qt::FindDirectChildrenOnly))
        if (!candidate->isClosed())
            window = candidate;
    if (!window)
        window = new frmDocTxt(&form);
    setBoxPlainText(window->txtUserArea, boxPlainText(form.Text1));
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    window->txtUserArea->setFocus();
    return window;
}

void frmDocTxt::closeEvent(QCloseEvent *event)
{
    m_closed = true;
    event->accept();
}

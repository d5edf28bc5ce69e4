#include "textwin/frmLogView.h"

#include "app/Form1.h"
#include "engine/DocumentLimits.h"
#include "engine/RunLog.h"
#include "platform/Pictures.h"
#include "platform/ProportionalResizer.h"
#include "platform/Questions.h"
#include "platform/SafeWrite.h"
#include "platform/Twips.h"
#include "textwin/BoxText.h"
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
constexpr int kClientWidth = 6480;
constexpr int kClientHeight = 5415;
constexpr int kToolbarHeight = 540;
} // namespace

frmLogView::frmLogView(QWidget *owner) : QMainWindow(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmLogView"));
    setWindowTitle(QStringLiteral("View Logging File..."));
    setWindowIcon(Pictures::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    QFont designFont = font();
    designFont.setPointSizeF(8);
    setFont(designFont);

    buildMenus();
    Toolbar1 = TextToolbar::add(this,
                                {{QStringLiteral("New"), QStringLiteral("Clear Logfile")},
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

void frmLogView::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuClearDelete = menuItem(mnuFile, "mnuClearDelete", QStringLiteral("Clear/Delete"));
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

void frmLogView::buildClient()
{
    QWidget *area = client(this, kClientWidth, kClientHeight - kToolbarHeight);
    // Positions below are the design's, measured from the top of the toolbar.
    const int top = -kToolbarHeight;
    txtUserArea = new QTextEdit(area);
    place(txtUserArea, "txtUserArea", 120, top + 720, 6255, 3855);
    txtUserArea->setAcceptRichText(false);
    txtUserArea->setLineWrapMode(QTextEdit::NoWrap);
    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    code.setPointSizeF(9);
    txtUserArea->setFont(code);
    // Tabs separate the log's labels from their values.
    txtUserArea->setTabStopDistance(QFontMetricsF(code).horizontalAdvance(QLatin1Char(' ')) * 8);
    cmdSaveClip = new QPushButton(QStringLiteral("Save"), area);
    place(cmdSaveClip, "cmdSaveClip", 2640, top + 4680, 855, 375);
    cmdClose = new QPushButton(QStringLiteral("Close"), area);
    place(cmdClose, "cmdClose", 5280, top + 4680, 975, 375);
    Resize1 = new ProportionalResizer(area, true);
    Resize1->setObjectName(QStringLiteral("Resize1"));
    setCentralWidget(area);

    commands = new TextBoxCommands(this, txtUserArea);
    connect(mnuClearDelete, &QAction::triggered, this, &frmLogView::clearAndDelete);
    connect(mnuOpen, &QAction::triggered, commands, &TextBoxCommands::open);
    connect(mnuSave, &QAction::triggered, commands, &TextBoxCommands::save);
    connect(mnuSaveAs, &QAction::triggered, commands, &TextBoxCommands::save);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    // From the menu a clipboard that cannot be used leaves the box as it was.
    connect(mnuCopy, &QAction::triggered, commands, [this] { commands->copy(); });
    connect(mnuCut, &QAction::triggered, commands, [this] { commands->cut(); });
    connect(mnuPaste, &QAction::triggered, commands, [this] { commands->paste(); });
    connect(cmdSaveClip, &QPushButton::clicked, commands, &TextBoxCommands::save);
    // Close only hides: the next "&View logfile" shows the same window again.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::hide);
}

void frmLogView::clearAndDelete()
{
    setBoxPlainText(txtUserArea, QString());
    if (RunLog::clear())
        Questions::tell(this, QStringLiteral("Logfile has been deleted!"));
    else
        Questions::tell(this, QStringLiteral("Logfile does not exist so can not be deleted!"));
}

void frmLogView::toolbarClick(const QString &key)
{
    bool done = true;
    if (key == QLatin1String("New")) {
        clearAndDelete();
    } else if (key == QLatin1String("Open")) {
        commands->open();
    } else if (key == QLatin1String("Save")) {
        commands->save();
    } else if (key == QLatin1String("Cut")) {
        done = commands->cut();
    } else if (key == QLatin1String("Paste")) {
        done = commands->paste();
    } else if (key == QLatin1String("Copy")) {
        done = commands->copy();
    } else if (key == QLatin1String("View")) {
        // The log as the browser shows it, through the text windows' page.
        done = BrowserPreview::writeAndOpen(this, BrowserPreview::kTextWindowPage,
                                            boxPlainText(txtUserArea), nullptr);
    }
    if (!done)
        Questions::tell(this, kToolbarFailure);
}

frmLogView *frmLogView::showFor(Form1 &form)
{
    const ReadResult log = readWholeFile(RunLog::path(), kMaxDocumentBytes);
    if (!log.ok()) {
        Questions::tell(&form, QStringLiteral("Logfile does not exist. Using Valdrix with the logging "
                                              "option enabled will automatically create one for you!"));
        return nullptr;
    }
    frmLogView *window = nullptr;
    for (frmLogView *candidate : form.findChildren<frmLogView *>(QString(), Qt::FindDirectChildrenOnly))
        if (!candidate->isClosed())
            window = candidate;
    if (!window)
        window = new frmLogView(&form);
    setBoxPlainText(window->txtUserArea, BoxText::fromFileBytes(log.bytes));
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmLogView::closeEvent(QCloseEvent *event)
{
    m_closed = true;
    event->accept();
}

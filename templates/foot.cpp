/*
 * Lets the user edit a Find and a Replace text in two boxes and passes them on. Texts enter
 * through TemplateFormat and showTexts, and leave either to a file or through the used signal. The
 * boxes themselves are the only store, so nothing tracks unsaved changes. The constructor builds
 * the controls first and loads the default template last, because loading writes into the boxes.
 */
#include "templates/foot.h"

#include "platform/CaptionLook.h"
#include "platform/DesignControls.h"
#include "platform/EditBoxText.h"
#include "platform/Help.h"
#include "platform/Pictures.h"
#include "platform/ProportionalResizer.h"
#include "platform/Questions.h"
#include "platform/Twips.h"
#include "templates/TemplateFormat.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {
// Client area of the design, in twips.
constexpr int kClientWidth = 6600;
constexpr int kClientHeight = 5160;
constexpr int kHelpTopic = 8;

// The open and the save dialog both start from this request, so a change here shows in both. A
// free function has no tr of its own; foot::tr keeps the strings in that class's translation
// context.
Questions::FileDialogRequest templateDialog()
{
    Questions::FileDialogRequest request;
    request.title = foot::tr("Save Header, Footer.....");
    request.filter = foot::tr("Default(*.tpl)");
    request.initialName = QStringLiteral("*.tpl");
    request.overwritePrompt = true;
    return request;
}
} // namespace

foot::foot(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("foot"));
    setWindowTitle(tr("Find/Replace templates"));
    setWindowIcon(Pictures::templateIcon());
    // Closing also deletes the window, so it must be created with new, and a plain pointer to it
    // is dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("footClient"));
    client->resize(Twips::px(kClientWidth), Twips::px(kClientHeight));
    buildControls(client);
    buildMenus();
    Resize1 = new ProportionalResizer(client, false);
    Resize1->setObjectName(QStringLiteral("Resize1"));
    setCentralWidget(client);
    // The menu bar takes its height from the window, so it is added on top to leave the client its
    // design height. The menus must exist by now for the size hint to count them.
    resize(Twips::px(kClientWidth), Twips::px(kClientHeight) + menuBar()->sizeHint().height());

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { openHelp(kHelpTopic); });

    loadDefaultTemplate();
}

void foot::buildControls(QWidget *client)
{
    // Each box is a child of its frame and placed relative to it, which is why both use 120, 270.
    // The frames end at 120 + 6360 = 6480, as does the Cancel button at 5280 + 1200, leaving 120
    // of the 6600 twips free on the right.
    SSFrame1 = Twips::place(new QGroupBox(tr("Find:"), client), "SSFrame1", 120, 60, 6360, 2160);
    Text1 = Twips::place(new QPlainTextEdit(SSFrame1), "Text1", 120, 270, 6120, 1770);
    SSFrame2 = Twips::place(new QGroupBox(tr("Replace:"), client), "SSFrame2", 120, 2280, 6360, 2160);
    Text2 = Twips::place(new QPlainTextEdit(SSFrame2), "Text2", 120, 270, 6120, 1770);
    // Multi-line boxes with a vertical bar only: long lines wrap at the box's edge.
    for (QPlainTextEdit *box : {Text1, Text2}) {
        // A bar that is always shown keeps the wrap width the same when the text outgrows the box.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Dark blue captions as in the main window; the boxes draw their text in the text
    // colour, which the frame's window-text colour does not change.
    for (QGroupBox *frame : {SSFrame1, SSFrame2})
        CaptionLook::setCaptionColour(frame, QColor(0, 0, 192));
    Command1 = Twips::place(new QPushButton(tr("Use"), client), "Command1", 3960, 4560, 1200, 390);
    Command2 = Twips::place(new QPushButton(tr("Cancel"), client), "Command2", 5280, 4560, 1200, 390);
    // A desktop's larger font would cut the German captions.
    CaptionLook::shrinkToFit(Command1);
    CaptionLook::shrinkToFit(Command2);
    connect(Command1, &QPushButton::clicked, this, &foot::useTexts);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void foot::buildMenus()
{
    QMenuBar *bar = menuBar();
    mnufile = bar->addMenu(tr("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnuOpen = menuItem(mnufile, "mnuOpen", tr("&Open"));
    mnuSave = menuItem(mnufile, "mnuSave", tr("&Save as..."));
    mnufile->addSeparator();
    mnuOk = menuItem(mnufile, "mnuOk", tr("&Use"));
    mnuClose = menuItem(mnufile, "mnuClose", tr("&Close"));
    connect(mnuOpen, &QAction::triggered, this, &foot::openTemplate);
    connect(mnuSave, &QAction::triggered, this, &foot::saveTemplate);
    connect(mnuOk, &QAction::triggered, this, &foot::useTexts);
    connect(mnuClose, &QAction::triggered, this, &QWidget::close);

    mnuEdit = bar->addMenu(tr("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = menuItem(mnuEdit, "mnuUndo", tr("&Undo"));
    mnuCut = menuItem(mnuEdit, "mnuCut", tr("&Cut"));
    mnuCopy = menuItem(mnuEdit, "mnuCopy", tr("C&opy"));
    mnuPaste = menuItem(mnuEdit, "mnuPaste", tr("&Paste"));
    // Each acts on the box that has the focus, with that box's own selection and undo.
    const auto onFocusedBox = [this](void (QPlainTextEdit::*action)()) {
        // The box is looked up when the command fires, not when it is connected. The member
        // pointer is captured by value because the returned lambda outlives this call; with
        // neither box focused the command does nothing.
        return [this, action] {
            if (QPlainTextEdit *box = focusedBox())
                (box->*action)();
        };
    };
    connect(mnuUndo, &QAction::triggered, this, onFocusedBox(&QPlainTextEdit::undo));
    connect(mnuCut, &QAction::triggered, this, onFocusedBox(&QPlainTextEdit::cut));
    connect(mnuCopy, &QAction::triggered, this, onFocusedBox(&QPlainTextEdit::copy));
    connect(mnuPaste, &QAction::triggered, this, onFocusedBox(&QPlainTextEdit::paste));

    // The menu title itself is the command.
    MnuHelp = bar->addAction(tr("&Help"));
    MnuHelp->setObjectName(QStringLiteral("MnuHelp"));
    connect(MnuHelp, &QAction::triggered, this, [] { openHelp(kHelpTopic); });
}

QPlainTextEdit *foot::focusedBox() const
{
    // This asks the window for its own focus widget, not the application, so an open popup menu
    // does not hide which box was in use.
    QWidget *focused = focusWidget();
    if (focused == Text1)
        return Text1;
    if (focused == Text2)
        return Text2;
    return nullptr;
}

void foot::loadDefaultTemplate()
{
    const auto parts = TemplateFormat::readFile(TemplateFormat::defaultTemplatePath());
    if (!parts)
        return; // missing or unreadable: the window opens with empty boxes
    // Here the lines a and b become "a", CR LF, "b", CR LF; openTemplate would leave out the last
    // CR LF.
    showTexts(TemplateFormat::defaultReaderTexts(*parts));
}

void foot::openTemplate()
{
    const QString path = Questions::openFileName(this, templateDialog());
    if (path.isEmpty())
        return;
    const auto parts = TemplateFormat::readFile(path);
    if (!parts)
        return; // no message; the boxes keep what they held
    showTexts(TemplateFormat::openReaderTexts(*parts));
}

// Both boxes are always overwritten: a file without a marker line fills Find and empties Replace.
void foot::showTexts(const TemplateFormat::Texts &texts)
{
    setBoxText(Text1, texts.find);
    setBoxText(Text2, texts.replace);
}

// Trimming happens only in the written bytes, so a box holding " a " keeps its spaces on screen
// but shows "a" once the file is opened again.
void foot::saveTemplate()
{
    const QString path = Questions::saveFileName(this, templateDialog());
    if (path.isEmpty())
        return;
    // No message on failure; the window stays as it is.
    TemplateFormat::writeFile(path, {boxText(Text1), boxText(Text2)});
}

void foot::useTexts()
{
    // The texts are read and sent before close(), which sets off the window's deletion.
    Q_EMIT used(boxText(Text1), boxText(Text2));
    close();
}

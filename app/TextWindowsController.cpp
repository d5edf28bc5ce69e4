/*
 * Connects the main window's buttons and menu items to the text windows, the browser preview, the
 * log viewer and the edit commands. The edit commands and the log viewer do not get the form
 * itself: they work through two small host objects, made and owned by the controller, that hand
 * them the boxes and the log file. The document text and log windows are opened through
 * showSingle, which fills an open window again instead of making a second one.
 */
#include "app/Controllers.h"

#include "app/Form1.h"
#include "session/ProgramState.h"
#include "app/ShowSingle.h"
#include "engine/RunLog.h"
#include "gather/FilePreview.h"
#include "platform/EditBoxText.h"
#include "textwin/BrowserPreview.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/MainEditCommands.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
// The edit menu's view of the main window.
class MainWindowEditHost final : public MainEditHost
{
public:
    MainWindowEditHost(Form1 &form, FilePreview &preview) : m_form(form), m_preview(preview) {}
    QWidget *window() const override { return &m_form; }
    QTextEdit &documentText() override { return m_preview.documentText(); }
    bool isDocumentBox(const QWidget *control) const override { return control == m_form.Text1; }
    QPlainTextEdit *findBox() const override { return m_form.Text2; }
    QPlainTextEdit *replaceBox() const override { return m_form.Text3; }
    // Turns the remembered box number into a widget: 2 gives the Find box, 3 the Replace box, and
    // every other number gives null, so a caller must be ready for no box at all.
    QPlainTextEdit *lastFocusedBox() const override
    {
        const qint64 box = programState().focusedBox;
        return box == 2 ? m_form.Text2 : box == 3 ? m_form.Text3 : nullptr;
    }

private:
    Form1 &m_form;
    FilePreview &m_preview;
};

// The viewer's log: the runs' log file.
class RunLogViewHost final : public LogViewHost
{
public:
    QString logPath() const override { return RunLog::path(); }
    bool deleteLog() override { return RunLog::clear(); }
};

} // namespace

TextWindowsController::TextWindowsController(Form1 &form, FilePreview &preview)
    : QObject(&form), m_form(form), m_preview(preview), m_editHost(std::make_unique<MainWindowEditHost>(form, preview)),
      m_logHost(std::make_unique<RunLogViewHost>())
{
    Form1 *f = &form;
    // The edit lambdas below keep this reference. The host lives as long as the controller, and
    // the controller is their connections' context object, so Qt drops the connections when it is
    // destroyed.
    MainEditHost &edit = *m_editHost;
    // The text and its codec are fetched at the click, not when connecting, so the browser gets
    // what the preview holds at that moment.
    connect(form.Command11, &QPushButton::clicked, f, [f, &preview] {
        const QTextEdit &text = preview.documentText();
        BrowserPreview::viewCodeInBrowser(f, boxPlainText(&text), boxSourceCodec(text.document()));
    });
    connect(form.Image1, &QToolButton::clicked, this, [this] { showDocumentText(); });
    connect(form.Image3, &QToolButton::clicked, f, [f] { enlargeFindBox(f->Text2); });
    connect(form.Image2, &QToolButton::clicked, f, [f] { enlargeReplaceBox(f->Text3); });
    connect(form.mnuCut, &QAction::triggered, this, [&edit] { MainEditCommands::cut(edit); });
    connect(form.mnuCopy, &QAction::triggered, this, [&edit] { MainEditCommands::copy(edit); });
    connect(form.mnuPaste, &QAction::triggered, this, [&edit] { MainEditCommands::paste(edit); });
    connect(form.mnuClearFind, &QAction::triggered, this, [&edit] { MainEditCommands::clearFind(edit); });
    connect(form.mnuClearReplace, &QAction::triggered, this, [&edit] { MainEditCommands::clearReplace(edit); });
    connect(form.mnuViewLog, &QAction::triggered, this, [this] { showLog(); });
    // The log's place differs between a portable and an installed copy: the menu names it.
    form.mnuLogging->setToolTipsVisible(true);
    // The path is asked for again each time the menu opens, just before it shows.
    connect(form.mnuLogging, &QMenu::aboutToShow, f, [f] {
        f->mnuViewLog->setToolTip(Form1::tr("The log is kept in %1").arg(RunLog::path()));
        f->mnuViewLog->setStatusTip(f->mnuViewLog->toolTip());
    });
}

// Defined here, where both host classes are complete: a std::unique_ptr needs the full type to
// delete its object.
TextWindowsController::~TextWindowsController() = default;

// The document text window with the preview's text.
void TextWindowsController::showDocumentText()
{
    const QTextEdit &text = m_preview.documentText();
    frmDocTxt &window = showSingle(
        m_documentText, [this] { return new frmDocTxt(&m_form); },
        [&text](frmDocTxt &opened) { opened.showDocumentText(text); });
    // Comes after showSingle, when the window is filled, shown and activated.
    window.txtUserArea->setFocus();
}

void TextWindowsController::showLog()
{
    // The log is read before any window is touched: without a result no viewer is made, and one
    // already open keeps its contents and place.
    const std::optional<frmLogView::Log> log = frmLogView::readLog(&m_form, m_logHost->logPath());
    if (!log)
        return;
    frmLogView &viewer = showSingle(
        m_logView, [this] { return new frmLogView(&m_form, *m_logHost); },
        [&log](frmLogView &opened) { opened.showLog(*log); });
    // Called outside the fill step, so that the viewer is already on the screen with the log in
    // it.
    viewer.tellIfCut(*log);
}

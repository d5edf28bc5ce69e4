#include "app/SubsystemWiring.h"

#include "app/Form1.h"
#include "app/ShowSingle.h"
#include "engine/RunLog.h"
#include "gather/FilePreview.h"
#include "platform/AppState.h"
#include "platform/EditBoxText.h"
#include "textwin/BrowserPreview.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"
#include "textwin/MainEditCommands.h"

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
    explicit MainWindowEditHost(Form1 &form) : m_form(form) {}
    QWidget *window() const override { return &m_form; }
    QTextEdit &documentText() override { return filePreview(m_form).documentText(); }
    bool isDocumentBox(const QWidget *control) const override { return control == m_form.Text1; }
    QPlainTextEdit *findBox() const override { return m_form.Text2; }
    QPlainTextEdit *replaceBox() const override { return m_form.Text3; }
    QPlainTextEdit *lastFocusedBox() const override
    {
        const qint64 box = appState().focusedBox;
        return box == 2 ? m_form.Text2 : box == 3 ? m_form.Text3 : nullptr;
    }

private:
    Form1 &m_form;
};

// The viewer's log: the runs' log file.
class RunLogViewHost final : public LogViewHost
{
public:
    QString logPath() const override { return RunLog::path(); }
    bool deleteLog() override { return RunLog::clear(); }
};

// The text windows' commands of one main window; lives as long as the window.
class TextWindowCommands : public QObject
{
public:
    explicit TextWindowCommands(Form1 &form) : QObject(&form), m_form(form), m_editHost(form) {}
    MainEditHost &editHost() { return m_editHost; }

    // The document text window with the preview's text.
    void showDocumentText()
    {
        const QTextEdit &text = filePreview(m_form).documentText();
        frmDocTxt &window = showSingle(
            m_documentText, [this] { return new frmDocTxt(&m_form); },
            [&text](frmDocTxt &opened) { opened.showDocumentText(text); });
        window.txtUserArea->setFocus();
    }

    // "&View logfile": the log in the viewer (the hidden or open one is reused), or
    // the message that there is none.
    void showLog()
    {
        const std::optional<frmLogView::Log> log = frmLogView::readLog(&m_form, m_logHost.logPath());
        if (!log)
            return;
        frmLogView &viewer = showSingle(
            m_logView, [this] { return new frmLogView(&m_form, m_logHost); },
            [&log](frmLogView &opened) { opened.showLog(*log); });
        viewer.tellIfCut(*log);
    }

private:
    Form1 &m_form;
    MainWindowEditHost m_editHost;
    RunLogViewHost m_logHost;
    QPointer<frmDocTxt> m_documentText;
    QPointer<frmLogView> m_logView;
};
} // namespace

void wireTextWindows(Form1 &form)
{
    Form1 *f = &form;
    auto *commands = new TextWindowCommands(form);
    MainEditHost &edit = commands->editHost();
    QObject::connect(form.Command11, &QPushButton::clicked, f, [f] {
        const QTextEdit &text = filePreview(*f).documentText();
        BrowserPreview::viewCodeInBrowser(f, boxPlainText(&text), boxSourceCodec(text.document()));
    });
    QObject::connect(form.Image1, &QToolButton::clicked, commands, [commands] { commands->showDocumentText(); });
    QObject::connect(form.Image3, &QToolButton::clicked, f, [f] { enlargeFindBox(f->Text2); });
    QObject::connect(form.Image2, &QToolButton::clicked, f, [f] { enlargeReplaceBox(f->Text3); });
    QObject::connect(form.mnuCut, &QAction::triggered, commands, [&edit] { MainEditCommands::cut(edit); });
    QObject::connect(form.mnuCopy, &QAction::triggered, commands, [&edit] { MainEditCommands::copy(edit); });
    QObject::connect(form.mnuPaste, &QAction::triggered, commands, [&edit] { MainEditCommands::paste(edit); });
    QObject::connect(form.mnuClearFind, &QAction::triggered, commands, [&edit] { MainEditCommands::clearFind(edit); });
    QObject::connect(form.mnuClearReplace, &QAction::triggered, commands, [&edit] { MainEditCommands::clearReplace(edit); });
    QObject::connect(form.mnuViewLog, &QAction::triggered, commands, [commands] { commands->showLog(); });
    // The log's place differs between a portable and an installed copy: the menu names it.
    form.mnuLogging->setToolTipsVisible(true);
    QObject::connect(form.mnuLogging, &QMenu::aboutToShow, f, [f] {
        f->mnuViewLog->setToolTip(Form1::tr("The log is kept in %1").arg(RunLog::path()));
        f->mnuViewLog->setStatusTip(f->mnuViewLog->toolTip());
    });
}

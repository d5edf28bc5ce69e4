#include "gather/FolderScan.h"

#include "app/AppState.h"
#include "app/CenterWindow.h"
#include "app/Form1.h"
#include "gather/BrowserLists.h"
#include "gather/ContentTest.h"
#include "gather/FolderWalk.h"
#include "gather/Form4.h"
#include "gather/fileadd.h"
#include "platform/Questions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace {

template <typename W>
W *existingChild(Form1 &form, const QString &name)
{
    return form.findChild<W *>(name, Qt::FindDirectChildrenOnly);
}

// The walk over the main window's own browser and replace list.
class BrowserWalk final : public FolderWalkHost
{
public:
    explicit BrowserWalk(Form1 &form) : m_form(form) {}

    QString openFolder() const override { return m_form.Dir1->path(); }
    void moveFolderList(const QString &folder) override
    {
        m_form.Dir1->setPath(folder);
        if (m_form.File1->folder() != m_form.Dir1->path())
            m_form.File1->setFolder(m_form.Dir1->path());
    }
    int subfolderCount() const override { return m_form.Dir1->subfolderCount(); }
    QString subfolderPath(int index) const override { return m_form.Dir1->subfolderPath(index); }
    int fileCount() const override { return m_form.File1->count(); }
    QString fileName(int index) const override { return m_form.File1->fileName(index); }

    int entryCount() const override { return m_form.List1->count(); }
    void appendEntry(const QString &entry) override { m_form.List1->addItem(entry); }
    void folderDone() override
    {
        m_form.ShowListCount();
        // Only what changed is drawn; the rest of the window is as it was.
        m_form.Label4[1]->repaint();
        m_form.Dir1->viewport()->repaint();
        m_form.File1->viewport()->repaint();
    }
    void tellListFull() override
    {
        Questions::tell(&m_form, QStringLiteral("You've filled the list box. Abandoning search..."));
    }
    bool letEventsThrough() override
    {
        QCoreApplication::processEvents();
        return !m_form.isClosing();
    }
    bool passesContentTest(const QString &path) override
    {
        return fileContainsText(path, textSearchDialog(m_form).filterText(),
                                appState().compareMode);
    }

private:
    Form1 &m_form;
};

void showScanWindow(Form1 &form)
{
    scanWindow(form).show();
}

} // namespace

Form4 &scanWindow(Form1 &form)
{
    if (Form4 *existing = existingChild<Form4>(form, QStringLiteral("Form4")))
        return *existing;
    auto *window = new Form4(&form);
    CenterWindow(window);
    return *window;
}

fileadd &textSearchDialog(Form1 &form)
{
    if (fileadd *existing = existingChild<fileadd>(form, QStringLiteral("fileadd")))
        return *existing;
    auto *dialog = new fileadd(&form);
    CenterWindow(dialog);
    return *dialog;
}

void AddAllFiles(Form1 &form)
{
    AppState &state = appState();
    state.stopScan = 0;
    showScanWindow(form);
    form.Timer2->start();
    state.scanBusy = 1;
    if (form.List1->count() > 0
        && Questions::ask(&form, QStringLiteral("Would you like to Add to your current list?"),
                          Questions::Buttons::YesNo) == Questions::Answer::No)
        form.List1->clear();

    form.setLongCommandBusy(true);
    form.File1->setPattern(form.Text4->text());
    const QString start = form.Dir1->path();
    form.File1->setFolder(start);
    BrowserWalk walk(form);
    ScanFolder(walk, start, QString());

    const bool closing = form.isClosing();
    if (!closing) {
        form.setLongCommandBusy(false);
        form.File1->setFolder(form.Dir1->path());
    }
    state.scanBusy = 0;
    if (!closing) {
        form.ShowListCount();
        scanWindow(form).close();
        form.Timer2->stop();
    }
    state.stopScan = 0;
    state.textFilterOn = 0;
    state.scanActive = true;
}

void AddAllWithText(Form1 &form)
{
    AppState &state = appState();
    state.stopScan = 0;
    fileadd &dialog = textSearchDialog(form);
    dialog.setFolderNote(form.Dir1->path());
    Questions::exec(&dialog);
    if (qint64(state.textFilterCancelled) == 1)
        return;
    showScanWindow(form);
    AddAllFiles(form);
}

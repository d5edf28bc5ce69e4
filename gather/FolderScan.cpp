#include "gather/FolderScan.h"

#include "app/Form1.h"
#include "app/SearchOptions.h"
#include "gather/BrowserLists.h"
#include "gather/ContentTestPool.h"
#include "gather/fileadd.h"
#include "gather/FolderWalk.h"
#include "gather/Form4.h"
#include "gather/ReplaceEntry.h"
#include "platform/AppState.h"
#include "platform/CenterWindow.h"
#include "platform/Questions.h"
#include "platform/SafeWrite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

template <typename W>
W *existingChild(Form1 &form, const QString &name)
{
    return form.findChild<W *>(name, Qt::FindDirectChildrenOnly);
}

// The walk moves the browser from folder to folder far faster than a screen can show,
// and drawing the lists costs many times the walk's own work. So the controls it
// changes are drawn together, at once, when at least kIntervalMs have passed since they
// were last drawn: the user sees the browser move and the count grow, and the walk
// does not wait for pictures nobody could see. The rest of the window is not touched.
class WalkDrawing
{
public:
    explicit WalkDrawing(Form1 &form)
        : m_form(form), m_controls{form.Dir1, form.File1, form.List1, form.Label4[1]}
    {
        setDrawn(false);
        m_lastDrawn.start();
    }
    ~WalkDrawing()
    {
        if (!m_form.isClosing())
            setDrawn(true);
    }
    bool isDue() const { return m_lastDrawn.elapsed() >= kIntervalMs; }
    void draw()
    {
        setDrawn(true);
        for (QWidget *control : m_controls)
            control->repaint();
        setDrawn(false);
        m_lastDrawn.start();
    }
    // While a message is up, the controls behind it are drawn as usual.
    void setDrawn(bool drawn)
    {
        for (QWidget *control : m_controls)
            control->setUpdatesEnabled(drawn);
    }

private:
    static constexpr qint64 kIntervalMs = 40;
    Form1 &m_form;
    const std::array<QWidget *, 4> m_controls;
    QElapsedTimer m_lastDrawn;
};

// The walk over the main window's own browser and replace list.
class BrowserWalk final : public FolderWalkHost
{
public:
    explicit BrowserWalk(Form1 &form) : m_form(form), m_drawing(form) {}

    // A move of the folder list takes effect when the lists are next looked at, by
    // the walk or by anybody else (events, the end of the walk). A move back to a
    // folder followed at once by the move into its next subfolder then costs no
    // reading of the folder in between, which nobody could have seen.
    void moveFolderList(const QString &folder) override { m_wantedFolder = folder; }
    void showWantedFolder() const
    {
        if (m_wantedFolder.isEmpty())
            return;
        m_form.Dir1->setPath(m_wantedFolder);
        if (m_form.File1->folder() != m_form.Dir1->path())
            m_form.File1->setFolder(m_form.Dir1->path());
        m_wantedFolder.clear();
    }
    QString openFolder() const override { return showWantedFolder(), m_form.Dir1->path(); }
    int subfolderCount() const override { return showWantedFolder(), m_form.Dir1->subfolderCount(); }
    QString subfolderPath(int index) const override
    {
        return showWantedFolder(), m_form.Dir1->subfolderPath(index);
    }
    QStringList fileNames() const override { return showWantedFolder(), m_form.File1->fileNames(); }

    // Entries reach the replace list in batches, each time its count is drawn: every
    // insertion makes the list lay out all its rows again at the next pass of events,
    // and the walk lets events through after every file. What the user sees is the
    // same, since the list is drawn only then.
    int entryCount() const override { return m_form.List1->count() + int(m_pending.size()); }
    void appendEntry(const QString &entry) override { m_pending.append(entry); }
    void flushEntries()
    {
        if (!m_pending.isEmpty())
            m_form.List1->addItems(m_pending);
        m_pending.clear();
    }
    void folderDone() override
    {
        if (!m_drawing.isDue())
            return;
        showWantedFolder();
        flushEntries();
        m_form.ShowListCount();
        m_drawing.draw();
    }
    void tellListFull() override
    {
        showWantedFolder();
        flushEntries();
        m_form.ShowListCount();
        m_drawing.setDrawn(true);
        Questions::tell(&m_form, QStringLiteral("You've filled the list box. Abandoning search..."));
        if (!m_form.isClosing())
            m_drawing.setDrawn(false);
    }
    bool letEventsThrough() override
    {
        showWantedFolder();
        QCoreApplication::processEvents();
        return !m_form.isClosing();
    }
    WalkFilter *walkFilter() override { return m_filter ? &*m_filter : nullptr; }
    void leaveOut(const WalkOptions &options, const QString &start)
    {
        if (options.leavesOutAnything())
            m_filter.emplace(options, start);
    }
    // The tests of the open folder's files start together at its first file, on
    // worker threads; the walk then takes the answers in its own order.
    bool passesContentTest(const QString &path) override
    {
        if (!m_tests) {
            const int compareMode = appState().compareMode == Qt::CaseInsensitive ? 1 : 0;
            m_tests = std::make_unique<ContentTestPool>(textSearchDialog(m_form).filterText(), compareMode);
        }
        if (!m_tests->isStarted(path)) {
            const QString folder = m_form.Dir1->path();
            QStringList paths;
            for (const QString &name : m_form.File1->fileNames())
                if (!isSafeWriteTemporary(name))
                    paths << replaceEntryFor(folder, name);
            m_tests->start(paths);
        }
        return m_tests->passes(path);
    }

private:
    Form1 &m_form;
    mutable QString m_wantedFolder;
    QStringList m_pending;
    WalkDrawing m_drawing;
    std::optional<WalkFilter> m_filter;
    std::unique_ptr<ContentTestPool> m_tests;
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
    return *new Form4(&form); // it centres itself whenever it is shown
}

fileadd &textSearchDialog(Form1 &form)
{
    if (fileadd *existing = existingChild<fileadd>(form, QStringLiteral("fileadd")))
        return *existing;
    auto *dialog = new fileadd(&form);
    CenterWindow(dialog);
    return *dialog;
}

namespace {
// The walk from the folder list's folder; false when the program ended meanwhile, and
// then no widget is touched again.
bool walkFromOpenFolder(Form1 &form)
{
    form.setLongCommandBusy(true);
    // Nor may a run or an undo start over a list that is still growing, nor the user
    // move the browser or change the mask under the walk: it would take other files.
    const std::array<QWidget *, 5> heldControls{form.Command1, form.cmdUndo, form.Dir1, form.Drive1,
                                                form.Text4};
    std::array<bool, 5> wasEnabled{};
    for (size_t i = 0; i < heldControls.size(); ++i) {
        wasEnabled[i] = heldControls[i]->isEnabled();
        heldControls[i]->setEnabled(false);
    }
    form.File1->setPattern(form.Text4->text());
    const QString start = form.Dir1->path();
    form.File1->setFolder(start);
    BrowserWalk walk(form);
    walk.leaveOut(form.searchOptions->walkOptions(), start);
    ScanFolder(walk, start, QString());
    if (form.isClosing())
        return false;
    walk.showWantedFolder();
    walk.flushEntries();
    form.setLongCommandBusy(false);
    for (size_t i = 0; i < heldControls.size(); ++i)
        heldControls[i]->setEnabled(wasEnabled[i]);
    form.File1->setFolder(form.Dir1->path());
    return true;
}
} // namespace

namespace {
void addAll(Form1 &form, bool askToKeepList)
{
    AppState &state = appState();
    state.stopScan = false;
    showScanWindow(form);
    form.Timer2->start();
    state.scanBusy = true;
    if (askToKeepList && form.List1->count() > 0
        && Questions::ask(&form, QStringLiteral("Would you like to Add to your current list?"),
                          Questions::Buttons::YesNo) == Questions::Answer::No
        && !form.isClosing())
        form.List1->clear();

    const bool walked = !form.isClosing() && walkFromOpenFolder(form);
    state.scanBusy = false;
    if (walked) {
        form.ShowListCount();
        scanWindow(form).close();
        form.Timer2->stop();
    }
    state.stopScan = false;
    state.textFilterOn = false;
    state.scanActive = true;
}
} // namespace

void AddAllFiles(Form1 &form)
{
    addAll(form, true);
}

void AddFolderFiles(Form1 &form, const QString &folder)
{
    form.Dir1->setPath(folder);
    addAll(form, false);
}

void AddAllWithText(Form1 &form)
{
    AppState &state = appState();
    state.stopScan = false;
    fileadd &dialog = textSearchDialog(form);
    dialog.setFolderNote(form.Dir1->path());
    Questions::exec(&dialog);
    if (state.textFilterCancelled)
        return;
    showScanWindow(form);
    AddAllFiles(form);
}

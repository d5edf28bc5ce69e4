#include "gather/FolderScan.h"

#include "gather/BrowserLists.h"
#include "gather/ContentTestPool.h"
#include "gather/FolderWalk.h"
#include "gather/Form4.h"
#include "gather/ScanHost.h"
#include "gather/ScanState.h"
#include "gather/WalkFilter.h"
#include "gather/fileadd.h"
#include "platform/CenterWindow.h"
#include "platform/EventThrottle.h"
#include "platform/Questions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegion>
#include <QTimer>

#include <memory>

namespace {

// The walk moves the browser from folder to folder far faster than a screen can show,
// and drawing the lists costs many times the walk's own work. So the controls it
// changes are drawn together, at once, when at least kIntervalMs have passed since they
// were last drawn: the user sees the browser move and the count grow, and the walk
// does not wait for pictures nobody could see. The browser lists follow the walk's
// folder at once (path, subfolders, names, the folder list's signal), but refill their
// rows only for such a picture. The rest of the window is not touched.
class WalkDrawing
{
public:
    explicit WalkDrawing(const ScanHost &host)
        : m_host(host), m_ui(host.controls()),
          m_controls{m_ui.Dir1, m_ui.File1, m_ui.List1, m_ui.listCount}
    {
        m_ui.Dir1->holdRows(true);
        m_ui.File1->holdRows(true);
        setDrawn(false);
        m_lastDrawn.start();
    }
    ~WalkDrawing()
    {
        if (m_host.isClosing())
            return;
        m_ui.Dir1->holdRows(false);
        m_ui.File1->holdRows(false);
        setDrawn(true);
    }
    bool isDue() const { return m_lastDrawn.elapsed() >= kIntervalMs; }
    // One picture of the window for all the controls: painted and flushed once, not
    // once for each.
    void draw()
    {
        setDrawn(true);
        QRegion region;
        for (QWidget *control : m_controls)
            region += QRect(control->mapTo(m_ui.window, QPoint(0, 0)), control->size());
        m_ui.window->repaint(region);
        setDrawn(false);
        m_lastDrawn.start();
    }
    // While a message is up, the controls behind it are drawn as usual.
    void setDrawn(bool drawn)
    {
        if (drawn) {
            m_ui.Dir1->showRows();
            m_ui.File1->showRows();
        }
        for (QWidget *control : m_controls)
            control->setUpdatesEnabled(drawn);
    }

private:
    static constexpr qint64 kIntervalMs = 40;
    const ScanHost &m_host;
    const ScanControls &m_ui;
    const std::array<QWidget *, 4> m_controls;
    QElapsedTimer m_lastDrawn;
};

// The walk over the main window's own browser and replace list.
class BrowserWalk final : public FolderWalkHost
{
public:
    BrowserWalk(ScanHost &host, fileadd &textSearch)
        : m_host(host), m_ui(host.controls()), m_textSearch(textSearch), m_drawing(host)
    {
    }

    // A move of the folder list takes effect when the lists are next looked at, by
    // the walk or by anybody else (events, the end of the walk). A move back to a
    // folder followed at once by the move into its next subfolder then costs no
    // reading of the folder in between, which nobody could have seen.
    void moveFolderList(const QString &folder) override { m_wantedFolder = folder; }
    void showWantedFolder() const
    {
        if (m_wantedFolder.isEmpty())
            return;
        m_ui.Dir1->setPath(m_wantedFolder);
        if (m_ui.File1->folder() != m_ui.Dir1->path())
            m_ui.File1->setFolder(m_ui.Dir1->path());
        m_wantedFolder.clear();
    }
    QString openFolder() const override { return showWantedFolder(), m_ui.Dir1->path(); }
    int subfolderCount() const override { return showWantedFolder(), m_ui.Dir1->subfolderCount(); }
    QString subfolderPath(int index) const override
    {
        return showWantedFolder(), m_ui.Dir1->subfolderPath(index);
    }
    QStringList fileNames() const override { return showWantedFolder(), m_ui.File1->fileNames(); }

    // Entries reach the replace list in batches, each time its count is drawn: every
    // insertion makes the list lay out all its rows again at the next pass of events,
    // and the walk lets events through every millisecond. What the user sees is the
    // same, since the list is drawn only then.
    int entryCount() const override { return m_ui.List1->count() + int(m_pending.size()); }
    void appendEntry(const QString &entry) override { m_pending.append(entry); }
    void flushEntries()
    {
        if (!m_pending.isEmpty())
            m_ui.List1->addItems(m_pending);
        m_pending.clear();
    }
    void folderDone() override
    {
        if (!m_drawing.isDue())
            return;
        showWantedFolder();
        flushEntries();
        m_host.showListCount();
        m_drawing.draw();
    }
    void tellListFull() override
    {
        showWantedFolder();
        flushEntries();
        m_host.showListCount();
        m_drawing.setDrawn(true);
        Questions::tell(m_ui.window,
                        QCoreApplication::translate("FolderScan", "You've filled the list box. Abandoning search..."));
        if (!m_host.isClosing())
            m_drawing.setDrawn(false);
    }
    ScanState &state() override { return m_host.state(); }
    // The walk names a point after every file; events run at those points as often as
    // a run lets them, so a Stop is seen within a millisecond of walking and then ends
    // the walk before the next file.
    bool letEventsThrough() override
    {
        if (m_events.isDue()) {
            showWantedFolder();
            m_events.letThrough();
        }
        return !m_host.isClosing();
    }
    WalkFilter *walkFilter() override { return m_filter ? &*m_filter : nullptr; }
    void leaveOut(const WalkOptions &options, const QString &start)
    {
        // The content tests run on worker threads, started by a walk of the pool's own
        // that runs ahead of this one in the same order from the start; this walk takes
        // the answers in its order, each as soon as its own test is done. They judge
        // binary files themselves, from the bytes they read, so this walk need not read
        // every file's start once more.
        // Without a filter text, binary files are judged the same way, so that no file's
        // start is read on this thread.
        WalkOptions ownOptions = options;
        if (m_host.state().textFilterOn) {
            tests(ContentTest(m_textSearch.filterText(), m_host.compareMode(), options.skipBinary))
                .lookAhead(start, m_ui.File1->pattern(), options);
            ownOptions.skipBinary = false;
        } else if (options.skipBinary) {
            tests(ContentTest::textFilesOnly()).lookAhead(start, m_ui.File1->pattern(), options);
            m_testsBinaryFiles = true;
            ownOptions.skipBinary = false;
        }
        // The walk ahead of the tests reads the folders ahead as well. Without it, this
        // walk reads each folder itself: a reader of their own on another thread, in the
        // walk's order, made Add ALL slower, not faster (measured on 1,000 folders of 20
        // files on a busy machine: 0.035 s against 0.030 s alone, the listings made on one
        // thread and freed on the other, the threads waiting for each other's memory).
        if (ownOptions.leavesOutAnything())
            m_filter.emplace(ownOptions, start);
    }
    bool testsContent() override { return m_testsBinaryFiles || m_host.state().textFilterOn; }
    bool passesContentTest(const QString &path) override
    {
        if (!m_tests)
            return tests(ContentTest(m_textSearch.filterText(), m_host.compareMode())).passes(path);
        return m_tests->passes(path);
    }

private:
    // The scan's one pool, made with the test of its first use.
    ContentTestPool &tests(const ContentTest &test)
    {
        if (!m_tests)
            m_tests = std::make_unique<ContentTestPool>(test);
        return *m_tests;
    }

    ScanHost &m_host;
    const ScanControls &m_ui;
    fileadd &m_textSearch;
    mutable QString m_wantedFolder;
    QStringList m_pending;
    WalkDrawing m_drawing;
    EventThrottle m_events;
    std::optional<WalkFilter> m_filter;
    std::unique_ptr<ContentTestPool> m_tests;
    bool m_testsBinaryFiles = false;
};

} // namespace

FolderScans::FolderScans(ScanHost &host, QObject *parent) : QObject(parent), m_host(host) {}

Form4 &FolderScans::scanWindow()
{
    if (!m_scanWindow)
        m_scanWindow = new Form4(m_host.controls().window, m_host.state()); // it centres itself whenever it is shown
    return *m_scanWindow;
}

fileadd &FolderScans::textSearchDialog()
{
    if (!m_textSearch) {
        m_textSearch = new fileadd(m_host.controls().window, m_host.state(), m_host.compareMode());
        CenterWindow(m_textSearch);
    }
    return *m_textSearch;
}

// The walk from the folder list's folder; false when the program ended meanwhile, and
// then no widget is touched again.
bool FolderScans::walkFromOpenFolder()
{
    const ScanControls &form = m_host.controls();
    m_host.setLongCommandBusy(true);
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
    BrowserWalk walk(m_host, textSearchDialog());
    walk.leaveOut(m_host.walkOptions(), start);
    ScanFolder(walk, start, QString());
    if (m_host.isClosing())
        return false;
    walk.showWantedFolder();
    walk.flushEntries();
    m_host.setLongCommandBusy(false);
    for (size_t i = 0; i < heldControls.size(); ++i)
        heldControls[i]->setEnabled(wasEnabled[i]);
    form.File1->setFolder(form.Dir1->path());
    return true;
}

void FolderScans::addAll(bool askToKeepList)
{
    const ScanControls &form = m_host.controls();
    ScanState &state = m_host.state();
    state.stopScan = false;
    scanWindow().show();
    form.Timer2->start();
    state.scanBusy = true;
    if (askToKeepList && form.List1->count() > 0
        && Questions::ask(form.window,
                          QCoreApplication::translate("FolderScan", "Would you like to Add to your current list?"),
                          Questions::Buttons::YesNo)
               == Questions::Answer::No
        && !m_host.isClosing())
        form.List1->clear();

    const bool walked = !m_host.isClosing() && walkFromOpenFolder();
    state.scanBusy = false;
    if (walked) {
        m_host.showListCount();
        scanWindow().close();
        form.Timer2->stop();
    }
    state.stopScan = false;
    state.textFilterOn = false;
    state.scanActive = true;
}

void FolderScans::addAllFiles()
{
    addAll(true);
}

void FolderScans::addFolderFiles(const QString &folder)
{
    m_host.controls().Dir1->setPath(folder);
    addAll(false);
}

void FolderScans::addAllWithText()
{
    ScanState &state = m_host.state();
    state.stopScan = false;
    fileadd &dialog = textSearchDialog();
    dialog.setFolderNote(m_host.controls().Dir1->path());
    Questions::exec(&dialog);
    if (state.textFilterCancelled)
        return;
    scanWindow().show();
    addAllFiles();
}

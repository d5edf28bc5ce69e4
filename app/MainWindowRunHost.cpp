#include "app/MainWindowRunHost.h"

#include "app/Form1.h"
#include "session/ProgramState.h"
#include "app/SearchOptions.h"
#include "document/DocumentLimits.h"
#include "document/RunDocument.h"
#include "document/ShownText.h"
#include "engine/Form3.h"
#include "gather/FilePreview.h"
#include "platform/EditBoxText.h"
#include "platform/Questions.h"
#include "review/frmReview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
// During a run the window is brought up to date as often as a person can follow, all
// of it at once: on X every frame drawn waits for the server, so the list, the status
// fields, the caption and the document box each drawn on a clock of their own would
// cost several frames where one shows the same.
constexpr qint64 kFrameIntervalMs = 100;
// Between prompts the document box shows the run's page only as often as a person can read.
constexpr qint64 kRefreshIntervalMs = 250;
} // namespace

// A modal question shows the normal pointer, not the run's hourglass, and what the
// window shows with it is up to date.
class MainWindowRunHost::PointerPause
{
public:
    explicit PointerPause(MainWindowRunHost &host) : m_host(host), m_was(host.m_waitPointer)
    {
        m_host.showFrame();
        m_host.setWaitPointer(false);
    }
    ~PointerPause()
    {
        m_host.m_events.passAtNextPoint(); // what the user did meanwhile is seen at once
        if (!m_host.m_form.isClosing())
            m_host.setWaitPointer(m_was);
    }

private:
    MainWindowRunHost &m_host;
    bool m_was;
};

QString MainWindowRunHost::findBoxText() const { return boxText(m_form.Text2); }
QString MainWindowRunHost::replaceBoxText() const { return boxText(m_form.Text3); }
bool MainWindowRunHost::matchCaseChecked() const { return m_form.Check1->isChecked(); }
bool MainWindowRunHost::loggingOn() const { return m_form.mnuLog->isChecked(); }
RunState &MainWindowRunHost::state()
{
    return programState().run;
}

void MainWindowRunHost::showStopCaption(bool stop)
{
    m_form.Command1->setText(stop ? Form1::tr("&Stop") : Form1::tr("&Find/Replace"));
}

void MainWindowRunHost::enableUndo() { m_form.cmdUndo->setEnabled(true); }

void MainWindowRunHost::setWaitPointer(bool on)
{
    if (on == m_waitPointer)
        return;
    m_waitPointer = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindowRunHost::setRunning(bool running)
{
    showFrame();
    m_running = running;
    // During a run the list scrolls to its current entry only when a frame shows it.
    m_form.List1->setAutoScroll(!running);
    if (!running) {
        m_preview.documentText(); // the copy of the last entry, held during the run
        m_preview.dropEntryRead();
    }
    m_form.setLongCommandBusy(running);
    // The undo would be a second run over the same files.
    m_form.cmdUndo->setEnabled(!running);
    setWaitPointer(running);
    m_lastShown.invalidate();
    m_lastFrame.invalidate();
    m_events.passAtNextPoint();
}

void MainWindowRunHost::abandonRun()
{
    m_running = false;
    setWaitPointer(false);
}

int MainWindowRunHost::entryCount() const { return m_form.List1->count(); }

QString MainWindowRunHost::entry(int index) const
{
    const QListWidgetItem *item = m_form.List1->item(index);
    return item ? item->text() : QString();
}

// The copy webpg.html holds the page as the run read it, not what the disk holds now
// (another program's text, or a new text that never reached the disk).
void MainWindowRunHost::selectFailedEntry(int index, const QByteArray &asRead)
{
    selectEntry(index);
    m_preview.copyAsRead(asRead);
}

void MainWindowRunHost::selectEntry(int index)
{
    // The list moves on with every file; during a run it is drawn, and scrolled to
    // its current entry, only at the next frame: on X every scroll of the list also
    // asks the server where the pointer is and waits for the answer.
    QListWidget *list = m_form.List1;
    if (m_running) {
        if (list->updatesEnabled())
            list->setUpdatesEnabled(false);
        // The page of the entry left, or the preview shown before the run, goes with the frame.
        if (index != list->currentRow() && !m_form.Text1->document()->isEmpty())
            m_clearHeld = true;
    }
    m_preview.dropEntryRead(); // only what this selection reads is handed to the run
    list->setCurrentRow(index);
    // The run loads Text1 itself; a preview shown after it (the undo lets no events
    // through, so its previews wait) would fill the box the run has emptied.
    m_preview.dropPendingText();
}

bool MainWindowRunHost::frameDue() const
{
    return !m_lastFrame.isValid() || m_lastFrame.elapsed() >= kFrameIntervalMs;
}

// Everything the run changed since the last frame is put in place, and the next pass
// of events draws it in one frame.
void MainWindowRunHost::showFrame()
{
    if (m_form.isClosing())
        return;
    flushStatus();
    if (m_clearHeld) {
        m_clearHeld = false;
        m_form.Text1->clear();
    }
    m_preview.documentText(); // Frame3 names the selected file
    QListWidget *list = m_form.List1;
    if (!list->updatesEnabled())
        list->setUpdatesEnabled(true);
    if (QListWidgetItem *current = list->currentItem(); current && !list->hasAutoScroll())
        list->scrollToItem(current);
    m_lastFrame.start();
    m_events.passAtNextPoint();
}

// The selection's preview has just read the page for its copy: the run works on those
// bytes (and the snapshot taken with them) instead of reading 50 MB a second time.
ReadResult MainWindowRunHost::readEntryFile(const QString &path, qint64 sizeLimit)
{
    std::optional<ReadResult> read = m_preview.takeEntryRead(path);
    if (read && read->bytes.size() <= sizeLimit)
        return std::move(*read);
    return readWholeFile(path, sizeLimit, KeepFolder::Yes);
}

void MainWindowRunHost::showDocument(const RunDocument &document, qsizetype selectionStart,
                                     qsizetype selectionLength)
{
    const ShownText shown = shownText(document, selectionStart, selectionLength, kMaxShownChars);
    m_hitLine = hitLine(document, selectionStart);
    QTextEdit *box = m_form.Text1;
    m_clearHeld = false;
    box->setPlainText(shown.text);
    QTextCursor cursor(box->document());
    cursor.setPosition(int(shown.selectionStart));
    cursor.setPosition(int(shown.selectionStart + shown.selectionLength), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    box->setFocus();
    m_lastShown.start();
}

// The page is shown with a frame of its own, which stands for the next frame due.
void MainWindowRunHost::documentProgress(const RunDocument &document)
{
    if (m_lastShown.isValid() && m_lastShown.elapsed() < kRefreshIntervalMs)
        return;
    const ShownText shown = shownText(document, 0, 0, kMaxShownChars);
    m_clearHeld = false;
    m_form.Text1->setPlainText(shown.text);
    m_lastShown.start();
    if (m_running)
        showFrame();
}

// During a run the page shown stays until the next frame, which would otherwise draw
// the box once more only to empty it.
void MainWindowRunHost::clearDocument()
{
    if (m_form.Text1->document()->isEmpty())
        return;
    if (m_running)
        m_clearHeld = true;
    else
        m_form.Text1->clear();
}

void MainWindowRunHost::setFilesScanned(qint64 files)
{
    m_filesScanned.value = files;
}

void MainWindowRunHost::setReplacementsMade(qint64 replacements)
{
    m_replacementsMade.value = replacements;
    if (!m_running)
        flushStatus();
}

void MainWindowRunHost::flushStatus()
{
    if (m_form.isClosing())
        return;
    if (m_filesScanned.value >= 0)
        m_form.Label4[4]->setText(Form1::tr("# Files scanned: ") + QString::number(m_filesScanned.value));
    if (m_replacementsMade.value >= 0)
        m_form.Label4[2]->setText(Form1::tr("# Replacements made: ") + QString::number(m_replacementsMade.value));
    m_filesScanned.value = m_replacementsMade.value = -1;
}

void MainWindowRunHost::repaintWindow()
{
    // The changed controls are drawn with the next frame; nothing is laid out again.
    if (!m_running)
        flushStatus();
}

RunSearchOptions MainWindowRunHost::searchOptions() const
{
    return m_form.searchOptions->runOptions();
}

const ReplaceSet *MainWindowRunHost::replaceSet() const
{
    return m_form.searchOptions->replaceSet();
}

bool MainWindowRunHost::askConfirmation()
{
    if (m_form.isClosing())
        return false;
    const QListWidgetItem *selected = m_form.List1->currentItem();
    PointerPause pause(*this);
    Form3 dialog(selected ? selected->text() : QString(), state().heldAnswer, &m_form, m_promptReplacement,
                 m_promptPair);
    dialog.describeHit(m_hitLine.number, m_hitLine.text);
    Questions::exec(&dialog);
    return !m_form.isClosing();
}

bool MainWindowRunHost::reviewsBeforeWriting() const
{
    return m_form.searchOptions->mnuReview->isChecked();
}

bool MainWindowRunHost::reviewChanges(ReviewedPages &pages)
{
    if (m_form.isClosing())
        return false;
    PointerPause pause(*this);
    frmReview dialog(pages, &m_form);
    const bool accepted = Questions::exec(&dialog) == QDialog::Accepted;
    return accepted && !m_form.isClosing();
}

bool MainWindowRunHost::letEventsThrough()
{
    if (m_form.isClosing())
        return false;
    if (m_running && frameDue())
        showFrame();
    if (!m_events.isDue())
        return true;
    m_events.letThrough();
    return !m_form.isClosing();
}

bool MainWindowRunHost::confirm(const QString &text)
{
    PointerPause pause(*this);
    return Questions::ask(&m_form, text, Questions::Buttons::YesNoCancel, Questions::Icon::Question)
           == Questions::Answer::Yes;
}

void MainWindowRunHost::tell(const RunMessage &message)
{
    if (m_form.isClosing())
        return;
    PointerPause pause(*this);
    Questions::tell(&m_form, message.text);
}

void MainWindowRunHost::warn(const RunMessage &message)
{
    if (m_form.isClosing())
        return;
    PointerPause pause(*this);
    Questions::ask(&m_form, message.text, Questions::Buttons::Ok, Questions::Icon::Warning);
}

bool MainWindowRunHost::ending() const { return m_form.isClosing(); }

/*
 * Lets a run read the main window's boxes, list and options, and show its progress, questions and
 * messages there. While m_running is set, changes to the counts, the list's current entry and an
 * emptied document box are held until showFrame puts them in place together. letEventsThrough is
 * where a run regularly gives way: it shows a frame when one is due, then passes events.
 * setRunning switches this holding on and off.
 */
#pragma once

#include "document/HitLine.h"
#include "engine/RunHost.h"
#include "platform/EventThrottle.h"

#include <QElapsedTimer>

class FilePreview;
class Form1;

// The main window as the runs see it.
class MainWindowRunHost : public RunHost
{
public:
    MainWindowRunHost(Form1 &form, FilePreview &preview) : m_form(form), m_preview(preview) {}

    QString findBoxText() const override;
    QString replaceBoxText() const override;
    bool matchCaseChecked() const override;
    bool loggingOn() const override;
    RunState &state() override;
    void showStopCaption(bool stop) override;
    void enableUndo() override;
    void setRunning(bool running) override;
    // Resets only the flag and the pointer; unlike setRunning(false) it touches no control of the
    // form.
    void abandonRun() override;
    int entryCount() const override;
    QString entry(int index) const override;
    void selectEntry(int index) override;
    void selectFailedEntry(int index, const QByteArray &asRead) override;
    ReadResult readEntryFile(const QString &path, qint64 sizeLimit) override;
    void showDocument(const RunDocument &document, qsizetype selectionStart, qsizetype selectionLength) override;
    void documentProgress(const RunDocument &document) override;
    void clearDocument() override;
    void setFilesScanned(qint64 files) override;
    void setReplacementsMade(qint64 replacements) override;
    void repaintWindow() override;
    RunSearchOptions searchOptions() const override;
    bool askConfirmation() override;
    void setPromptReplacement(const std::optional<QString> &replacement) override { m_promptReplacement = replacement; }
    const ReplaceSet *replaceSet() const override;
    void setPromptPair(const QString &caption) override { m_promptPair = caption; }
    // False means the window is closing, even if that began while the events were handled, so the
    // result has to be tested after every call.
    bool letEventsThrough() override;
    bool confirm(const QString &text) override;
    void tell(const RunMessage &message) override;
    void warn(const RunMessage &message) override;
    bool ending() const override;
    bool reviewsBeforeWriting() const override;
    bool reviewChanges(ReviewedPages &pages) override;

private:
    class PointerPause;
    void setWaitPointer(bool on);
    void flushStatus();
    bool frameDue() const;
    void showFrame();

    // The status counts are drawn with the frames, not per hit.
    struct PendingCount
    {
        // A count of 0 is news too and is shown; flushStatus sets the value back to -1.
        qint64 value = -1; // -1: nothing new
    };

    Form1 &m_form;
    FilePreview &m_preview;
    // Qt stacks override cursors, so setWaitPointer compares with this to keep one set matched by
    // one restore.
    bool m_waitPointer = false;
    bool m_running = false;
    // While invalid, as after setRunning, the next documentProgress shows its page without
    // waiting.
    QElapsedTimer m_lastShown; // the document box last filled
    QElapsedTimer m_lastFrame;
    bool m_clearHeld = false;  // the document box is to be emptied with the next frame
    EventThrottle m_events;
    PendingCount m_filesScanned;
    PendingCount m_replacementsMade;
    std::optional<QString> m_promptReplacement;
    QString m_promptPair;
    HitLine m_hitLine; // of the hit shown last, for the question's description
};

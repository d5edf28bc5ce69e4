#pragma once

#include "engine/RunMessages.h"
#include "engine/SearchOptionTable.h"
#include "storage/SafeWrite.h"

#include <QString>

#include <optional>

class ReviewedPages;
struct ReplaceSet;
class RunDocument;
struct RunState;

// What the runs need from their window. The main window provides it (app/
// MainWindowRunHost), the terminal another (cli/ConsoleRunHost); everything is read
// afresh at each call, as the user may change it while a run lets events through.
//
// For hosts written before the libraries were split: the runs live in vx_engine_core
// (linking vx_document and vx_platform_core, no widgets); RunDocument and
// ShownText moved to document/. The runs read no global: they read and set the
// RunState state() returns (safeMode, compareMode, heldAnswer, stopRun), which
// askConfirmation() also answers into.
class RunHost
{
public:
    virtual ~RunHost() = default;

    // The boxes' texts, lines joined by CR LF.
    virtual QString findBoxText() const = 0;
    virtual QString replaceBoxText() const = 0;
    virtual bool matchCaseChecked() const = 0;
    virtual bool loggingOn() const = 0;
    // The runs' part of the shared record; the program hands over its record's part.
    virtual RunState &state() = 0;
    virtual RunSearchOptions searchOptions() const { return {}; }

    // "&Stop" on the run's button instead of "&Find/Replace".
    virtual void showStopCaption(bool stop) = 0;
    virtual void enableUndo() = 0;
    // While a run lets events through: list and run commands disabled, hourglass.
    virtual void setRunning(bool running) = 0;
    // The program is ending during a run: give back what is not a widget (the pointer).
    virtual void abandonRun() = 0;

    virtual int entryCount() const = 0;
    // Whether there is an entry at `index`; the runs take them on in order from 0. A host
    // whose entries come as a stream (the command line's walk) may wait here for the next.
    virtual bool hasEntry(int index) { return index < entryCount(); }
    virtual QString entry(int index) const = 0;
    virtual void selectEntry(int index) = 0;
    // The entry of a file whose write-back failed, selected to tell it: the page as the
    // run read it, which is what the file still holds unless another program changed it.
    virtual void selectFailedEntry(int index, const QByteArray &asRead)
    {
        (void)asRead;
        selectEntry(index);
    }
    // The selected entry's file read whole, as readWholeFile reads it; a window whose
    // selection already read the page hands those bytes over.
    virtual ReadResult readEntryFile(const QString &path, qint64 sizeLimit)
    {
        return readWholeFile(path, sizeLimit, KeepFolder::Yes);
    }

    // The document as the run holds it, with a selection (length 0: none); shown at
    // every prompt.
    virtual void showDocument(const RunDocument &document, qsizetype selectionStart,
                              qsizetype selectionLength) = 0;
    // The document as it stands between prompts; the window may show it or not.
    virtual void documentProgress(const RunDocument &document) = 0;
    virtual void clearDocument() = 0;

    virtual void setFilesScanned(qint64 files) = 0;
    virtual void setReplacementsMade(qint64 replacements) = 0;
    virtual void repaintWindow() = 0;

    // Each returns false once the program is ending: the run then abandons its work
    // without touching the window again.
    virtual bool askConfirmation() = 0;       // Form3; the answer is left in state()
    // What the hit of the next askConfirmation would become, when that is not simply the
    // Replace box's text (a regular expression's template made it); nothing otherwise.
    virtual void setPromptReplacement(const std::optional<QString> &replacement) { (void)replacement; }
    // The replace set on the run in place of the boxes, or null; read when a run starts.
    virtual const ReplaceSet *replaceSet() const { return nullptr; }
    // The set's pair the next askConfirmation is about ("2 of 5: Old → New").
    virtual void setPromptPair(const QString &caption) { (void)caption; }
    virtual bool letEventsThrough() = 0;
    // Yes/No/Cancel with a question icon; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    // OK boxes; a warning box has the exclamation icon. The kind says what the message
    // is about (a failure, the closing count), so that no host has to read its text.
    virtual void tell(const RunMessage &message) = 0;
    virtual void warn(const RunMessage &message) = 0;
    virtual bool ending() const = 0;

    // Re&view Before Writing: the run first searches every page without writing, then
    // shows what it found (reviewChanges) and writes exactly the hits left checked.
    virtual bool reviewsBeforeWriting() const { return false; }
    // False: Cancel, nothing is written. The checks are left in `pages`.
    virtual bool reviewChanges(ReviewedPages &pages)
    {
        (void)pages;
        return false;
    }
};

// A host with no window to show anything in: what the run shows and says goes nowhere,
// every pending event is let through and every question is answered yes. A host made
// for one purpose (one page searched again, a benchmark) says only what differs.
class QuietRunHost : public RunHost
{
public:
    bool loggingOn() const override { return false; }
    void showStopCaption(bool) override {}
    void enableUndo() override {}
    void setRunning(bool) override {}
    void abandonRun() override {}
    void selectEntry(int) override {}
    void showDocument(const RunDocument &, qsizetype, qsizetype) override {}
    void documentProgress(const RunDocument &) override {}
    void clearDocument() override {}
    void setFilesScanned(qint64) override {}
    void setReplacementsMade(qint64) override {}
    void repaintWindow() override {}
    bool letEventsThrough() override { return true; }
    bool confirm(const QString &) override { return true; }
    void tell(const RunMessage &) override {}
    void warn(const RunMessage &) override {}
    bool ending() const override { return false; }
};

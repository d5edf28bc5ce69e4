#pragma once

#include "document/RunDocument.h"
#include "engine/RunHost.h"
#include "engine/RunLog.h"
#include "engine/ReplaceSet.h"
#include "engine/RunWatcher.h"
#include "storage/SafeWrite.h"

#include <QString>

#include <deque>
#include <memory>
#include <optional>

class PendingLog;
class RunHost;
class WriteBackQueue;
namespace RunHistory {
class Recorder;
}

// The find/replace run and the undo run over the replace list. They live without
// widgets and talk to their window through RunHost, so tests can drive whole runs.
class FindReplaceRun
{
public:
    explicit FindReplaceRun(RunHost &host);
    ~FindReplaceRun();

    // A press of the run's button: starts a run, or asks the running one to stop.
    void pressFindReplace();
    // A press of "&Undo".
    void pressUndo();
    // Hands the run's pages to a watcher (a preview, a review's choices, the terminal's
    // report of the hits); null: none. Set before the run starts.
    void setWatcher(RunWatcher *watcher) { m_watcher = watcher; }

    // Why a run with these options refuses the boxes' texts before it asks to go on (a
    // pattern that does not compile, a template naming a group it lacks), or empty.
    static QString refusalOf(const RunSearchOptions &options, const QString &findText, const QString &replaceText,
                             Qt::CaseSensitivity compareMode);
    // The same for each pair of a set, the first refused named by its caption.
    static QString setRefusalOf(const RunSearchOptions &options, const ReplaceSet &set, Qt::CaseSensitivity compareMode);
    // Why the undo refuses these options, or empty.
    static QString undoRefusalOf(const RunSearchOptions &options);

private:
    // The number a failed read or write is reported with.
    static ErrorNumber errorNumberOf(const FileResult &result);
    // Next: go on; LeaveFile: the file stays as it was, the run goes on (TooComplex: so
    // too, the search having given up on it); EndRun: no further file; Abandon: the
    // program is ending. Skipped: a binary file left alone, counted nowhere.
    enum class Flow { Next, LeaveFile, TooComplex, EndRun, Abandon, Skipped };
    struct FileWork
    {
        QString path;
        int entry = 0;
        RunDocument document;
        FileSnapshot snapshot;
        std::shared_ptr<const KeptFolder> folder; // it was read in, until its write-back has it
        qint64 replacements = 0; // this file's share of the count
        RunLog::FileRecords log;
        QByteArray oldBytes; // as read, for the run's history
        std::optional<PageOutcome> page; // what the watcher is told, when there is one
        QByteArray readBytes;            // as read, while watched: the hits' lines are counted in them
        QString readText;                // their text, made at the first hit (of a set's pair: the
                                         // text as the pair before left it)
        qsizetype linesPair = -1;        // the pair readText is for
        qsizetype lineAt = 0, lineNumber = 1, column = 1; // where the counting of lines stands
        qsizetype loggedPair = -1; // the set's pair whose texts the log gave last
    };
    // A file the run is done with, until it is known whether its new text reached the
    // disk: only then are its replacements counted for good and its records logged.
    struct DoneFile
    {
        int entry = 0;
        quint64 write = 0;   // the write-back's ticket; 0: nothing to wait for
        bool written = true; // false: the new text is not on disk
        qint64 replacements = 0;
        RunLog::FileRecords log;
        std::optional<PageOutcome> page;
    };

    // Next: went through the list or was stopped; EndRun: ended early without a count;
    // Abandon: the program is ending, the host is told.
    Flow runFiles();
    // A pass over the list: its counts, history and write-backs, and its end.
    void startPass();
    void finishPass(Flow end);
    // Re&view Before Writing: every page searched first, then written as reviewed.
    void runReviewed();
    Flow runFile(int index);
    Flow searchFile(FileWork &work);
    // One search of the file: the boxes' texts, or the set's pair m_pair.
    Flow searchPair(FileWork &work);
    // The Find and Replace texts searched with now.
    QString findText() const;
    QString replaceText() const;
    FindPattern &currentPattern();
    Flow runHit(FileWork &work, RunDocument::Found hit, qsizetype &searchStart);
    // A hit whose answer was chosen beforehand.
    Flow runChosenHit(FileWork &work, RunDocument::Found found, PageHit hit, bool change, qsizetype &searchStart);
    // The end of a hit that was answered: replaced (or not, when undecided or SAFE).
    Flow finishHit(FileWork &work, RunDocument::Found found, PageHit hit, bool decided, qsizetype &searchStart);
    bool previewing() const { return m_watcher && m_watcher->previewOnly(); }
    bool logging() const { return m_host.loggingOn() && !m_logStopped && !previewing(); }
    // The watcher's record of a page just read; false: the page is to be left alone.
    bool watchPage(FileWork &work, const ReadResult &read);
    // What the watcher is told of a hit, its line counted in the page as read.
    PageHit describeHit(FileWork &work, RunDocument::Found found, const QString &replacement);
    static void keepHit(FileWork &work, PageHit hit, bool changed);
    // The options and the Find text's pattern, checked before a run asks to go on:
    // false (and told why) when the Find or the Replace text cannot be used.
    bool takeSearchOptions();
    // The pattern for the box's text as the document needs it; a text edited during the
    // run into an expression that does not compile leaves the last good one in force.
    FindPattern &patternFor(const QString &text);
    // With Skip Binary Files on, a binary file is logged with the reason and left alone.
    bool skipsBinary(FileWork &work);
    void writeBack(FileWork &work);
    void doneWith(FileWork &work, quint64 write, bool written);
    // Takes the done files whose outcome is known, in list order, and tells their
    // failures; waits for none.
    void settleDoneFiles();
    // A write-back's failure, told beside the entry it is about (the page as read, where
    // the write left it as it was); true when told.
    bool tellWriteFailure(int entry, const FileResult &result, const QByteArray *asRead = nullptr);
    Flow endOfFile();
    // log: the records of the file asked about, logged as far as they can be before it asks.
    bool prompt(const RunDocument &document, qsizetype hit, qsizetype length, RunLog::FileRecords *log = nullptr);
    // A file's failure: the failures of earlier write-backs are told first.
    void reportFailure(const QString &text);
    void warnFailure(const QString &text);
    void settleWrites();
    void logFileRecord(FileWork &work);
    // replacement: a template's text for the hit, logged with a replaced hit.
    void logHit(FileWork &work, qsizetype position, RunLog::HitAction action,
                const std::optional<QString> &replacement = std::nullopt);
    void writeLog(const QByteArray &records);
    void tellLogFailure();
    void endRun();
    // The closing message of a run or an undo that went through the whole list.
    void tellReplacementCount();

    Flow undoFile(int index);
    Flow undoSearch(FileWork &work);

    // The box's text as the document needs it: LF line breaks in an LF document.
    static QString forDocument(QString boxText, const RunDocument &document);

    RunHost &m_host;
    RunWatcher *m_watcher = nullptr;
    RunSearchOptions m_options;
    FindPattern m_pattern;
    std::optional<ReplaceSet> m_set; // the run's replace set, in place of the boxes
    qsizetype m_pair = 0;            // the set's pair searched now
    std::vector<FindPattern> m_setPatterns; // one a pair
    qint64 m_filesScanned = 0;
    bool m_running = false;
    bool m_undoing = false;
    // SAFE mode as the run started: it writes nothing, so what it counts and logs is
    // what it would have done, whatever became of a file's write-back.
    bool m_dryRun = false;
    std::unique_ptr<RunHistory::Recorder> m_history; // null in SAFE mode
    std::unique_ptr<PendingLog> m_pendingLog; // made with the first changed page's records
    std::unique_ptr<WriteBackQueue> m_writes;
    std::deque<DoneFile> m_doneFiles;
    qint64 m_replacementCount = 0;
    qint64 m_filesNotWritten = 0; // in this pass: told, and named in the closing count
    int m_currentEntry = 0;     // the entry the run is on
    bool m_toldHistoryLost = false; // the history could not keep a page, told once
    bool m_logStopped = false;  // the log could not be written: no more records this run
    ErrorNumber m_logErrorToTell = ErrorNumber::None; // its error number, until it is told
};

#pragma once

#include "history/PendingLog.h"
#include "history/RunHistory.h"
#include "platform/WorkerPool.h"
#include "storage/PiecedBytes.h"
#include "storage/SafeWrite.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

// The write-backs of a run, done on a few worker threads: every file is still written
// through the safe write helper (synced, renamed, checked against its snapshot), but the
// wait for one file's sync overlaps the work on the next files, and each folder is
// synced once when the run waits for its writes, not after each of its files. The run
// takes each file's outcome in list order as soon as it is known, and waits for all of
// them before it shows anything to the user and before it ends, so every failure is
// reported in list order, before the next question and before the final message.
class WriteBackQueue
{
public:
    struct Job
    {
        QString path;
        PiecedBytes bytes;
        FileSnapshot snapshot;
        bool changed = false;
        int entry = -1; // the replace list's entry it came from, for the report
        // The run's history, when the run is recorded: the old bytes and the hits go
        // into the file's record before the new content is renamed into place.
        RunHistory::Recorder *history = nullptr;
        QByteArray oldBytes;
        qint64 hits = 0;
        // Where the log is written: the page's records as they go there once it is
        // written, kept beside the run before its rename (of which `logged` bytes are
        // in the log already).
        PendingLog *pendingLog = nullptr;
        QByteArray logRecords {};
        qsizetype logged = 0;
        // The folder it was read in (ReadResult::folder), which the write uses.
        std::shared_ptr<const KeptFolder> folder {};
    };
    struct Failure
    {
        QString path;
        int entry = -1;
        FileResult result;
    };
    // Names one file handed over.
    using Ticket = quint64;

    // The workers mostly wait for the disk. Where each file is synced by itself, many
    // syncs in flight at once let the file system commit them together: up to
    // kMaxThreads. Where the file system's shared sync carries them, a worker waits for
    // the next round with its page, so a round carries as many pages as there are
    // workers: eight for each processor (measured on 20,000 pages, 15 processors: with
    // two each the run took 8-10 s, with eight 1.7-2.9 s, the same processor time).
    // Workers are made as the files come, never more than `maxThreads`.
    static constexpr int kMaxThreads = 128;
    explicit WriteBackQueue(int maxThreads = kMaxThreads);
    // The workers' limit while the shared syncs carry every file.
    static int sharedSyncThreads();
    // How many workers there are now.
    int workerCount();
    ~WriteBackQueue();
    WriteBackQueue(const WriteBackQueue &) = delete;
    WriteBackQueue &operator=(const WriteBackQueue &) = delete;

    // Hands a file over; waits while too much is still unwritten.
    Ticket submit(Job job);
    struct Outcome
    {
        FileResult result;
        // A file left as it was: the page as the run read it (its job's oldBytes).
        bool leftAsItWas = false;
        QByteArray asRead;
    };
    // How the write of the file handed over with `ticket` ended; nothing while it is
    // under way. Known once: the answer is taken out.
    std::optional<Outcome> takeOutcome(Ticket ticket);
    // True while a write of the file read as `snapshot` (under any of its names) is
    // not yet done.
    bool pending(const FileSnapshot &snapshot);
    // Waits until every file handed over is written (or has failed), and its folder synced.
    void waitAll();
    // The files written whose folder could not be synced since the last call, in list
    // order; taken out. (A failed write is told by its outcome.)
    std::vector<Failure> takeFailures();

private:
    struct InFlight
    {
        Ticket ticket;
        FileSnapshot snapshot;
    };
    void work();
    FileResult write(const Job &job, Ticket ticket, WriteJournal::Record &series);
    void syncFolders();

    std::mutex m_mutex;
    std::condition_variable m_wake;   // a job or the end for the workers
    std::condition_variable m_done;   // a job finished
    std::deque<std::pair<Ticket, Job>> m_jobs;
    std::vector<InFlight> m_inFlight; // files handed over and not yet written
    Ticket m_lastTicket = 0;
    std::unordered_map<Ticket, Outcome> m_outcomes; // done, not yet asked for
    qsizetype m_pendingBytes = 0;
    std::vector<Failure> m_failures;
    FolderSyncs m_folderSyncs;
    DiskCommits m_commits; // the shared syncs of the new contents and their records
    // Written, the folder not yet synced: what a failed folder sync reports.
    std::unordered_map<Ticket, std::pair<QString, int>> m_unsynced;
    bool m_stopping = false;
    int m_maxThreads = kMaxThreads;
    int m_sharedLimit = kMaxThreads;
    int m_idle = 0; // workers waiting for a job
    // Each worker is a loop of its own (work()) on a thread of the pool, till the end.
    WorkerPool m_workers{kMaxThreads};
};

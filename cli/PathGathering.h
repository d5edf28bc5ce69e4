#pragma once

#include "gather/WalkFilter.h"
#include "platform/WorkerPool.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

// The files a command runs over, from the paths it was given, in their order: a file
// as named; a folder's own files that match the mask, in the file list's order; with
// `recursive`, a folder walked as Add ALL walks the browser (the same walk and the same
// folder reading, over the file system instead of the lists). What `leaveOut` names is
// left out of folders as Add ALL leaves it out (a folder's own files too); a file named
// as such is taken as it stands. Each file is taken once.
//
// A command holds no list: the files are walked on a thread of their own while the run
// goes on, a bounded stretch ahead of it, so that a tree of any size runs in the memory
// of a few thousand names. The replace list's limit is the window's, not the command's.
class FileStream
{
public:
    // How far the walk runs ahead of the run; a walk that ends within it has its
    // count known before the first file is taken on.
    static constexpr qsizetype kAhead = 32768;
    // How many files behind the newest one asked for stay named: the run asks again for
    // files whose write-backs are still under way, never for more of them than this.
    static constexpr qsizetype kBehind = 8192;

    FileStream(const QStringList &paths, const QString &workingFolder, const QString &mask, bool recursive,
               const WalkOptions &leaveOut = {});
    ~FileStream(); // stops the walk and waits for it
    FileStream(const FileStream &) = delete;
    FileStream &operator=(const FileStream &) = delete;

    // One per path that cannot be taken, each with why; checked before any walk begins,
    // which then does not begin.
    const QStringList &errors() const { return m_errors; }

    // Waits until the walk has found file `index` (from 0) or has ended: whether there is one.
    bool has(qsizetype index);
    // A file has(index) said there is, up to kBehind behind the newest asked for.
    QString at(qsizetype index) const;
    // How many files there are once the walk has ended; -1 while it goes on.
    qsizetype total() const;
    // The folders the walk could not read (their files are not taken), each with why;
    // all of them once the walk has ended.
    QStringList unreadFolders() const;
    // How many the walk has found so far.
    qsizetype found() const;

private:
    // The walk hands its files over in batches, and each side wakes the other only when
    // it waits: one hand-over a file would cost two thread switches a file.
    static constexpr qsizetype kBatch = 256;

    void walk(const QStringList &paths, const QString &mask, bool recursive, const WalkOptions &leaveOut,
              bool overlapping);
    // From the walk: false once the stream is being stopped.
    bool put(const QString &entry);
    bool handOver();
    qsizetype endLocked() const { return m_first + qsizetype(m_entries.size()); }

    QStringList m_errors;
    QStringList m_unreadFolders;
    mutable std::mutex m_mutex;
    std::condition_variable m_forRun;  // the run waits for files
    std::condition_variable m_forWalk; // the walk waits for room
    std::deque<QString> m_entries; // from index m_first on
    qsizetype m_first = 0;
    qsizetype m_wanted = 0; // the newest index asked for
    qsizetype m_runNeeds = -1; // while the run waits: how many files it waits for
    bool m_walkWaits = false;
    bool m_ended = false;
    bool m_stopping = false;
    std::vector<QString> m_batch; // the walk's own, not yet handed over
    WorkerPool m_walker;
};

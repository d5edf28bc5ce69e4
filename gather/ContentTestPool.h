#pragma once

#include "gather/ContentTest.h"
#include "gather/FolderReading.h"
#include "gather/WalkFilter.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The filtered scan's content tests, run ahead on worker threads while the walk keeps
// its own order: the walk asks for the answers one by one, each waiting only for its
// own test. The tests are started by a walk of its own that runs ahead of the scan's in
// the same order (lookAhead), or by start(), or by the question itself. The answers are
// those of ContentTest.
class ContentTestPool
{
public:
    ContentTestPool(const QString &filterText, Qt::CaseSensitivity compareMode, bool skipBinary = false);
    // Stops the walk ahead and waits for the tests still running: they hold nothing of
    // the caller's.
    ~ContentTestPool();
    ContentTestPool(const ContentTestPool &) = delete;
    ContentTestPool &operator=(const ContentTestPool &) = delete;

    // Walks the folders from `start` down as the scan walks them (subfolders from the
    // last to the first, then the folder's files that match `mask`; links to folders
    // not entered; what `options` leave out left out), on a thread of its own, starting
    // the tests of the files a limited number ahead of the answers taken. Once only.
    void lookAhead(const QString &start, const QString &mask, const WalkOptions &options);
    // Starts the tests of these files, unless started already.
    void start(const QStringList &paths);
    bool isStarted(const QString &path) const;
    // The answer for one file (its test started now if it was not), once.
    bool passes(const QString &path);

private:
    struct Started
    {
        std::shared_future<bool> answer;
        bool byLookAhead = false;
    };
    static constexpr qsizetype kBatch = 8;
    void startLocked(const QStringList &paths, bool byLookAhead, const QString &folder = QString());
    // The walk ahead; false when it is to end.
    bool walkAhead(const QString &folder, const NameMask &mask, WalkFilter *filter);
    bool waitForRoom();

    const std::shared_ptr<const ContentTest> m_test;
    const std::size_t m_window;
    QThreadPool m_pool;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    QHash<QString, Started> m_started;
    std::deque<QString> m_aheadOrder; // started by the walk ahead, not yet asked for
    bool m_ending = false;
    std::thread m_ahead;
};

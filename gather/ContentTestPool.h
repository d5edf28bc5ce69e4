#pragma once

#include "gather/ContentTest.h"
#include "gather/FolderReading.h"
#include "gather/WalkFilter.h"
#include "platform/WorkerPool.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>

// The filtered scan's content tests, run ahead on worker threads while the walk keeps
// its own order: the walk asks for the answers one by one, each waiting only for its
// own test. The tests are started by a walk of its own that runs ahead of the scan's in
// the same order (lookAhead), or by start(), or by the question itself. The answers are
// those of ContentTest.
class ContentTestPool
{
public:
    ContentTestPool(const QString &filterText, Qt::CaseSensitivity compareMode, bool skipBinary = false);
    explicit ContentTestPool(const ContentTest &test);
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
    // Asked from the thread that asks for the answers.
    bool isStarted(const QString &path) const;
    // The answer for one file (its test run now if it was not started), once. Asked
    // from one thread only.
    bool passes(const QString &path);

private:
    static constexpr int kBatch = 8;
    // Files of one folder as the walk ahead listed them, tested by one worker together.
    struct AheadBatch
    {
        QString folder;
        std::array<QString, kBatch> paths;
        std::array<QByteArray, kBatch> names;
        std::array<std::atomic<int>, kBatch> answers; // -1 until the test is done
        int count = 0;
    };
    void startBatch(const std::shared_ptr<AheadBatch> &batch);
    // The walk ahead's answer for `path` (dropping the files before it the scan passed
    // over); -1 when the walk ahead has not started it.
    int aheadAnswer(const QString &path);
    bool takeAheadBatches();
    void dropAhead(qsizetype files);
    // The walk ahead; false when it is to end.
    bool walkAhead(const QString &folder, const NameMask &mask, WalkFilter *filter);
    bool waitForRoom();

    const std::shared_ptr<const ContentTest> m_test;
    const qsizetype m_window;
    WorkerPool m_pool;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    QHash<QString, std::shared_future<bool>> m_started; // by start()
    std::deque<std::shared_ptr<AheadBatch>> m_aheadShared; // started, not yet taken by the asker
    std::atomic<qsizetype> m_aheadFiles{0}; // started by the walk ahead, not yet asked for
    bool m_ending = false;
    // The asker's own: batches taken from m_aheadShared, and how far into the first.
    std::deque<std::shared_ptr<AheadBatch>> m_aheadTaken;
    int m_takenAt = 0;
    bool m_lookingAhead = false;
    WorkerPool m_ahead; // the walk ahead
};

// The worker threads: made only as the tasks need them, never more than the limit, every
// task handed over run (or dropped by clear) before the pool is done.
#include "platform/WorkerPool.h"

#include <QTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the tasks report, and a gate that holds them until the test opens it. Every wait
// has a bound, so that a fault fails the test instead of hanging it.
class Board
{
public:
    void arrive(int task)
    {
        const std::lock_guard lock(m_mutex);
        m_begun.push_back(task);
        ++m_running;
        m_mostAtOnce = std::max(m_mostAtOnce, m_running);
        m_changed.notify_all();
    }
    void leave()
    {
        const std::lock_guard lock(m_mutex);
        --m_running;
        ++m_ended;
        m_changed.notify_all();
    }
    // For the tasks: waits until the gate is open (or for long enough to fail).
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 20s, [this] { return m_open; });
    }
    void open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    bool waitForRunning(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return m_running >= count; });
    }
    bool waitForEnded(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return m_ended >= count; });
    }
    std::vector<int> begun() const
    {
        const std::lock_guard lock(m_mutex);
        return m_begun;
    }
    int mostAtOnce() const
    {
        const std::lock_guard lock(m_mutex);
        return m_mostAtOnce;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_begun;
    int m_running = 0;
    int m_mostAtOnce = 0;
    int m_ended = 0;
    bool m_open = false;
};

} // namespace

class TestWorkerPool : public QObject
{
    Q_OBJECT

private slots:
    void threadsUpToTheLimit_data();
    void threadsUpToTheLimit();
    void aFreeThreadTakesTheNextTask();
    void loopsKeepAThreadEach();
    void clearDropsTasksNotBegun();
};

void TestWorkerPool::threadsUpToTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("more than the tasks") << 64;
}

// Tasks held at a gate: as many run as the limit lets, the rest wait their turn, and all
// have run once the pool is waited for; then the pool takes tasks again.
void TestWorkerPool::threadsUpToTheLimit()
{
    QFETCH(int, limit);
    constexpr int kTasks = 20;
    WorkerPool pool(limit);
    Board board;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kTasks; ++i)
            pool.start([&board, i] {
                board.arrive(i);
                board.pass();
                board.leave();
            });
        if (round == 0) { // the second round finds the gate open
            const int atOnce = std::min(limit, kTasks);
            QVERIFY(board.waitForRunning(atOnce));
            QCOMPARE(pool.threadCount(), atOnce);
            board.open();
        }
        pool.waitForDone();
        QCOMPARE(pool.threadCount(), 0);
        QVERIFY(board.waitForEnded((round + 1) * kTasks)); // already: not waiting here
        QCOMPARE(int(board.begun().size()), (round + 1) * kTasks);
    }
    QVERIFY(board.mostAtOnce() <= limit);
    if (limit == 1) { // one thread: in the order handed over
        std::vector<int> expected;
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < kTasks; ++i)
                expected.push_back(i);
        QCOMPARE(board.begun(), expected);
    }
}

// Tasks handed over one after the other, each once the last has ended, find a thread
// free (all but the few that come while it is still on its way back from the last).
void TestWorkerPool::aFreeThreadTakesTheNextTask()
{
    constexpr int kTasks = 40;
    WorkerPool pool(kTasks);
    Board board;
    board.open();
    for (int i = 0; i < kTasks; ++i) {
        pool.start([&board, i] {
            board.arrive(i);
            board.leave();
        });
        QVERIFY(board.waitForEnded(i + 1));
    }
    QVERIFY2(pool.threadCount() <= kTasks / 4, qPrintable(QString::number(pool.threadCount())));
    pool.waitForDone();
    QCOMPARE(int(board.begun().size()), kTasks);
}

// Loops that run until their owner ends them (a write-back's workers) each get a thread
// of their own, all running at once.
void TestWorkerPool::loopsKeepAThreadEach()
{
    WorkerPool pool(8);
    Board board;
    for (int i = 0; i < 5; ++i)
        pool.start([&board, i] {
            board.arrive(i);
            board.pass();
            board.leave();
        });
    QVERIFY(board.waitForRunning(5));
    QCOMPARE(pool.threadCount(), 5);
    board.open();
    pool.waitForDone();
    QCOMPARE(board.mostAtOnce(), 5);
}

// What clear() drops is never run, and what the dropped tasks held is let go of at once.
void TestWorkerPool::clearDropsTasksNotBegun()
{
    WorkerPool pool(1);
    Board board;
    pool.start([&board] {
        board.arrive(0);
        board.pass();
        board.leave();
    });
    QVERIFY(board.waitForRunning(1));
    const auto held = std::make_shared<int>(0);
    for (int i = 1; i <= 5; ++i)
        pool.start([&board, held, i] { board.arrive(i); });
    QCOMPARE(held.use_count(), 6L);
    pool.clear();
    QCOMPARE(held.use_count(), 1L);
    board.open();
    pool.waitForDone();
    QCOMPARE(board.begun(), std::vector<int>{0});
}

QTEST_GUILESS_MAIN(TestWorkerPool)
#include "tst_workerpool.moc"

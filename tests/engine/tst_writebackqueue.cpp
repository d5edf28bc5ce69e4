// The write-back queue's workers: as many as the machine and the disk call for.
#include "engine/WriteBackQueue.h"
#include "storage/FaultFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <fcntl.h>
#include <unistd.h>

class TestWriteBackQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The probes and the queues here see the same choice, whatever else waits for the disk.
        DiskCommits::setOthersDirtyLimit(std::numeric_limits<qint64>::max());
    }
    void workersFollowTheMachine_data();
    void workersFollowTheMachine();
    void othersUnsyncedDataTurnsTheSharedSyncAway();
};

void TestWriteBackQueue::workersFollowTheMachine_data()
{
    QTest::addColumn<int>("maxThreads");
    QTest::newRow("a run") << int(WriteBackQueue::kMaxThreads);
    QTest::newRow("a preview's one worker") << 1;
}

// Where the file system's shared sync carries every page, the workers are as many as
// the machine's processors call for, not the most that syncing file by file takes.
void TestWriteBackQueue::workersFollowTheMachine()
{
    QFETCH(int, maxThreads);
    QTemporaryDir dir;
    {
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DiskCommits probe;
        const bool shared = probe.enlist(folder).valid();
        ::close(folder);
        if (!shared)
            QSKIP("the temporary folder's file system has no shared sync here");
    }
    constexpr int kFiles = 3 * WriteBackQueue::kMaxThreads;
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        paths << dir.filePath(QStringLiteral("p%1.htm").arg(i));
        QVERIFY(FaultFixtures::put(paths.last(), "old"));
    }
    WriteBackQueue queue(maxThreads);
    for (int i = 0; i < kFiles; ++i) {
        const ReadResult read = readWholeFile(paths.at(i), 1024);
        QVERIFY(read.ok());
        WriteBackQueue::Job job;
        job.path = paths.at(i);
        job.bytes = PiecedBytes(QByteArray("new"));
        job.snapshot = read.snapshot;
        job.changed = true;
        job.entry = i;
        queue.submit(std::move(job));
    }
    queue.waitAll();
    QVERIFY(queue.takeFailures().empty());
    QVERIFY(queue.workerCount() >= 1);
    QVERIFY2(queue.workerCount() <= qMin(maxThreads, WriteBackQueue::sharedSyncThreads()),
             qPrintable(QString::number(queue.workerCount())));
    for (const QString &path : std::as_const(paths))
        QCOMPARE(FaultFixtures::contentOf(path), QByteArray("new"));
}

// A sync of the whole file system waits for every program's unsynced data on it: with
// more of that than the limit, each page is synced by itself, and still written whole.
void TestWriteBackQueue::othersUnsyncedDataTurnsTheSharedSyncAway()
{
    QVERIFY(DiskCommits::unsyncedBytes() >= 0);
    QTemporaryDir dir;
    const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    const bool shared = DiskCommits().enlist(folder).valid();
    DiskCommits::setOthersDirtyLimit(-1); // whatever waits is too much
    {
        DiskCommits turnedAway;
        QVERIFY(!turnedAway.enlist(folder).valid());
        QVERIFY(turnedAway.anyRefused());
        const QString page = dir.filePath(QStringLiteral("a.htm"));
        QVERIFY(FaultFixtures::put(page, "old"));
        WriteBackQueue queue;
        WriteBackQueue::Job job;
        job.path = page;
        job.bytes = PiecedBytes(QByteArray("new"));
        job.snapshot = readWholeFile(page, 1024).snapshot;
        job.changed = true;
        queue.submit(std::move(job));
        queue.waitAll();
        QVERIFY(queue.takeFailures().empty());
        QCOMPARE(FaultFixtures::contentOf(page), QByteArray("new"));
    }
    DiskCommits::setOthersDirtyLimit(std::numeric_limits<qint64>::max());
    QCOMPARE(DiskCommits().enlist(folder).valid(), shared);
    ::close(folder);
}

QTEST_GUILESS_MAIN(TestWriteBackQueue)
#include "tst_writebackqueue.moc"

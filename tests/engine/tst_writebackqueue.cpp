// The write-back queue's workers: as many as the machine and the disk call for.
#include "engine/WriteBackQueue.h"
#include "platform/FaultFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class TestWriteBackQueue : public QObject
{
    Q_OBJECT

private slots:
    void workersFollowTheMachine_data();
    void workersFollowTheMachine();
};

void TestWriteBackQueue::workersFollowTheMachine_data()
{
    QTest::addColumn<int>("maxThreads");
    QTest::newRow("a run") << int(WriteBackQueue::kMaxThreads);
    QTest::newRow("a preview's one worker") << 1;
}

// Where the file system's shared sync carries every page, the workers wait for its
// rounds together: more than twice the processors would only crowd the folders' locks.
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

QTEST_GUILESS_MAIN(TestWriteBackQueue)
#include "tst_writebackqueue.moc"

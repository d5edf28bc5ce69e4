// The command's stream of files over a tree longer than the stretch it walks ahead:
// every file handed over once, in the walk's order, and a stream given up while its
// walk waits for room ends at once.
#include "cli/PathGathering.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

class TestFileStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void handsOverEveryFileInOrder();
    void givenUpWhileTheWalkWaitsEnds();

private:
    QTemporaryDir m_tree;
    QStringList m_expected; // the walk's order: the last subfolder first
};

void TestFileStream::initTestCase()
{
    QVERIFY(m_tree.isValid());
    constexpr int kFolders = 3;
    const int perFolder = int(FileStream::kAhead + FileStream::kBehind) / kFolders + 1000;
    for (int f = kFolders - 1; f >= 0; --f) {
        const QString folder = m_tree.filePath(QStringLiteral("sub%1").arg(f));
        QVERIFY(QDir().mkdir(folder));
        for (int i = 0; i < perFolder; ++i) {
            const QString path = folder + QStringLiteral("/p%1.htm").arg(i, 5, 10, QLatin1Char('0'));
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
            m_expected << path;
        }
    }
}

void TestFileStream::handsOverEveryFileInOrder()
{
    FileStream files({m_tree.path()}, m_tree.path(), QStringLiteral("*.htm"), true);
    QVERIFY(files.errors().isEmpty());
    qsizetype index = 0;
    for (; files.has(index); ++index) {
        QVERIFY(index < m_expected.size());
        if (files.at(index) != m_expected.at(index))
            QFAIL(qPrintable(
                QStringLiteral("file %1: %2, not %3").arg(index).arg(files.at(index), m_expected.at(index))));
        // The run names the files behind it again while their write-backs go on.
        if (index >= FileStream::kBehind)
            QCOMPARE(files.at(index - FileStream::kBehind), m_expected.at(index - FileStream::kBehind));
    }
    QCOMPARE(index, m_expected.size());
    QCOMPARE(files.total(), m_expected.size());
}

void TestFileStream::givenUpWhileTheWalkWaitsEnds()
{
    auto files = std::make_unique<FileStream>(QStringList{m_tree.path()}, m_tree.path(), QStringLiteral("*.htm"), true);
    QVERIFY(files->has(0));
    QCOMPARE(files->at(0), m_expected.first());
    QCOMPARE(files->total(), -1); // the walk waits for room: more files than it walks ahead
    files.reset();                // returns once the walk has stopped
}

QTEST_GUILESS_MAIN(TestFileStream)
#include "tst_filestream.moc"

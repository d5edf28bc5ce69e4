// The content tests run ahead on worker threads: each answer is the one the test on
// the walking thread gives, whatever order the answers are asked in.
#include "session/ProgramState.h"
#include "gather/ContentTest.h"
#include "gather/ContentTestPool.h"
#include "gather/FolderReading.h"
#include "gather/FolderWalk.h"
#include "gather/ReplaceEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

// The reference is fileContainsText called directly on this thread. The pool must match it first
// path by path, then through whole walks made by ScanFolder, where only the function that tests a
// file differs between the two runs.
class TestContentTestPool : public QObject
{
    Q_OBJECT
private slots:
    void answersAsTheTestOnItsOwn_data();
    void answersAsTheTestOnItsOwn();
    void endsWithTestsStillQueued();
    void walkAheadKeepsTheScansAnswers_data();
    void walkAheadKeepsTheScansAnswers();
    void answersInTheScansOrderWhateverFinishesFirst_data();
    void answersInTheScansOrderWhateverFinishesFirst();

private:
    QString write(const QByteArray &bytes);
    // One folder serves every test and data row of the run, so files written by an earlier row are
    // still there for a later one.
    QTemporaryDir m_dir;
    // Only ever counts up, so no two calls of write() share a file name.
    int m_files = 0;
};

namespace {
// The scan's walk over the folders themselves, the content tests answered by `test`.
class ModelWalk final : public FolderWalkHost
{
public:
    // The filter is borrowed and may be null when nothing is left out; whoever passes one keeps it
    // alive as long as the host.
    ModelWalk(const QString &mask, std::function<bool(const QString &)> test, WalkFilter *filter)
        : m_mask(mask), m_test(std::move(test)), m_filter(filter)
    {
    }
    QString openFolder() const override { return m_folder; }
    // The folder set here is what the listing methods below read, so it has to be set to the root
    // before ScanFolder starts.
    void moveFolderList(const QString &folder) override { m_folder = folder; }
    int subfolderCount() const override { return int(readSubfolders(m_folder).names.size()); }
    QString subfolderPath(int index) const override
    {
        // The folder is listed afresh on each call, so an index holds only while the open folder
        // and its contents stay unchanged.
        return replaceEntryFor(m_folder, readSubfolders(m_folder).names.at(index));
    }
    QStringList fileNames() const override { return readFiles(m_folder, m_mask).names; }
    int entryCount() const override { return int(entries.size()); }
    void appendEntry(const QString &entry) override { entries << entry; }
    void folderDone() override {}
    void tellListFull() override {}
    // This is the program-wide state, not a copy: flags a test sets in programState().scans are
    // the ones the walk sees.
    ScanState &state() override { return programState().scans; }
    bool letEventsThrough() override { return true; }
    bool passesContentTest(const QString &path) override { return m_test(path); }
    WalkFilter *walkFilter() override { return m_filter; }

    QStringList entries;

private:
    NameMask m_mask;
    QString m_folder;
    std::function<bool(const QString &)> m_test;
    WalkFilter *m_filter;
};

// A failed check in here returns from this helper only; the failure is recorded, but the calling
// test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace

// Returns an empty string when the file can't be opened or is written short, so that a caller can
// check the result in its own body.
QString TestContentTestPool::write(const QByteArray &bytes)
{
    QString path = m_dir.filePath(QStringLiteral("f%1.htm").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestContentTestPool::answersAsTheTestOnItsOwn_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Qt::CaseSensitivity>("compareMode");
    QTest::newRow("exact") << "needle" << Qt::CaseSensitive;
    QTest::newRow("without regard to case") << "NEEDLE" << Qt::CaseInsensitive;
    QTest::newRow("two lines") << "a\nneedle" << Qt::CaseSensitive;
    QTest::newRow("accented, no case") << QString::fromUtf8("CAF\u00c9") << Qt::CaseInsensitive;
}

void TestContentTestPool::answersAsTheTestOnItsOwn()
{
    QFETCH(QString, filter);
    QFETCH(Qt::CaseSensitivity, compareMode);
    QStringList paths;
    // The accented pages hold the letter as two UTF-8 bytes, as the single byte E9, and as a UTF-8
    // sequence cut after its first byte. The empty page covers a file with nothing to search.
    const QList<QByteArray> pages{"needle", "Needle", "a\r\nneedle", "a\nneedle", "none", "", "caf\xc3\xa9",
                                  "CAF\xe9", "caf\xc3"};
    for (int copy = 0; copy < 20; ++copy)
        for (const QByteArray &page : pages) {
            paths << write(page);
            QVERIFY(!paths.last().isEmpty());
        }
    // Never created, so the pool must also agree with the direct test about a file that can't be
    // opened.
    paths << m_dir.filePath(QStringLiteral("missing.htm"));
    QList<bool> alone;
    for (const QString &path : paths)
        alone << fileContainsText(path, filter, compareMode);
    // With both answers present, a pool that gave the same answer for everything could not pass.
    QVERIFY(alone.contains(true));
    QVERIFY(alone.contains(false));

    ContentTestPool pool(filter, compareMode);
    // Nine pages in 20 copies and the missing file make 181 paths, so the first 90 are started
    // here and the other 91, the missing one included, are not.
    pool.start(paths.mid(0, paths.size() / 2));
    pool.start(paths.mid(0, 10)); // started twice: still one answer each
    QList<bool> pooled;
    for (const QString &path : paths) // the second half is asked without a start
        pooled << pool.passes(path);
    QCOMPARE(pooled, alone);
    QVERIFY(!pool.isStarted(paths.first())); // an answer is given once
}

void TestContentTestPool::endsWithTestsStillQueued()
{
    QStringList paths;
    for (int i = 0; i < 500; ++i)
        paths << write(QByteArray(4096, 'x') + "needle");
    {
        // The inner block ends the pool's life on purpose while only one of the 500 answers has
        // been collected.
        ContentTestPool pool(QStringLiteral("needle"), Qt::CaseSensitive);
        pool.lookAhead(m_dir.path(), QStringLiteral("*.htm"), WalkOptions()); // stopped with its window full
        pool.start(paths);
        QVERIFY(pool.passes(paths.at(3)));
    } // the walk abandoned: the rest is dropped or waited for, never left running
    QVERIFY(fileContainsText(paths.last(), QStringLiteral("needle"), Qt::CaseSensitive));
}

void TestContentTestPool::walkAheadKeepsTheScansAnswers_data()
{
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<bool>("skipBinary");
    QTest::newRow("nothing left out") << QString() << false;
    QTest::newRow("a folder excluded, binary files skipped") << "skipped" << true;
}

// The scan's walk with the tests run ahead takes the same files, in the same order, as
// the walk testing each file itself, whatever the walk ahead met on the way: folders
// and files in mixed case, a link to a folder, files the mask or the options leave
// out, a folder the walk ahead could not list.
void TestContentTestPool::walkAheadKeepsTheScansAnswers()
{
    QFETCH(QString, excluded);
    QFETCH(bool, skipBinary);
    QTemporaryDir tree;
    const QString root = tree.path();
    // Folder 8, for instance, becomes F2/sub8, as 8 % 3 is 2. Six of the nine pages in each folder
    // hold the text, which gives 12 * 6 = 72 matching files.
    for (int folder = 0; folder < 12; ++folder)
        for (int page = 0; page < 9; ++page)
            writeFile(root + QStringLiteral("/F%1/sub%2/p%3.htm").arg(folder % 3).arg(folder).arg(page),
                      page % 3 ? QByteArray("a needle here") : QByteArray("none"));
    writeFile(root + QStringLiteral("/f0/A.HTM"), "NEEDLE");
    writeFile(root + QStringLiteral("/f0/b.txt"), "needle");
    writeFile(root + QStringLiteral("/skipped/s.htm"), "needle");
    // The length is given because a QByteArray made from the bare literal would end before the
    // NUL, and the file would no longer count as binary content.
    writeFile(root + QStringLiteral("/F1/bin.htm"), QByteArray("needle\0", 7));
    writeFile(root + QStringLiteral("/top.htm"), "Needle");
    QVERIFY(QFile::link(root + QStringLiteral("/F1"), root + QStringLiteral("/zlink")));
    QDir().mkpath(root + QStringLiteral("/closed"));
    QFile::setPermissions(root + QStringLiteral("/closed"), QFileDevice::Permissions());

    const WalkOptions options{excluded, false, skipBinary, {}};
    const QString mask = QStringLiteral("*.htm");
    // Each walk builds its own filter and host, so nothing but the program-wide state carries over
    // from one to the next.
    const auto walk = [&](std::function<bool(const QString &)> test) {
        std::optional<WalkFilter> filter;
        if (options.leavesOutAnything())
            filter.emplace(options, root);
        // The host gets a pointer into the optional, which is declared before it and therefore
        // outlives it.
        ModelWalk host(mask, std::move(test), filter ? &*filter : nullptr);
        host.moveFolderList(root);
        programState().scans.textFilterOn = true;
        ScanFolder(host, root, QString());
        // Switched off again because the flag would otherwise stay on for whatever uses the shared
        // state next.
        programState().scans.textFilterOn = false;
        return host.entries;
    };
    const QStringList alone = walk([](const QString &path) { return fileContainsText(path, QStringLiteral("needle"), Qt::CaseInsensitive); });
    // Guards against two short or empty lists agreeing by accident; the 72 matching pages leave
    // ample room above 50.
    QVERIFY(alone.size() > 50);
    // Shows that the exclusion really takes effect: s.htm holds the text, so only the excluded
    // folder can keep it off the list.
    QCOMPARE(alone.contains(root + QStringLiteral("/skipped/s.htm")), excluded.isEmpty());

    ContentTestPool pool(QStringLiteral("needle"), Qt::CaseInsensitive, skipBinary);
    pool.lookAhead(root, mask, options);
    // The walk ahead starts the tests without being asked (the scan's first folder).
    QTRY_VERIFY_WITH_TIMEOUT(pool.isStarted(root + QStringLiteral("/F2/sub8/p1.htm")), 20000);
    QCOMPARE(walk([&pool](const QString &path) { return pool.passes(path); }), alone);
    // The owner's rights are given back before the temporary tree is removed at the end of the
    // test.
    QFile::setPermissions(root + QStringLiteral("/closed"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner);
}

void TestContentTestPool::answersInTheScansOrderWhateverFinishesFirst_data()
{
    QTest::addColumn<QString>("aheadMask");
    QTest::addColumn<QString>("scanMask");
    QTest::newRow("the same files") << "*.htm" << "*.htm";
    QTest::newRow("the walk ahead takes more") << "*" << "*.htm";
    QTest::newRow("the scan takes more") << "*.htm" << "*";
    // The tree holds only htm and txt files, so this mask starts no test and every answer has to
    // come from the scan's own request.
    QTest::newRow("the walk ahead takes nothing") << "*.none" << "*";
}

// Each folder's first files are large, so their tests end after those of the files
// behind them; the scan's list keeps its own order all the same, whichever files the
// walk ahead started.
void TestContentTestPool::answersInTheScansOrderWhateverFinishesFirst()
{
    QFETCH(QString, aheadMask);
    QFETCH(QString, scanMask);
    QTemporaryDir tree;
    const QString root = tree.path();
    const QByteArray large = QByteArray(2 * 1024 * 1024, 'x');
    for (int folder = 0; folder < 4; ++folder)
        for (int page = 0; page < 20; ++page) {
            // Page numbers are padded to two digits, so sorting by name gives p02 before p10.
            // Pages 3, 7, 11, 15 and 19 become txt files, which is what makes the masks differ.
            const QString name = QStringLiteral("/d%1/p%2.%3").arg(folder).arg(page, 2, 10, QLatin1Char('0'))
                                     .arg(page % 4 == 3 ? QStringLiteral("txt") : QStringLiteral("htm"));
            // Pages 0 and 1 carry the 2 MB block, one without the text and one with it at the very
            // end.
            writeFile(root + name, (page < 2 ? large : QByteArray()) + (page % 3 ? "needle" : "none"));
        }
    const auto walk = [&](std::function<bool(const QString &)> test) {
        ModelWalk host(scanMask, std::move(test), nullptr);
        host.moveFolderList(root);
        programState().scans.textFilterOn = true;
        ScanFolder(host, root, QString());
        programState().scans.textFilterOn = false;
        return host.entries;
    };
    const QStringList alone = walk([](const QString &path) { return fileContainsText(path, QStringLiteral("needle"), Qt::CaseSensitive); });
    // Of 20 pages 13 hold the text, 10 of them htm, so four folders give 40 entries for *.htm and
    // 52 for *; both pass this bound.
    QVERIFY(alone.size() > 30);
    ContentTestPool pool(QStringLiteral("needle"), Qt::CaseSensitive);
    pool.lookAhead(root, aheadMask, WalkOptions());
    // The scan begins without waiting for the walk ahead, so it may ask for files whose tests are
    // finished, running or not yet started.
    QCOMPARE(walk([&pool](const QString &path) { return pool.passes(path); }), alone);
}

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestContentTestPool)
#include "tst_contenttestpool.moc"

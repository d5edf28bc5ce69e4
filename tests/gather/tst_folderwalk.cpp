// The scans' walk against a host of its own, without windows: the order the walk
// takes, and the stop, the content filter and the end of the program as the record
// the host hands it says, not the program's shared one.
#include "session/ProgramState.h"
#include "gather/FolderReading.h"
#include "gather/FolderWalk.h"
#include "gather/ReplaceEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
// The walk over the folders themselves, the browser stood in for by reading them; the
// host's own record, and a hook called each time events would be let through.
class RecordWalk final : public FolderWalkHost
{
public:
    QString openFolder() const override { return m_folder; }
    void moveFolderList(const QString &folder) override { m_folder = folder; }
    int subfolderCount() const override { return int(readSubfolders(m_folder).names.size()); }
    QString subfolderPath(int index) const override
    {
        return replaceEntryFor(m_folder, readSubfolders(m_folder).names.at(index));
    }
    QStringList fileNames() const override { return readFiles(m_folder, NameMask(QStringLiteral("*.htm"))).names; }
    int entryCount() const override { return int(entries.size()); }
    void appendEntry(const QString &entry) override { entries << entry; }
    void folderDone() override {}
    void tellListFull() override {}
    ScanState &state() override { return record; }
    bool letEventsThrough() override
    {
        ++events;
        return !onEvents || onEvents(*this);
    }
    bool passesContentTest(const QString &path) override
    {
        tested << path;
        return !path.contains(QLatin1String("hay"));
    }

    ScanState record;
    QStringList entries;
    QStringList tested;
    int events = 0;
    std::function<bool(RecordWalk &)> onEvents; // false: the program is ending

private:
    QString m_folder;
};
} // namespace

class TestFolderWalk : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetProgramState(); }
    void orderIsSubfoldersLastFirstThenFiles();
    void stopInTheHostsRecordEndsTheWalk_data();
    void stopInTheHostsRecordEndsTheWalk();
    void sharedRecordIsNotRead();
    void contentFilterAsTheRecordSays();
    void endingProgramAbandonsAtOnce();

private:
    // A fresh tree of its own for each case: A/a1, A/a2, A/X/x1, A/Y/y1, A/Y/Deep/d1
    // and A/hay.htm; returns the path of A.
    QString makeTree();
    QTemporaryDir m_dir;
    int m_trees = 0;
};

QString TestFolderWalk::makeTree()
{
    QString a = m_dir.path() + QStringLiteral("/tree%1/A").arg(++m_trees);
    for (const char *file : {"a1.htm", "a2.htm", "hay.htm", "X/x1.htm", "Y/y1.htm", "Y/Deep/d1.htm", "Y/skip.txt"}) {
        const QString full = a + QLatin1Char('/') + QLatin1String(file);
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
            qFatal("cannot write %s", qPrintable(full));
    }
    return a;
}

void TestFolderWalk::orderIsSubfoldersLastFirstThenFiles()
{
    const QString a = makeTree();
    RecordWalk host;
    host.moveFolderList(a);
    QVERIFY(!ScanFolder(host, a, QString()));
    QCOMPARE(host.entries, QStringList({a + "/Y/Deep/d1.htm", a + "/Y/y1.htm", a + "/X/x1.htm", a + "/a1.htm",
                                        a + "/a2.htm", a + "/hay.htm"}));
    QVERIFY(host.record.scanActive);
    QVERIFY(host.tested.isEmpty()); // no filter on: no content read
    QCOMPARE(host.openFolder(), a); // back where it started
}

void TestFolderWalk::stopInTheHostsRecordEndsTheWalk_data()
{
    QTest::addColumn<int>("stopAtEvent");
    QTest::addColumn<int>("kept");
    // Events come on entering each folder and after each file; a stop on a file's
    // event drops that file.
    QTest::newRow("on entering the first folder") << 1 << 0;
    QTest::newRow("on the first file") << 4 << 0;
    QTest::newRow("on the second file") << 5 << 1;
    QTest::newRow("on the last file") << 10 << 5;
}

void TestFolderWalk::stopInTheHostsRecordEndsTheWalk()
{
    QFETCH(int, stopAtEvent);
    QFETCH(int, kept);
    const QString a = makeTree();
    RecordWalk host;
    host.onEvents = [stopAtEvent](RecordWalk &walk) {
        if (walk.events == stopAtEvent) {
            walk.record.stopScan = true; // as the scan window's Stop sets it
            walk.record.scanActive = false;
        }
        return true;
    };
    host.moveFolderList(a);
    QVERIFY(ScanFolder(host, a, QString()));
    QCOMPARE(host.entries.size(), kept);
    QCOMPARE(host.events, stopAtEvent); // nothing more was looked at
}

void TestFolderWalk::sharedRecordIsNotRead()
{
    const QString a = makeTree();
    programState().scans.stopScan = true;
    programState().scans.textFilterOn = true;
    RecordWalk host;
    host.moveFolderList(a);
    QVERIFY(!ScanFolder(host, a, QString()));
    QCOMPARE(host.entries.size(), 6);
    QVERIFY(host.tested.isEmpty());
    QVERIFY(!programState().scans.scanActive); // set in the host's record only
}

void TestFolderWalk::contentFilterAsTheRecordSays()
{
    const QString a = makeTree();
    RecordWalk host;
    host.record.textFilterOn = true;
    host.moveFolderList(a);
    QVERIFY(!ScanFolder(host, a, QString()));
    QCOMPARE(host.tested.size(), 6); // each file matching the mask, once
    QVERIFY(!host.entries.contains(a + "/hay.htm"));
    QCOMPARE(host.entries.size(), 5);
}

void TestFolderWalk::endingProgramAbandonsAtOnce()
{
    const QString a = makeTree();
    RecordWalk host;
    host.onEvents = [](RecordWalk &walk) { return walk.events < 3; };
    host.moveFolderList(a);
    QVERIFY(ScanFolder(host, a, QString()));
    QCOMPARE(host.events, 3);
    QVERIFY(host.entries.isEmpty());
}

QTEST_GUILESS_MAIN(TestFolderWalk)
#include "tst_folderwalk.moc"

// The run history: what a run's write-backs record, taking a run back, the limits, and
// kills during a run or a take-back.
#include "engine/WriteBackQueue.h"
#include "program/StartupRecovery.h"
#include "platform/AppFolder.h"
#include "storage/FaultFixtures.h"
#include "history/RunHistory.h"
#include "storage/WriteJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <limits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using FaultFixtures::contentOf;
using FaultFixtures::put;

namespace {

// A run as the engine does it: every changed file through the write-back queue, recorded.
int recordRun(const QStringList &paths, const QByteArray &find, const QByteArray &replace)
{
    RunHistory::Recorder recorder(QString::fromLatin1(find), QString::fromLatin1(replace), true);
    {
        WriteBackQueue queue(4);
        for (const QString &path : paths) {
            ReadResult read = readWholeFile(path, 1 << 30);
            QByteArray now = read.bytes;
            const qint64 hits = now.count(find);
            now.replace(find, replace);
            queue.submit({path, now, read.snapshot, hits > 0, 0, &recorder, read.bytes, hits});
        }
    }
    return recorder.number();
}

} // namespace

class TestRunHistory : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;
    QTemporaryDir *m_files = nullptr;

    // Whether the pages' syncs are shared with the history's records here (see
    // DiskCommits): then the run keeps old pages as they are.
    bool sharedCommitsWithTheHistory()
    {
        struct stat pages {};
        struct stat history {};
        const int folderFd = ::open(QFile::encodeName(m_files->path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DiskCommits commits;
        const bool shared = folderFd >= 0 && commits.enlist(folderFd).valid() && ::fstat(folderFd, &pages) == 0
                            && ::stat(QFile::encodeName(RunHistory::folder()).constData(), &history) == 0
                            && pages.st_dev == history.st_dev;
        if (folderFd >= 0)
            ::close(folderFd);
        return shared;
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        QString path = m_files->filePath(name);
        if (!put(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("tst_runhistory"));
        // Whether the history keeps old pages as they are follows the shared sync, which
        // the machine's other unsynced work must not turn away between probe and run.
        DiskCommits::setOthersDirtyLimit(std::numeric_limits<qint64>::max());
        QStandardPaths::setTestModeEnabled(true);
        // The limits live in the settings; another copy of this test running meanwhile
        // (another build tree on the same machine) must not change them under this one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_data.filePath(QStringLiteral("settings")));
        AppFolder::setOverride(m_data.path()); // settings.ini
        WriteJournal::setFolder(m_data.filePath(QStringLiteral("journal")));
        RunHistory::setFolder(m_data.filePath(QStringLiteral("history")));
    }
    void init()
    {
        QDir(RunHistory::folder()).removeRecursively();
        RunHistory::setLimits({});
        m_files = new QTemporaryDir;
    }
    void cleanup() { delete m_files; }

    void recordsWhatIsRewritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("recorded"); // files in the entry; 0: no entry
        QTest::addColumn<bool>("asRunReads"); // the page's folder kept from its read to its write
        for (const bool kept : {false, true}) {
            const QString how = kept ? QStringLiteral(", its folder kept") : QString();
            QTest::newRow(qPrintable("rewritten" + how)) << "plain" << 1 << kept;
            QTest::newRow(qPrintable("unchanged" + how)) << "unchanged" << 0 << kept;
            QTest::newRow(qPrintable("symlink: the target" + how)) << "symlink" << 1 << kept;
            QTest::newRow(qPrintable("in a linked folder" + how)) << "linked folder" << 1 << kept;
            QTest::newRow(qPrintable("hard link" + how)) << "hardlink" << 1 << kept;
            QTest::newRow(qPrintable("failed write" + how)) << "failed" << 0 << kept;
        }
    }
    void recordsWhatIsRewritten()
    {
        QFETCH(QString, kind);
        QFETCH(int, recorded);
        QFETCH(bool, asRunReads);
        const QString target = file(QStringLiteral("page.htm"), kind == QLatin1String("unchanged") ? "nothing" : "a Old b Old");
        QString given = target;
        if (kind == QLatin1String("symlink")) {
            given = m_files->filePath(QStringLiteral("link.htm"));
            QVERIFY(QFile::link(target, given));
        } else if (kind == QLatin1String("linked folder")) {
            QVERIFY(QFile::link(m_files->path(), m_files->filePath(QStringLiteral("through"))));
            given = m_files->filePath(QStringLiteral("through/page.htm"));
        }
        const QString second = m_files->filePath(QStringLiteral("second.htm"));
        if (kind == QLatin1String("hardlink"))
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()), 0);
        RunHistory::Recorder *recorder = new RunHistory::Recorder(QStringLiteral("Old"), QStringLiteral("New"), true);
        quint64 oldInode = 0;
        {
            WriteBackQueue queue(2);
            ReadResult read = readWholeFile(given, 1 << 20, asRunReads ? KeepFolder::Yes : KeepFolder::No);
            QCOMPARE(bool(read.folder), asRunReads && kind != QLatin1String("symlink"));
            oldInode = read.snapshot.inode;
            QByteArray now = read.bytes;
            now.replace("Old", "New");
            if (kind == QLatin1String("failed"))
                QVERIFY(put(target, "edited meanwhile, longer"));
            WriteBackQueue::Job job{given, now, read.snapshot, now != read.bytes, 0, recorder, read.bytes, 2};
            job.folder = read.folder;
            queue.submit(std::move(job));
        }
        const int number = recorder->number();
        delete recorder;
        const std::vector<RunHistory::Run> runs = RunHistory::runs();
        if (recorded == 0) {
            QVERIFY(runs.empty());
            return;
        }
        QCOMPARE(int(runs.size()), 1);
        const RunHistory::Run &run = runs.front();
        QCOMPARE(run.number, number);
        QCOMPARE(run.find, QStringLiteral("Old"));
        QCOMPARE(run.files.size(), size_t(recorded));
        QCOMPARE(run.files[0].path, QFileInfo(target).canonicalFilePath());
        QCOMPARE(run.files[0].hits, 2);
        QVERIFY(run.canBeTakenBack());
        QByteArray old;
        QVERIFY(RunHistory::oldBytes(run.files[0], old));
        QCOMPARE(old, QByteArray("a Old b Old"));
        // Replaced on the history's file system (where its syncs are shared), the old
        // page is kept as it is: the same file under a second name in the entry, while
        // the page has its one name. A page with several names is rewritten in place.
        const QString &copy = run.files[0].copyPath;
        if (kind != QLatin1String("hardlink") && sharedCommitsWithTheHistory()) {
            QVERIFY(!copy.isEmpty());
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(copy).constData(), &st), 0);
            QCOMPARE(quint64(st.st_ino), oldInode);
            QCOMPARE(st.st_nlink, nlink_t(1));
        } else {
            QVERIFY(copy.isEmpty());
        }
        struct stat page {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &page), 0);
        QCOMPARE(page.st_nlink, nlink_t(kind == QLatin1String("hardlink") ? 2 : 1));
        if (kind == QLatin1String("hardlink")) {
            QCOMPARE(contentOf(second), QByteArray("a New b New"));
            QVERIFY(RunHistory::takeBack(run).allTakenBack());
            QCOMPARE(contentOf(second), QByteArray("a Old b Old"));
        }
    }

    void takesBackExactly_data()
    {
        QTest::addColumn<QString>("afterRun");
        QTest::addColumn<bool>("evenIfChanged");
        QTest::addColumn<QByteArray>("expected"); // the second page's content after
        QTest::addColumn<QString>("listedAs");
        QTest::newRow("unchanged") << "" << false << QByteArray("x Old") << "takenBack";
        QTest::newRow("changed since") << "edit" << false << QByteArray("edited by hand") << "changedSince";
        QTest::newRow("changed since, asked") << "edit" << true << QByteArray("x Old") << "takenBack";
        QTest::newRow("deleted") << "delete" << false << QByteArray("<unreadable>") << "missing";
    }
    void takesBackExactly()
    {
        QFETCH(QString, afterRun);
        QFETCH(bool, evenIfChanged);
        QFETCH(QByteArray, expected);
        QFETCH(QString, listedAs);
        // The Replace text already stood in a page before the run: it stays.
        const QString first = file(QStringLiteral("a.htm"), "Old and New");
        const QString second = file(QStringLiteral("b.htm"), "x Old");
        QVERIFY(QFile::setPermissions(second, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        const int number = recordRun({first, second}, "Old", "New");
        QVERIFY(number > 0);
        if (afterRun == QLatin1String("edit"))
            QVERIFY(put(second, "edited by hand"));
        if (afterRun == QLatin1String("delete"))
            QVERIFY(QFile::remove(second));
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(0, run));
        QCOMPARE(run.number, number);
        const RunHistory::TakeBack done = RunHistory::takeBack(run, {}, evenIfChanged);
        QCOMPARE(contentOf(first), QByteArray("Old and New"));
        QCOMPARE(contentOf(second), expected);
        const QString secondPath = QFileInfo(first).canonicalPath() + QStringLiteral("/b.htm");
        const QStringList &list = listedAs == QLatin1String("takenBack") ? done.takenBack
                                  : listedAs == QLatin1String("missing") ? done.missing
                                                                         : done.changedSince;
        QVERIFY2(list.contains(secondPath), qPrintable(list.join(u',')));
        if (listedAs == QLatin1String("takenBack")) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(second).constData(), &st), 0);
            QCOMPARE(st.st_mode & 07777, mode_t(0640));
        }
        // The take-back is a run of its own, and can itself be taken back.
        RunHistory::Run back;
        QVERIFY(RunHistory::findRun(0, back));
        QCOMPARE(back.number, done.entry);
        QCOMPARE(back.takesBack, number);
        QVERIFY(RunHistory::takeBack(back).allTakenBack());
        QCOMPARE(contentOf(first), QByteArray("New and New"));
    }

    // The records share packs: one dropped after its write failed, or one cut short at
    // the end of a pack by a kill, leaves the records around it readable.
    void recordsAroundADroppedOne_data()
    {
        QTest::addColumn<bool>("cutTheLast");
        QTest::newRow("a failed write in the middle") << false;
        QTest::newRow("the last record cut short") << true;
    }
    void recordsAroundADroppedOne()
    {
        QFETCH(bool, cutTheLast);
        const QStringList paths{file(QStringLiteral("a.htm"), "a Old"), file(QStringLiteral("b.htm"), "b Old"),
                                file(QStringLiteral("c.htm"), "c Old")};
        int number = 0;
        {
            // One writer after another: every record in one pack.
            RunHistory::Recorder recorder(QStringLiteral("Old"), QStringLiteral("New"), true);
            for (const QString &path : paths) {
                const ReadResult read = readWholeFile(path, 1 << 20);
                QByteArray now = read.bytes;
                now.replace("Old", "New");
                const RunHistory::Recorder::Slot slot =
                    recorder.beforeRewrite(path, read.snapshot, read.bytes, PiecedBytes(now), 1);
                const bool fails = !cutTheLast && path == paths[1];
                recorder.afterRewrite(slot, !fails && writeFileSafely(path, now, read.snapshot).ok());
            }
            number = recorder.number();
        }
        const QStringList packs = QDir(RunHistory::folder() + QStringLiteral("/%1").arg(number, 6, 10, QLatin1Char('0')))
                                      .entryList({QStringLiteral("*.pack")}, QDir::Files);
        QCOMPARE(packs.size(), 1);
        QStringList expected{QFileInfo(paths[0]).canonicalFilePath(), QFileInfo(paths[2]).canonicalFilePath()};
        if (cutTheLast) {
            QFile pack(RunHistory::folder() + QStringLiteral("/%1/").arg(number, 6, 10, QLatin1Char('0')) + packs[0]);
            QVERIFY(pack.resize(pack.size() - 2)); // the old bytes of c.htm lose their end
            expected[1] = QFileInfo(paths[1]).canonicalFilePath();
        }
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(number, run));
        QStringList listed;
        for (const RunHistory::FileRecord &f : run.files)
            if (f.hasCopy)
                listed << f.path;
        QCOMPARE(listed, expected);
        QVERIFY(RunHistory::takeBack(run, expected).allTakenBack());
        QCOMPARE(contentOf(paths[0]), QByteArray("a Old"));
        QCOMPARE(contentOf(cutTheLast ? paths[1] : paths[2]), cutTheLast ? QByteArray("b Old") : QByteArray("c Old"));
    }

    // A damaged record in the middle of a pack is told, by its file's name where the
    // record still gives it, and counted as failed; the records after it are read.
    void damagedRecordIsToldAndTheRestRead_data()
    {
        QTest::addColumn<QByteArray>("from"); // in b.htm's header; empty: the whole header
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("told");
        QTest::newRow("a size that is no number") << QByteArray("old-size: 5") << QByteArray("old-size: ?")
                                                  << "b.htm: its record in the history is damaged";
        QTest::newRow("its first line") << QByteArray("valdrix-run-record 1") << QByteArray("valdrix-run-reXord 1")
                                        << "b.htm: its record in the history is damaged";
        QTest::newRow("its name as well") << QByteArray() << QByteArray() << "1.pack at byte ";
    }
    void damagedRecordIsToldAndTheRestRead()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, told);
        const QStringList paths{file(QStringLiteral("a.htm"), "a Old"), file(QStringLiteral("b.htm"), "b Old"),
                                file(QStringLiteral("c.htm"), "c Old")};
        int number = 0;
        {
            // One writer after another: every record in one pack.
            RunHistory::Recorder recorder(QStringLiteral("Old"), QStringLiteral("New"), true);
            for (const QString &path : paths) {
                const ReadResult read = readWholeFile(path, 1 << 20);
                QByteArray now = read.bytes;
                now.replace("Old", "New");
                const auto slot = recorder.beforeRewrite(path, read.snapshot, read.bytes, PiecedBytes(now), 1);
                recorder.afterRewrite(slot, writeFileSafely(path, now, read.snapshot).ok());
            }
            number = recorder.number();
        }
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(number, run));
        QCOMPARE(run.files.size(), size_t(3));
        QCOMPARE(run.files[0].recordPath, run.files[2].recordPath);
        QFile pack(run.files[1].recordPath);
        QVERIFY(pack.open(QIODevice::ReadWrite));
        QByteArray bytes = pack.readAll();
        const qint64 at = run.files[1].recordOffset;
        const qint64 end = run.files[2].recordOffset;
        QByteArray record = bytes.mid(at, end - at);
        const qsizetype headEnd = record.indexOf("\nend\n") + 5;
        if (from.isEmpty())
            record.replace(0, headEnd, QByteArray(headEnd, 'x'));
        else
            record.replace(from, to);
        bytes.replace(at, end - at, record);
        QVERIFY(pack.seek(0) && pack.write(bytes) == bytes.size());
        pack.close();

        QVERIFY(RunHistory::findRun(number, run));
        QStringList listed;
        for (const RunHistory::FileRecord &f : run.files)
            listed << QFileInfo(f.path).fileName();
        QCOMPARE(listed, QStringList({"a.htm", "c.htm"}));
        QCOMPARE(run.damaged.size(), 1);
        QVERIFY2(run.damaged[0].contains(told), qPrintable(run.damaged[0]));
        QVERIFY(!run.canBeTakenBack());
        const RunHistory::TakeBack done = RunHistory::takeBack(run);
        QVERIFY(!done.allTakenBack());
        QCOMPARE(done.failed, run.damaged);
        QCOMPARE(done.takenBack.size(), 2);
        QCOMPARE(contentOf(paths[0]), QByteArray("a Old"));
        QCOMPARE(contentOf(paths[1]), QByteArray("b New"));
        QCOMPARE(contentOf(paths[2]), QByteArray("c Old"));
    }

    // A big page's old bytes are copied from the page itself, as long as it is still the
    // page the run read; else they come from what the run read.
    void keepsABigPageAsRead_data()
    {
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::newRow("as read") << false;
        QTest::newRow("changed after the read") << true;
    }
    void keepsABigPageAsRead()
    {
        QFETCH(bool, changedMeanwhile);
        const QByteArray page = QByteArray("<p>Old page line</p>\r\n").repeated(60000); // 1.3 MB
        const QString path = file(QStringLiteral("big.htm"), page);
        const ReadResult read = readWholeFile(path, 1 << 30);
        if (changedMeanwhile) {
            QByteArray other = page;
            other.replace("Old", "Odd");
            QVERIFY(put(path, other));
        }
        QByteArray now = read.bytes;
        now.replace("Old", "New");
        int number = 0;
        {
            RunHistory::Recorder recorder(QStringLiteral("Old"), QStringLiteral("New"), true);
            const RunHistory::Recorder::Slot slot =
                recorder.beforeRewrite(path, read.snapshot, read.bytes, PiecedBytes(now), 60000);
            recorder.afterRewrite(slot, true); // as if written, so that the record stays
            number = recorder.number();
        }
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(number, run));
        QCOMPARE(run.files.size(), size_t(1));
        QByteArray old;
        QVERIFY(RunHistory::oldBytes(run.files[0], old));
        QVERIFY(old == page);
    }

    // An entry written before the records shared packs: one record file each.
    void readsAnEntryOfOneFileARecord()
    {
        const QString page = file(QStringLiteral("old.htm"), "x New");
        const QString dir = RunHistory::folder() + QStringLiteral("/000001");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(put(dir + QStringLiteral("/run"), "valdrix-run 1\nnumber: 1\ntime: 2026-11-30T10:00:00.000Z\nfind: Old\n"
                                                   "replace: New\nmatch-case: yes\ntakes-back: 0\ncomplete: yes\n"
                                                   "state: done\nend\n"));
        const auto hash = [](const QByteArray &b) {
            return QByteArray::number(WriteJournal::hashOf(b.constData(), b.size()), 16).rightJustified(16, '0');
        };
        const QByteArray record = "valdrix-run-file 1\nfile: " + QFileInfo(page).canonicalFilePath().toUtf8().toPercentEncoding("/")
                                  + "\ndevice: 0\ninode: 0\nmtime-ns: 0\nold-size: 5\nold-xxh3: " + hash("x Old")
                                  + "\nnew-size: 5\nnew-xxh3: " + hash("x New") + "\nhits: 1\ncopy: yes\nend\nx Old";
        QVERIFY(put(dir + QStringLiteral("/1.file"), record));
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(0, run));
        QCOMPARE(run.files.size(), size_t(1));
        QVERIFY(run.canBeTakenBack());
        QVERIFY(RunHistory::takeBack(run).allTakenBack());
        QCOMPARE(contentOf(page), QByteArray("x Old"));
    }

    // A run cut short between giving an old page its second name in the entry and
    // writing its record leaves a copy no record names: the page it is would keep two
    // names, and be rewritten in place by the next run, copy and all. Settling the entry
    // takes such copies away and keeps the named ones.
    void cutShortEntryLosesCopiesNoRecordNames()
    {
        if (!sharedCommitsWithTheHistory())
            QSKIP("old pages are copied here, not kept as they are");
        const QString kept = file(QStringLiteral("kept.htm"), "a Old");
        const QString cut = file(QStringLiteral("cut.htm"), "b Old");
        QVERIFY(recordRun({kept}, "Old", "New") > 0);
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(0, run));
        QCOMPARE(run.files.size(), size_t(1));
        const QString entry = QFileInfo(run.files[0].recordPath).absolutePath();
        const QString stray = entry + QStringLiteral("/7.old");
        QCOMPARE(::link(QFile::encodeName(cut).constData(), QFile::encodeName(stray).constData()), 0);
        QByteArray head = contentOf(entry + QStringLiteral("/run"));
        head.replace("state: done", "state: running");
        QVERIFY(put(entry + QStringLiteral("/run"), head));
        RunHistory::settleCutShort();
        QVERIFY(!QFile::exists(stray));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(cut).constData(), &st), 0);
        QCOMPARE(st.st_nlink, nlink_t(1));
        QVERIFY(RunHistory::findRun(0, run));
        QVERIFY(run.cutShort);
        QVERIFY(run.canBeTakenBack());
        QVERIFY(RunHistory::takeBack(run).allTakenBack());
        QCOMPARE(contentOf(kept), QByteArray("a Old"));
    }

    // Listing the runs reads only the records' headers; one with a path longer than
    // the first read (non-ASCII names are percent-encoded, three bytes a byte) is whole.
    void listsARecordWithAVeryLongPath()
    {
        QString folder = m_files->path();
        for (int depth = 0; depth < 12; ++depth)
            folder += QLatin1Char('/') + QString(120, QChar(0xE4));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/page.htm");
        QVERIFY(put(path, "Old"));
        QVERIFY(recordRun({path}, "Old", "New") > 0);
        const std::vector<RunHistory::Run> runs = RunHistory::runs();
        QCOMPARE(runs.size(), size_t(1));
        QCOMPARE(runs.front().files.size(), size_t(1));
        QCOMPARE(runs.front().files.front().path, path);
    }

    // The limits are kept in settings.ini with the other options; one set where earlier
    // versions kept it counts until settings.ini has its own.
    void limitsLiveInSettingsIni()
    {
        const QString ini = AppFolder::configFile(QStringLiteral("settings.ini"));
        QFile::remove(ini);
        QSettings earlier;
        earlier.setValue(QStringLiteral("History/MaxRuns"), 7);
        earlier.sync();
        QCOMPARE(RunHistory::limits().maxRuns, 7);
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("History/MaxRuns"), 4);
        }
        QCOMPARE(RunHistory::limits().maxRuns, 4);
        RunHistory::setLimits({3, 5000});
        const QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("History/MaxRuns")).toInt(), 3);
        QCOMPARE(settings.value(QStringLiteral("History/MaxBytes")).toLongLong(), 5000);
        earlier.remove(QStringLiteral("History"));
    }

    void limits_data()
    {
        QTest::addColumn<int>("maxRuns");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("newestCanBeTakenBack");
        QTest::newRow("count") << 3 << (qint64(1) << 30) << 3 << true;
        QTest::newRow("size") << 20 << qint64(7000) << 2 << true;
        QTest::newRow("run too big: the older runs stay") << 20 << qint64(100) << 5 << false;
    }
    void limits()
    {
        QFETCH(int, maxRuns);
        QFETCH(qint64, maxBytes);
        QFETCH(int, kept);
        QFETCH(bool, newestCanBeTakenBack);
        RunHistory::setLimits({maxRuns, maxBytes});
        const QByteArray page = QByteArray("Old ").repeated(750); // 3000 bytes kept per run, and a header
        QStringList numbers;
        for (int i = 0; i < 5; ++i) {
            const QString path = file(QStringLiteral("p%1.htm").arg(i), page);
            numbers << QString::number(recordRun({path}, "Old", "New"));
            QCOMPARE(contentOf(path), QByteArray("New ").repeated(750)); // written either way
        }
        const std::vector<RunHistory::Run> runs = RunHistory::runs();
        QCOMPARE(int(runs.size()), kept);
        QCOMPARE(QString::number(runs.front().number), numbers.last()); // the oldest went first
        QCOMPARE(runs.front().canBeTakenBack(), newestCanBeTakenBack);
        if (!newestCanBeTakenBack)
            QVERIFY(!RunHistory::takeBack(runs.front()).allTakenBack());
        // The dropped entries leave the list at once and the disk soon after, their
        // removal left until the run that dropped them has written its files.
        const QDir history(RunHistory::folder());
        QTRY_VERIFY_WITH_TIMEOUT(history.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size() == kept, 20000);
    }

    // A kill between making a run's folder and putting its head in place leaves a folder
    // without a head: "last" is the newest run that can be read meanwhile, and the next
    // start takes the folder away, unless a run is making it right now.
    void entryCutAtItsStart_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("beingMade");
        QTest::newRow("an empty folder") << "" << false;
        QTest::newRow("its lock alone") << "lock" << false;
        QTest::newRow("its head not yet renamed into place") << "run.new" << false;
        QTest::newRow("a run making it right now") << "lock" << true;
    }
    void entryCutAtItsStart()
    {
        QFETCH(QString, left);
        QFETCH(bool, beingMade);
        const int first = recordRun({file(QStringLiteral("a.htm"), "a Old")}, "Old", "New");
        const QString cut = QFileInfo(RunHistory::folder() + QStringLiteral("/%1").arg(first + 1, 6, 10, QLatin1Char('0'))).filePath();
        QVERIFY(QDir().mkpath(cut));
        if (!left.isEmpty())
            QVERIFY(put(cut + QLatin1Char('/') + left, left == QLatin1String("run.new") ? QByteArray("valdrix-run 1\n") : QByteArray()));
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(0, run));
        QCOMPARE(run.number, first);
        const int held = ::open(QFile::encodeName(RunHistory::folder() + QStringLiteral("/lock")).constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(held >= 0);
        if (beingMade)
            QCOMPARE(::flock(held, LOCK_EX), 0);
        recoverFromKill();
        ::close(held);
        QCOMPARE(QFileInfo::exists(cut), beingMade);
        QCOMPARE(int(RunHistory::runs().size()), 1);
    }

    // The number after 999999 has seven digits: it is listed, and "last" is it.
    void numbersPastSixDigits()
    {
        const int first = recordRun({file(QStringLiteral("a.htm"), "a Old")}, "Old", "New");
        const QString history = RunHistory::folder();
        QVERIFY(QDir(history).rename(QStringLiteral("%1").arg(first, 6, 10, QLatin1Char('0')), QStringLiteral("999999")));
        QCOMPARE(recordRun({file(QStringLiteral("b.htm"), "b Old")}, "Old", "New"), 1000000);
        const std::vector<RunHistory::Run> runs = RunHistory::runs();
        QCOMPARE(runs.size(), size_t(2));
        QCOMPARE(runs[0].number, 1000000);
        RunHistory::Run last;
        QVERIFY(RunHistory::findRun(0, last));
        QCOMPARE(last.number, 1000000);
        QVERIFY(RunHistory::takeBack(last).allTakenBack());
        QCOMPARE(contentOf(m_files->filePath(QStringLiteral("b.htm"))), QByteArray("b Old"));
    }

    // A FIFO where the history or the journal keeps a file of its own is never opened,
    // so nothing waits on it: the start, the list and the next run go on.
    void fifoInPlaceOfAFileOfOurs_data()
    {
        QTest::addColumn<QString>("planted"); // beside the history's folder: "journal/..."
        QTest::newRow("an entry's head") << "history/000001/run";
        QTest::newRow("an entry's lock") << "history/000001/lock";
        QTest::newRow("a pack") << "history/000001/9.pack";
        QTest::newRow("the history's lock") << "history/lock";
        QTest::newRow("the journal's lock") << "journal/writes.lock";
    }
    void fifoInPlaceOfAFileOfOurs()
    {
        QFETCH(QString, planted);
        const QString page = file(QStringLiteral("a.htm"), "a Old");
        QCOMPARE(recordRun({page}, "Old", "New"), 1);
        const QString second = file(QStringLiteral("b.htm"), "b Old");
        const QString fifo = QFileInfo(RunHistory::folder()).absolutePath() + QLatin1Char('/') + planted;
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const int code = FaultFixtures::runInChild([&] {
            ::alarm(20); // a hang fails the test
            recoverFromKill();
            (void)RunHistory::runs();
            RunHistory::Run run;
            if (RunHistory::findRun(0, run))
                RunHistory::takeBack(run);
            return recordRun({page, second}, "Old", "New") > 1 ? 0 : 2;
        });
        QCOMPARE(code, 0);
        QFile::remove(fifo);
        RunHistory::Run last;
        QVERIFY(RunHistory::findRun(0, last));
        QVERIFY(last.number > 1);
    }

    // A kill at a random moment: every file old or new, the next start settles the
    // entry, which lists exactly the files that hold their new content.
    void killAtRandomMoments_data()
    {
        QTest::addColumn<bool>("duringTakeBack");
        QTest::newRow("during a run") << false;
        QTest::newRow("during a take-back") << true;
    }
    void killAtRandomMoments()
    {
        QFETCH(bool, duringTakeBack);
        const QByteArray oldPage = QByteArray("<p>Old</p>\n").repeated(2000);
        QByteArray newPage = oldPage;
        newPage.replace("Old", "New");
        for (int round = 0; round < 6; ++round) {
            QDir(RunHistory::folder()).removeRecursively();
            QStringList paths;
            for (int i = 0; i < 40; ++i)
                paths << file(QStringLiteral("r%1-%2.htm").arg(round).arg(i), oldPage);
            RunHistory::Run run;
            if (duringTakeBack) {
                recordRun(paths, "Old", "New");
                QVERIFY(RunHistory::findRun(0, run));
            }
            const pid_t child = ::fork();
            if (child == 0) {
                if (duringTakeBack)
                    RunHistory::takeBack(run);
                else
                    recordRun(paths, "Old", "New");
                ::_exit(0);
            }
            QVERIFY(child > 0);
            ::usleep(useconds_t(QRandomGenerator::global()->bounded(2000, 40000)));
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            recoverFromKill();
            const QByteArray wrote = duringTakeBack ? oldPage : newPage;
            QStringList holdingWhatWasWritten;
            for (const QString &path : paths) {
                const QByteArray now = contentOf(path);
                QVERIFY2(now == oldPage || now == newPage, qPrintable(path));
                if (now == wrote)
                    holdingWhatWasWritten << QFileInfo(path).canonicalFilePath();
            }
            RunHistory::Run last;
            const bool any = RunHistory::findRun(0, last) && last.takesBack == (duringTakeBack ? run.number : 0)
                             && last.number != run.number;
            QStringList listed;
            if (any)
                for (const RunHistory::FileRecord &f : last.files)
                    listed << f.path;
            listed.sort();
            holdingWhatWasWritten.sort();
            QCOMPARE(listed, holdingWhatWasWritten);
            if (any && listed.size() < paths.size() && WIFSIGNALED(status))
                QVERIFY(last.cutShort);
        }
    }
};

QTEST_GUILESS_MAIN(TestRunHistory)
#include "tst_runhistory.moc"

// Writes cut short by a kill, and what the next start (or the next write of the same file)
// makes of them: every file back to exactly its old or its new content under all its
// names, and nothing of ours left beside it, while files merely named like ours stay.
// The kills are aimed with strace's fault injection: the writer, a child run of this
// program, gets SIGKILL on entering the n-th call of a given system call.

#include "FaultFixtures.h"
#include "storage/SafeWrite.h"
#include "storage/WriteJournal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <map>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace FaultFixtures;

namespace {

ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

dev_t deviceOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

QByteArray lines(char c, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray(40, char(c + i % 20)) + " needle\n";
    return bytes;
}

// The arguments for a child run of this program that writes or recovers (see main).
QStringList writerArguments(const QString &journal, const QString &path, const QString &newContentFile)
{
    return {QCoreApplication::applicationFilePath(), QStringLiteral("--write"), journal, path, newContentFile};
}

QStringList recoveryArguments(const QString &journal)
{
    return {QCoreApplication::applicationFilePath(), QStringLiteral("--recover"), journal};
}

// A folder with a page under two names (or one), and a journal folder of its own (in a
// data folder of its own: the run history goes beside the journal).
struct Fixture
{
    QTemporaryDir dir;
    QTemporaryDir data;
    QDir journal{data.filePath(QStringLiteral("journal"))};
    QTemporaryDir scratch; // the child's new content, kept away from the page's folder
    QString page = dir.filePath(QStringLiteral("page.htm"));
    QString twin = dir.filePath(QStringLiteral("twin.txt"));
    QString newContentFile = scratch.filePath(QStringLiteral("new"));
    bool linked = true;

    Fixture()
    {
        QDir().mkpath(journal.path());
        WriteJournal::setFolder(journal.path());
    }
    ~Fixture() { WriteJournal::setFolder(QString()); }

    void reset(const QByteArray &oldContent, const QByteArray &newContent)
    {
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
        for (const QString &name : QDir(journal.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(journal.filePath(name));
        put(page, oldContent);
        if (linked)
            QVERIFY(::link(QFile::encodeName(page).constData(), QFile::encodeName(twin).constData()) == 0);
        put(newContentFile, newContent);
    }
    QStringList names() const { return linked ? QStringList{"page.htm", "twin.txt"} : QStringList{"page.htm"}; }
    // Everything in the journal's folder but the claims' lock file, which stays.
    QStringList records() const
    {
        QStringList files = QDir(journal.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeOne(QStringLiteral("writes.lock"));
        return files;
    }
};

// The record an in-place write of the fixture's page leaves when killed, its old content
// `oldContent`, kept in `copy`, its new content "new".
WriteJournal::Intent leaveHalfWrittenRecord(const Fixture &fx, const QString &copy, const QByteArray &oldContent)
{
    WriteJournal::Intent in;
    in.kind = WriteJournal::Intent::Kind::InPlace;
    in.file = QFile::encodeName(fx.page);
    in.device = deviceOf(fx.page);
    in.inode = inodeOf(fx.page);
    in.copy = QFile::encodeName(copy);
    in.oldSize = oldContent.size();
    in.oldHash = WriteJournal::hashOf(oldContent.constData(), oldContent.size());
    in.newSize = 3;
    in.newHash = WriteJournal::hashOf("new", 3);
    put(fx.journal.filePath(QStringLiteral("1-1.intent")), WriteJournal::encode(in));
    return in;
}

} // namespace

class TestInterruptedWrites : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void killedAtAnyPoint_data();
    void killedAtAnyPoint();
    void killedDuringRecovery();
    void rewriteSettlesPendingRecordFirst_data();
    void rewriteSettlesPendingRecordFirst();
    void recoveryRemovesOnlyOurLeftovers();
    void recordOfLiveWriteIsLeftAlone();
    void recordSetAsideNeverUndoesLaterEdits_data();
    void recordSetAsideNeverUndoesLaterEdits();
    void recordSetAsideStillMendsAnUntouchedPage();
    void claimedFileIsNotWrittenByAnother_data();
    void claimedFileIsNotWrittenByAnother();
    void recordFormat_data();
    void recordFormat();
    void sameSizeChangeWithMtimePutBack_data();
    void sameSizeChangeWithMtimePutBack();
};

void TestInterruptedWrites::init()
{
    if (QTest::currentTestFunction() == QByteArray("killedAtAnyPoint")
        || QTest::currentTestFunction() == QByteArray("killedDuringRecovery")
        || QTest::currentTestFunction() == QByteArray("rewriteSettlesPendingRecordFirst")) {
        if (strace().isEmpty())
            QSKIP("strace is not installed (Debian package strace)");
    }
}

void TestInterruptedWrites::killedAtAnyPoint_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("oldLines");
    QTest::addColumn<int>("newLines");
    QTest::addColumn<bool>("relative"); // the writer names the page relative to its folder
    // Shorter: cut between the write and the truncation, old lines remain at the end.
    QTest::newRow("hard-linked, shorter") << true << 400 << 300 << false;
    QTest::newRow("hard-linked, longer") << true << 300 << 400 << false;
    QTest::newRow("hard-linked, same size") << true << 300 << 300 << false;
    QTest::newRow("hard-linked, relative path") << true << 400 << 300 << true;
    QTest::newRow("one name") << false << 300 << 200 << false;
    QTest::newRow("one name, relative path") << false << 300 << 200 << true;
}

// The child rewrites the page and is killed on entering each of its writing calls in
// turn; the recovery then leaves both names old or new, and nothing else behind.
void TestInterruptedWrites::killedAtAnyPoint()
{
    QFETCH(bool, linked);
    QFETCH(int, oldLines);
    QFETCH(int, newLines);
    QFETCH(bool, relative);
    Fixture fx;
    fx.linked = linked;
    const QByteArray oldContent = lines('a', oldLines);
    QByteArray newContent = lines('a', newLines);
    newContent.replace("needle", "thread"); // same size where the line counts are
    const QStringList child = writerArguments(fx.journal.path(), relative ? QStringLiteral("page.htm") : fx.page,
                                              fx.newContentFile);
    const QString workingDirectory = relative ? fx.dir.path() : QString();

    fx.reset(oldContent, newContent);
    std::map<QString, int> calls;
    QVERIFY(runTraced(child, QString(), 0, &calls, workingDirectory));
    QCOMPARE(contentOf(fx.page), newContent);
    QVERIFY2(!calls.empty(), "strace saw none of the writer's calls (is ptrace allowed here?)");

    int kills = 0;
    for (const auto &[call, count] : calls) {
        for (int n = 1; n <= count; ++n) {
            const QString point = QStringLiteral("%1 #%2").arg(call).arg(n);
            fx.reset(oldContent, newContent);
            const ino_t inode = inodeOf(fx.page);
            QVERIFY2(runTraced(child, call, n, nullptr, workingDirectory), qPrintable(point));
            ++kills;

            const WriteJournal::Recovery recovery = WriteJournal::recoverPending();
            QVERIFY2(recovery.unsettled.isEmpty(), qPrintable(point + ": " + recovery.unsettled.join("; ")));
            const QByteArray now = contentOf(fx.page);
            QVERIFY2(now == oldContent || now == newContent, qPrintable(point + ": neither old nor new"));
            if (linked) {
                QVERIFY2(contentOf(fx.twin) == now, qPrintable(point + ": the names differ"));
                QCOMPARE(inodeOf(fx.twin), inode);
            }
            QVERIFY2(namesBesides(fx.dir.path(), fx.names()).isEmpty(),
                     qPrintable(point + ": left " + namesBesides(fx.dir.path(), fx.names()).join(", ")));
            QVERIFY2(fx.records().isEmpty(), qPrintable(point + ": record left " + fx.records().join(", ")));
        }
    }
    QVERIFY(kills > 5);
}

// A kill of the recovery itself, at any point, is set right by the next one.
void TestInterruptedWrites::killedDuringRecovery()
{
    Fixture fx;
    const QByteArray oldContent = lines('a', 400);
    const QByteArray newContent = lines('k', 250);
    const auto cutWrite = [&] {
        fx.reset(oldContent, newContent);
        return runTraced(writerArguments(fx.journal.path(), fx.page, fx.newContentFile), QStringLiteral("ftruncate"), 1);
    };
    QVERIFY(cutWrite());
    const QByteArray cut = contentOf(fx.page);
    QVERIFY2(cut != oldContent && cut != newContent, "the kill did not cut the page");

    std::map<QString, int> calls;
    QVERIFY(runTraced(recoveryArguments(fx.journal.path()), QString(), 0, &calls));
    QCOMPARE(contentOf(fx.page), oldContent);
    for (const auto &[call, count] : calls) {
        for (int n = 1; n <= count; ++n) {
            const QString point = QStringLiteral("%1 #%2").arg(call).arg(n);
            QVERIFY(cutWrite());
            QVERIFY2(runTraced(recoveryArguments(fx.journal.path()), call, n), qPrintable(point));
            QVERIFY2(WriteJournal::recoverPending().unsettled.isEmpty(), qPrintable(point));
            QVERIFY2(contentOf(fx.page) == oldContent && contentOf(fx.twin) == oldContent, qPrintable(point));
            QVERIFY2(namesBesides(fx.dir.path(), fx.names()).isEmpty(), qPrintable(point));
            QVERIFY2(fx.records().isEmpty(), qPrintable(point));
        }
    }
}

// A run that reads a page cut by another program's kill and then writes it: the page is
// set right first, and the run's write, made from the cut text, is refused.
void TestInterruptedWrites::rewriteSettlesPendingRecordFirst_data()
{
    QTest::addColumn<bool>("inSeries");
    QTest::newRow("one write") << false;
    QTest::newRow("a run's writer") << true; // looks through the records' folder it keeps
}

void TestInterruptedWrites::rewriteSettlesPendingRecordFirst()
{
    QFETCH(bool, inSeries);
    Fixture fx;
    const QByteArray oldContent = lines('a', 400);
    fx.reset(oldContent, lines('k', 250));
    QVERIFY(runTraced(writerArguments(fx.journal.path(), fx.page, fx.newContentFile), QStringLiteral("ftruncate"), 1));
    const ReadResult cut = readWholeFile(fx.page, 1 << 20);
    QVERIFY(cut.ok());
    QVERIFY(cut.bytes != oldContent);
    QThread::msleep(20); // past the clock tick of the file's times

    WriteJournal::Record series;
    BatchWrite batch;
    if (inSeries) {
        QCOMPARE(series.openSeries(), 0);
        batch.series = &series;
    }
    const FileResult written = writeFileSafely(fx.page, PiecedBytes(cut.bytes + "more"), cut.snapshot, batch);
    QCOMPARE(written.status, FileResult::Status::Changed);
    QCOMPARE(contentOf(fx.page), oldContent);
    QCOMPARE(contentOf(fx.twin), oldContent);
    QCOMPARE(namesBesides(fx.dir.path(), fx.names()), QStringList());
    series.discard();
    QCOMPARE(fx.records(), QStringList());

    const ReadResult again = readWholeFile(fx.page, 1 << 20);
    QVERIFY(writeFileSafely(fx.page, "new", again.snapshot).ok());
    QCOMPARE(contentOf(fx.twin), QByteArray("new"));
}

// Records written as a killed writer leaves them: what they name beside their file and
// with our prefix is removed; a look-alike no record names, a user's file a record names,
// and a file of our name in another folder stay. A record cut short goes without a trace.
void TestInterruptedWrites::recoveryRemovesOnlyOurLeftovers()
{
    Fixture fx;
    QTemporaryDir elsewhere;
    const auto file = [&](const QString &name) { return fx.dir.filePath(name); };
    const QStringList kept{"page.htm", ".valdrix-tmp-lookalike0", "notes.htm"};
    for (const QString &name : kept + QStringList{".valdrix-tmp-ours000001", ".valdrix-tmp-old-ours000002"})
        QVERIFY(put(file(name), name.toUtf8()));
    const QString foreign = elsewhere.filePath(QStringLiteral(".valdrix-tmp-foreign0001"));
    QVERIFY(put(foreign, "x"));

    const auto record = [&](const QString &name, const QByteArray &text) {
        QVERIFY(put(fx.journal.filePath(name), text));
    };
    WriteJournal::Intent replace;
    replace.file = QFile::encodeName(file("page.htm"));
    replace.temporary = QFile::encodeName(file(".valdrix-tmp-ours000001"));
    record("1-1.intent", WriteJournal::encode(replace));
    WriteJournal::Intent inPlace; // the page is whole: its old content, so the copy goes
    inPlace.kind = WriteJournal::Intent::Kind::InPlace;
    inPlace.file = replace.file;
    inPlace.inode = inodeOf(file("page.htm"));
    inPlace.device = deviceOf(file("page.htm"));
    inPlace.copy = QFile::encodeName(file(".valdrix-tmp-old-ours000002"));
    inPlace.oldSize = 8;
    inPlace.oldHash = WriteJournal::hashOf("page.htm", 8);
    inPlace.newSize = 3;
    inPlace.newHash = WriteJournal::hashOf("new", 3);
    record("1-2.intent", WriteJournal::encode(inPlace));
    WriteJournal::Intent usersFile = replace;
    usersFile.temporary = QFile::encodeName(file("notes.htm"));
    record("1-3.intent", WriteJournal::encode(usersFile));
    WriteJournal::Intent otherFolder = replace;
    otherFolder.temporary = QFile::encodeName(foreign);
    record("1-4.intent", WriteJournal::encode(otherFolder));
    WriteJournal::Intent cutShort = replace;
    cutShort.temporary = QFile::encodeName(file(".valdrix-tmp-lookalike0"));
    record("1-5.intent", WriteJournal::encode(cutShort).chopped(4));

    const WriteJournal::Recovery recovery = WriteJournal::recoverPending();
    QCOMPARE(recovery.unsettled, QStringList());
    QCOMPARE(recovery.settled, 5);
    QCOMPARE(namesBesides(fx.dir.path(), kept), QStringList());
    for (const QString &name : kept)
        QVERIFY2(QFile::exists(file(name)), qPrintable(name));
    QCOMPARE(contentOf(file("page.htm")), QByteArray("page.htm"));
    QVERIFY(QFile::exists(foreign));
    QCOMPARE(fx.records(), QStringList());
}

// Another instance of the program writing right now: its record and its temporary file
// are not touched by a start-up's recovery.
void TestInterruptedWrites::recordOfLiveWriteIsLeftAlone()
{
    Fixture fx;
    QVERIFY(put(fx.page, "old"));
    const QString temporary = fx.dir.filePath(QStringLiteral(".valdrix-tmp-live000001"));
    QVERIFY(put(temporary, "new"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(fx.page).constData(), &st), 0);
    WriteJournal::Record live;
    QCOMPARE(live.open(&st), 0);
    WriteJournal::Intent in;
    in.file = QFile::encodeName(fx.page);
    in.temporary = QFile::encodeName(temporary);
    QCOMPARE(live.write(in, false), 0);

    QCOMPARE(runInChild([] { return WriteJournal::recoverPending().settled; }), 0);
    QVERIFY(QFile::exists(temporary));
    QCOMPARE(fx.records().size(), 1);
    // Nor may a second writer of the same file go ahead meanwhile.
    QCOMPARE(runInChild([&] { return int(writeFileSafely(fx.page, "other").status); }),
             int(FileResult::Status::Changed));
    QCOMPARE(contentOf(fx.page), QByteArray("old"));
}

// A run's writers rewrite one record each instead of one per file; a file one process is
// writing is still refused to the other, whichever way either writes.
void TestInterruptedWrites::recordSetAsideNeverUndoesLaterEdits_data()
{
    QTest::addColumn<bool>("byARun");
    QTest::newRow("edited in place by another program") << false;
    QTest::newRow("its hard-linked page rewritten by a run") << true;
}

// A start that cannot reach a half-written page (its disk not mounted, say) keeps the
// record for a later start. The page may be edited meanwhile, by another program or by a
// run that no longer finds the record: a later start must not put the old copy over it.
void TestInterruptedWrites::recordSetAsideNeverUndoesLaterEdits()
{
    QFETCH(bool, byARun);
    Fixture fx;
    fx.linked = byARun;
    const QByteArray oldContent = "the old page";
    fx.reset("half written", "");
    const QString copy = fx.dir.filePath(QStringLiteral(".valdrix-tmp-old-abcdefghij"));
    put(copy, oldContent);
    const WriteJournal::Intent in = leaveHalfWrittenRecord(fx, copy, oldContent);

    const QString away = fx.scratch.filePath(QStringLiteral("unmounted.htm"));
    QVERIFY(QFile::rename(fx.page, away));
    QCOMPARE(WriteJournal::recoverPending().unsettled.size(), 1);
    QVERIFY(QFile::rename(away, fx.page));
    const QByteArray edited = "edited since, and kept";
    if (byARun) {
        const ReadResult read = readWholeFile(fx.page, 1 << 20);
        QVERIFY(writeFileSafely(fx.page, edited, read.snapshot).ok());
    } else {
        QFile page(fx.page);
        QVERIFY(page.open(QIODevice::ReadWrite | QIODevice::Truncate));
        QCOMPARE(page.write(edited), edited.size());
        page.close();
    }
    QCOMPARE(qint64(inodeOf(fx.page)), qint64(in.inode));

    for (int start = 0; start < 2; ++start) {
        const WriteJournal::Recovery recovery = WriteJournal::recoverPending();
        QCOMPARE(contentOf(fx.page), edited);
        QCOMPARE(contentOf(copy), oldContent);
        QCOMPARE(recovery.settled, 0);
        QCOMPARE(recovery.unsettled.size(), 1);
        QVERIFY2(recovery.unsettled.first().contains(copy), qPrintable(recovery.unsettled.first()));
    }
}

// The same record, the page this time left as the first start found it: once its copy
// can be had (here: whole again), a later start puts the old content back.
void TestInterruptedWrites::recordSetAsideStillMendsAnUntouchedPage()
{
    Fixture fx;
    fx.linked = false;
    const QByteArray oldContent = "the old page";
    fx.reset("half written", "");
    const QString copy = fx.dir.filePath(QStringLiteral(".valdrix-tmp-old-abcdefghij"));
    put(copy, "the old p");
    leaveHalfWrittenRecord(fx, copy, oldContent);

    QCOMPARE(WriteJournal::recoverPending().unsettled.size(), 1);
    QCOMPARE(contentOf(fx.page), QByteArray("half written"));
    put(copy, oldContent);
    const WriteJournal::Recovery recovery = WriteJournal::recoverPending();
    QCOMPARE(recovery.unsettled, QStringList());
    QCOMPARE(recovery.settled, 1);
    QCOMPARE(contentOf(fx.page), oldContent);
    QCOMPARE(fx.records(), QStringList());
    QCOMPARE(namesBesides(fx.dir.path(), fx.names()), QStringList());
}

void TestInterruptedWrites::claimedFileIsNotWrittenByAnother_data()
{
    QTest::addColumn<bool>("holderInSeries");
    QTest::addColumn<bool>("writerInSeries");
    QTest::newRow("one write, then a run's") << false << true;
    QTest::newRow("a run's, then one write") << true << false;
    QTest::newRow("two runs") << true << true;
}

void TestInterruptedWrites::claimedFileIsNotWrittenByAnother()
{
    QFETCH(bool, holderInSeries);
    QFETCH(bool, writerInSeries);
    Fixture fx;
    QVERIFY(put(fx.page, "old"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(fx.page).constData(), &st), 0);
    WriteJournal::Record holder;
    QCOMPARE(holderInSeries ? holder.openSeries() : holder.open(&st), 0);
    if (holderInSeries)
        QCOMPARE(holder.begin(&st), 0);
    const auto writeInChild = [&] {
        return runInChild([&] {
            WriteJournal::Record series;
            BatchWrite batch;
            if (writerInSeries && series.openSeries() == 0)
                batch.series = &series;
            return int(writeFileSafely(fx.page, PiecedBytes(QByteArray("other")), FileSnapshot(), batch).status);
        });
    };
    QCOMPARE(writeInChild(), int(FileResult::Status::Changed));
    QCOMPARE(contentOf(fx.page), QByteArray("old"));
    // Given up, the file is free again.
    if (holderInSeries)
        holder.end();
    else
        holder.discard();
    QCOMPARE(writeInChild(), int(FileResult::Status::Ok));
    QCOMPARE(contentOf(fx.page), QByteArray("other"));
}

void TestInterruptedWrites::recordFormat_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("plain") << QByteArray("/srv/site/page.htm") << false;
    QTest::newRow("odd characters") << QByteArray("/srv/a b/%41:\nx\xe9.htm") << true;
}

void TestInterruptedWrites::recordFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, inPlace);
    WriteJournal::Intent in;
    in.kind = inPlace ? WriteJournal::Intent::Kind::InPlace : WriteJournal::Intent::Kind::Replace;
    in.file = file;
    in.device = 2049;
    in.inode = quint64(1) << 40;
    in.copy = file + ".copy";
    in.oldSize = 0;
    in.oldHash = 0x0123456789abcdefULL;
    in.newSize = 77;
    in.newHash = ~quint64(0);
    const QByteArray text = WriteJournal::encode(in);
    QVERIFY(text.startsWith("valdrix-write-intent 1\n"));
    QCOMPARE(text.count('\n'), text.count(": ") + 2); // one value a line
    WriteJournal::Intent back;
    QVERIFY(WriteJournal::decode(text, back));
    QCOMPARE(back.kind, in.kind);
    QCOMPARE(back.file, in.file);
    QCOMPARE(back.inode, in.inode);
    QCOMPARE(back.copy, in.copy);
    QVERIFY(back.temporary.isEmpty());
    QCOMPARE(back.oldSize, in.oldSize);
    QCOMPARE(back.oldHash, in.oldHash);
    QCOMPARE(back.newHash, in.newHash);
    // Cut anywhere, or of another version, it is not taken for a record.
    for (qsizetype cut = 1; cut < text.size(); cut += 7)
        QVERIFY2(!WriteJournal::decode(text.left(cut), back), qPrintable(QString::number(cut)));
    QVERIFY(!WriteJournal::decode(QByteArray(text).replace("intent 1", "intent 2"), back));
}

void TestInterruptedWrites::sameSizeChangeWithMtimePutBack_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("touch");
    QTest::newRow("write") << false << false;
    QTest::newRow("write in place") << true << false;
    QTest::newRow("touch") << false << true;
}

// Another program changes a page without changing its size and sets its modification
// time back: the write-back must still see the change.
void TestInterruptedWrites::sameSizeChangeWithMtimePutBack()
{
    QFETCH(bool, linked);
    QFETCH(bool, touch);
    Fixture fx;
    fx.linked = linked;
    fx.reset("one needle here\n", QByteArray());
    const ReadResult read = readWholeFile(fx.page, 1000);
    QVERIFY(read.ok());
    QThread::msleep(20); // past the clock tick of the file's times

    QVERIFY(put(fx.page, "one thread here\n"));
    const timespec times[2] = {{0, UTIME_OMIT},
                               {time_t(read.snapshot.mtimeNs / 1000000000), long(read.snapshot.mtimeNs % 1000000000)}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(fx.page).constData(), times, 0), 0);
    QCOMPARE(readWholeFile(fx.page, 1000).snapshot.mtimeNs, read.snapshot.mtimeNs);

    const FileResult result = touch ? touchUnchanged(fx.page, read.snapshot)
                                    : writeFileSafely(fx.page, "one pin here\n", read.snapshot);
    QCOMPARE(result.status, FileResult::Status::Changed);
    QCOMPARE(contentOf(fx.page), QByteArray("one thread here\n"));
}

// A child run: "--write JOURNAL PATH NEWFILE" writes the content of NEWFILE to PATH;
// "--recover JOURNAL" sets right what the records there say. The exit code tells.
static int childRun(int argc, char *argv[])
{
    const QString journal = QString::fromLocal8Bit(argv[2]);
    WriteJournal::setFolder(journal);
    if (std::strcmp(argv[1], "--recover") == 0)
        return WriteJournal::recoverPending().unsettled.isEmpty() ? 0 : 1;
    if (argc < 5)
        return 2;
    QFile source(QString::fromLocal8Bit(argv[4]));
    if (!source.open(QIODevice::ReadOnly))
        return 3;
    return writeFileSafely(QString::fromLocal8Bit(argv[3]), source.readAll()).ok() ? 0 : 1;
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && (std::strcmp(argv[1], "--write") == 0 || std::strcmp(argv[1], "--recover") == 0))
        return childRun(argc, argv);
    QCoreApplication app(argc, argv);
    TestInterruptedWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interruptedwrites.moc"

// The write records and the run history tell the program which files to write and with
// what. Another user who could put a record there could make a start of the program (as
// root, say) write any file; a record whose file or copy is not what the program made
// could make it write into a device or copy a stranger's bytes into a page.

#include "FaultFixtures.h"

#include "history/RunHistory.h"
#include "history/RunHistoryEntry.h"
#include "storage/SafeWritePosix.h"
#include "storage/WriteJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <sys/stat.h>

using namespace FaultFixtures;

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(native(path).constData(), &st);
    return st;
}

// A root-owned file that stands for /etc/passwd, readable by all, in folders all may enter.
struct Victim
{
    QTemporaryDir base;
    QString data = base.filePath(QStringLiteral("data"));
    QString path = base.filePath(QStringLiteral("etc/passwd"));
    QByteArray content = "root:x:0:0:root:/root:/bin/bash\n";
    QByteArray attackersBytes = "root::0:0:root:/root:/bin/bash\n";

    Victim()
    {
        ::chmod(native(base.path()).constData(), 0755);
        QDir(base.path()).mkdir(QStringLiteral("etc"));
        put(path, content);
        WriteJournal::setFolder(data + QStringLiteral("/journal"));
        RunHistory::setFolder(data + QStringLiteral("/history"));
    }
    ~Victim()
    {
        WriteJournal::setFolder(QString());
        RunHistory::setFolder(QString());
    }
};

// The record an attacker writes: rewrite the victim in place, its "old content" theirs.
QByteArray journalRecordFor(const QString &victim, const QString &copy, const QByteArray &copyBytes)
{
    const struct stat st = statOf(victim);
    WriteJournal::Intent in;
    in.kind = WriteJournal::Intent::Kind::InPlace;
    in.file = native(victim);
    in.device = st.st_dev;
    in.inode = st.st_ino;
    in.copy = native(copy);
    in.oldSize = copyBytes.size();
    in.oldHash = WriteJournal::hashOf(copyBytes.constData(), copyBytes.size());
    in.newSize = 1;
    in.newHash = 1;
    return WriteJournal::encode(in);
}

// A run that rewrote the victim (it holds what the run wrote), its old bytes theirs.
bool writeHistoryEntry(const QString &history, const QString &victim, const QByteArray &now, const QByteArray &old)
{
    using namespace RunHistory::detail;
    const QString entry = history + QStringLiteral("/000001");
    if (!QDir().mkpath(entry))
        return false;
    RunHistory::Run run;
    run.number = 1;
    run.time = QDateTime::currentDateTimeUtc();
    run.find = QStringLiteral("x");
    run.replace = QStringLiteral("y");
    RunHistory::FileRecord f;
    f.path = victim;
    f.oldSize = old.size();
    f.oldHash = WriteJournal::hashOf(old.constData(), old.size());
    f.newSize = now.size();
    f.newHash = WriteJournal::hashOf(now.constData(), now.size());
    f.hits = 1;
    f.hasCopy = true;
    return put(entry + QStringLiteral("/run"), encodeRun(run, EntryState::Done))
           && put(entry + QStringLiteral("/1.pack"), encodeRecord(f, 1) + old);
}

enum class Plant { ReplaceFolder, IntoOpenFolder, MakeTheDataFolder };

// As the other user: the records' folder (`leaf`, "journal" or "history") made theirs.
int plantFolder(const Victim &v, const QString &leaf, Plant how)
{
    const QString folder = v.data + QLatin1Char('/') + leaf;
    if (how == Plant::ReplaceFolder && !QDir().rename(folder, folder + QStringLiteral(".aside")))
        return 10;
    if (how == Plant::MakeTheDataFolder && !QDir().mkdir(v.data))
        return 11;
    if (how != Plant::IntoOpenFolder && ::mkdir(native(folder).constData(), 0777) != 0)
        return 12;
    return 0;
}

} // namespace

class TestPlantedRecords : public QObject
{
    Q_OBJECT

private slots:
    void plantedByAnotherUser_data();
    void plantedByAnotherUser();
    void recordsOfADeviceOrFifo_data();
    void recordsOfADeviceOrFifo();
    void copyThatIsNotOurs_data();
    void copyThatIsNotOurs();
    void takeBackFollowsNoLinkPutThereSince();
};

void TestPlantedRecords::plantedByAnotherUser_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("dataMode");
    QTest::addColumn<int>("leafMode");
    // An earlier start under umask 000 left the folders open to all.
    QTest::newRow("journal replaced through an open data folder")
        << "journal" << int(Plant::ReplaceFolder) << 0777 << 0700;
    QTest::newRow("record put into an open journal") << "journal" << int(Plant::IntoOpenFolder) << 0755 << 0777;
    QTest::newRow("data folder made by the other user") << "journal" << int(Plant::MakeTheDataFolder) << -1 << -1;
    QTest::newRow("history replaced through an open data folder")
        << "history" << int(Plant::ReplaceFolder) << 0777 << 0700;
    QTest::newRow("entry put into an open history") << "history" << int(Plant::IntoOpenFolder) << 0755 << 0777;
    QTest::newRow("data folder of the history made by the other user")
        << "history" << int(Plant::MakeTheDataFolder) << -1 << -1;
}

// The other user's records are neither read nor followed, and the program says why.
void TestPlantedRecords::plantedByAnotherUser()
{
    QFETCH(QString, leaf);
    QFETCH(int, how);
    QFETCH(int, dataMode);
    QFETCH(int, leafMode);
    if (::geteuid() != 0)
        QSKIP("needs root to run the attacker as the user nobody");
    Victim v;
    const QString folder = v.data + QLatin1Char('/') + leaf;
    if (dataMode >= 0) {
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(native(v.data).constData(), mode_t(dataMode)), 0);
        QCOMPARE(::chmod(native(folder).constData(), mode_t(leafMode)), 0);
    } else {
        QCOMPARE(::chmod(native(v.base.path()).constData(), 0777), 0);
    }
    const bool journal = leaf == QLatin1String("journal");
    const QString evil = folder + QStringLiteral("/evil");
    const int planted = runAsNobody([&] {
        if (const int err = plantFolder(v, leaf, Plant(how)))
            return err;
        if (journal)
            return put(evil, v.attackersBytes)
                           && put(folder + QStringLiteral("/1-1.intent"),
                                  journalRecordFor(v.path, evil, v.attackersBytes))
                       ? 0
                       : 13;
        return writeHistoryEntry(folder, v.path, v.content, v.attackersBytes) ? 0 : 14;
    });
    if (planted == kCannotDropPrivileges)
        QSKIP("cannot switch to the user nobody here");
    QCOMPARE(planted, 0);

    if (journal) {
        const WriteJournal::Recovery recovery = WriteJournal::recoverPending();
        QCOMPARE(recovery.settled, 0);
        QVERIFY2(recovery.unsettled.join(QLatin1Char(' ')).contains(QLatin1String("owned by another user")),
                 qPrintable(recovery.unsettled.join(QLatin1Char('\n'))));
    } else {
        RunHistory::Run run;
        const bool found = RunHistory::findRun(0, run);
        if (found)
            RunHistory::takeBack(run);
        QVERIFY(!found);
        QVERIFY(RunHistory::runs().empty());
    }
    QCOMPARE(contentOf(v.path), v.content);
    // A data folder of ours is private now; one of the other user's is left to them.
    if (dataMode >= 0)
        QCOMPARE(statOf(v.data).st_mode & 07777, mode_t(0700));
}

void TestPlantedRecords::recordsOfADeviceOrFifo_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<bool>("history");
    QTest::newRow("write record of /dev/null") << false << false;
    QTest::newRow("write record of a FIFO") << true << false;
    QTest::newRow("run of /dev/null taken back") << false << true;
    QTest::newRow("run of a FIFO taken back") << true << true;
}

// Recovery and take-back write regular files only: a device or FIFO at a record's path is
// never opened for writing, nor changed in any way. (The real /dev/null is only looked at:
// its mode and kind must be the same after.)
void TestPlantedRecords::recordsOfADeviceOrFifo()
{
    QFETCH(bool, fifo);
    QFETCH(bool, history);
    Victim v;
    const QString target = fifo ? v.base.filePath(QStringLiteral("fifo")) : QStringLiteral("/dev/null");
    if (fifo)
        QCOMPARE(::mkfifo(native(target).constData(), 0644), 0);
    const struct stat before = statOf(target);
    QVERIFY(S_ISCHR(before.st_mode) || S_ISFIFO(before.st_mode));
    // A writer that opens the FIFO, even for a moment, shows to its reader as a hang-up.
    const safewrite::Fd reader(fifo ? ::open(native(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
    QVERIFY(!fifo || reader.valid());

    if (history) {
        QVERIFY(writeHistoryEntry(RunHistory::folder(), target, QByteArray(), "old bytes"));
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(0, run));
        const RunHistory::TakeBack back = RunHistory::takeBack(run, {}, true);
        QCOMPARE(back.takenBack, QStringList());
    } else {
        const QString copy = v.base.filePath(QStringLiteral(".valdrix-tmp-old-abcdefghij"));
        QVERIFY(put(copy, "old bytes"));
        QVERIFY(put(WriteJournal::folder() + QStringLiteral("/1-1.intent"), journalRecordFor(target, copy, "old bytes")));
        const WriteJournal::Recovery recovery = WriteJournal::recoverPending();
        QCOMPARE(recovery.settled, 0);
        QCOMPARE(recovery.unsettled.size(), 1);
    }
    const struct stat after = statOf(target);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (fifo) {
        pollfd p{reader.get(), POLLIN, 0};
        QCOMPARE(::poll(&p, 1, 0), 0);
    }
}

void TestPlantedRecords::copyThatIsNotOurs_data()
{
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<bool>("besideThePage");
    QTest::addColumn<bool>("asLink");
    QTest::addColumn<QString>("why");
    QTest::newRow("a file in another folder") << ".valdrix-tmp-old-abcdefghij" << false << false << "not one of ours";
    QTest::newRow("a user's file beside the page") << "notes.htm" << true << false << "not one of ours";
    QTest::newRow("a new content's name") << ".valdrix-tmp-abcdefghij" << true << false << "not one of ours";
    QTest::newRow("our name, but a link") << ".valdrix-tmp-old-abcdefghij" << true << true << "symbolic link";
}

// A page caught half-written gets its old content back only from the copy the write
// helper made beside it; any other file the record names is refused, the page left as
// it is for the user, and the reason told.
void TestPlantedRecords::copyThatIsNotOurs()
{
    QFETCH(QString, copyName);
    QFETCH(bool, besideThePage);
    QFETCH(bool, asLink);
    QFETCH(QString, why);
    Victim v;
    QTemporaryDir site;
    QTemporaryDir elsewhere;
    const QString page = site.filePath(QStringLiteral("page.htm"));
    QVERIFY(put(page, "half written"));
    const QByteArray old = "the old page";
    const QString copy = (besideThePage ? site.path() : elsewhere.path()) + QLatin1Char('/') + copyName;
    if (asLink) {
        const QString target = elsewhere.filePath(QStringLiteral("old"));
        QVERIFY(put(target, old));
        QCOMPARE(::symlink(native(target).constData(), native(copy).constData()), 0);
    } else {
        QVERIFY(put(copy, old));
    }
    QVERIFY(put(WriteJournal::folder() + QStringLiteral("/1-1.intent"), journalRecordFor(page, copy, old)));

    const WriteJournal::Recovery recovery = WriteJournal::recoverPending();
    QCOMPARE(recovery.settled, 0);
    QCOMPARE(recovery.unsettled.size(), 1);
    QVERIFY2(recovery.unsettled.first().contains(why), qPrintable(recovery.unsettled.first()));
    QCOMPARE(contentOf(page), QByteArray("half written"));
    QVERIFY(QFileInfo::exists(copy));
}

// A run's record names the page itself. Someone who may write the page's folder puts a
// link there, to a file that holds just what the run wrote: the take-back must not
// follow it and write the page's old bytes into that file.
void TestPlantedRecords::takeBackFollowsNoLinkPutThereSince()
{
    Victim v;
    QTemporaryDir site;
    const QString page = site.filePath(QStringLiteral("page.htm"));
    QVERIFY(writeHistoryEntry(RunHistory::folder(), page, v.content, "the old page"));
    QCOMPARE(::symlink(native(v.path).constData(), native(page).constData()), 0);
    RunHistory::Run run;
    QVERIFY(RunHistory::findRun(0, run));

    const RunHistory::TakeBack back = RunHistory::takeBack(run);
    QCOMPARE(back.takenBack, QStringList());
    QCOMPARE(back.failed.size(), 1);
    QVERIFY2(back.failed.first().contains(QLatin1String("symbolic link")), qPrintable(back.failed.first()));
    QCOMPARE(contentOf(v.path), v.content);
}

QTEST_GUILESS_MAIN(TestPlantedRecords)

#include "tst_plantedrecords.moc"

// What a run and a take-back say and record when a step of their writes fails or is
// cut short: the message, the count, the disk, the history and the log agree.
#include "FaultChildren.h"

#include "engine/WriteBackQueue.h"
#include "program/StartupRecovery.h"
#include "storage/SafeWrite.h"

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace RunTest;
using namespace FaultChildren;

class TestRunRecords : public QObject
{
    Q_OBJECT
private slots:
    void faultAtEachWriteBackStep_data();
    void faultAtEachWriteBackStep();
    void faultAtEachTakeBackStep_data();
    void faultAtEachTakeBackStep();
    void hardLinkedPageWhosePutBackFails_data();
    void hardLinkedPageWhosePutBackFails();
    void killedRunLogsExactlyThePagesThatChanged();
    void runLogRecordsOfAnotherUserAreNotUsed();
};

namespace {
const QString kUnsynced = QStringLiteral("File written, but its folder could not be synced (Error #: 57).");
const QString kFailed = QStringLiteral("Error #: 57 has occured");
} // namespace

void TestRunRecords::faultAtEachWriteBackStep_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("narrowed"); // only the calls on the pages' folder fail
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("closing");
    // Code was found: the closing count says why none is left (not a bare "Code not found").
    const QString none = QStringLiteral("Code not found. No replacements have been done! / Code was found in 2 file(s), "
                                        "but their new text could not be written (see the messages before).");
    const QString both = QStringLiteral("Code found and 2 replacements have been done!");
    // (Writing the new content on a full disk: fullDiskKeepsTheFormerContent.)
    QTest::newRow("its mode") << "fchmod" << false << QByteArray("needle") << kFailed << none;
    QTest::newRow("the shared sync") << "syncfs" << true << QByteArray("needle") << kFailed << none;
    QTest::newRow("the rename") << "renameat,renameat2" << true << QByteArray("needle") << kFailed << none;
    // Renamed into place: written, counted, and said to be so.
    QTest::newRow("the folder's sync") << "fsync" << true << QByteArray("a longer pin") << kUnsynced << both;
}

// Each step of a page's write-back failing: the message, the count and the disk agree.
void TestRunRecords::faultAtEachWriteBackStep()
{
    QFETCH(QString, failing);
    QFETCH(bool, narrowed);
    QFETCH(QByteArray, after);
    QFETCH(QString, told);
    QFETCH(QString, closing);
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    QTemporaryDir dir;
    bool ran = false;
    const QStringList asked = runChildFailing(failing, dir, {"a.htm", "b.htm"}, &ran, narrowed);
    QVERIFY(ran);
    QCOMPARE(asked.filter(QStringLiteral("Error #")), (QStringList{told, told}));
    QCOMPARE(asked.last(), closing);
    for (const char *name : {"a.htm", "b.htm"})
        QCOMPARE(TestSupport::readAll(dir.filePath(QLatin1String(name))), after);
    QCOMPARE(FaultFixtures::namesBesides(dir.path(), {"a.htm", "b.htm"}), QStringList());
}

void TestRunRecords::faultAtEachTakeBackStep_data()
{
    QTest::addColumn<QString>("failing"); // the calls that fail, or "full disk"
    QTest::addColumn<bool>("narrowed");
    QTest::addColumn<bool>("takenBack");
    QTest::newRow("writing the old content") << "full disk" << false << false;
    QTest::newRow("its mode") << "fchmod" << false << false;
    QTest::newRow("its sync") << "fdatasync" << false << false;
    QTest::newRow("the rename") << "renameat,renameat2" << true << false;
    QTest::newRow("the folder's sync") << "fsync" << true << true;
}

// The same for a take-back: a file renamed into place is taken back (and said to be
// unsynced), and the take-back's entry keeps it; any earlier failure leaves the run's
// content and no record of it.
void TestRunRecords::faultAtEachTakeBackStep()
{
    QFETCH(QString, failing);
    QFETCH(bool, narrowed);
    QFETCH(bool, takenBack);
    const bool fullDisk = failing == QLatin1String("full disk");
    if (!fullDisk && FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    QTemporaryDir dir;
    std::optional<FaultFixtures::TmpfsMount> fs;
    if (fullDisk) {
        fs.emplace(256 * 1024);
        if (!fs->ok())
            QSKIP(qPrintable(fs->why()));
    }
    const QString folder = fullDisk ? fs->path() : dir.path();
    const QString page = QDir(folder).filePath(QStringLiteral("a.htm"));
    const QByteArray old = QByteArray("needle, ").repeated(500);
    const QByteArray changed = QByteArray("a longer pin, ").repeated(500);
    {
        Fixture f;
        QVERIFY(TestSupport::writeAll(page, old));
        f.addEntry(page);
        f.boxes(QStringLiteral("needle"), QStringLiteral("a longer pin"));
        QuestionScript s;
        answerAlways(s);
        f.run();
    }
    QCOMPARE(TestSupport::readAll(page), changed);
    const QString canonical = QFileInfo(page).canonicalFilePath();
    QStringList said;
    if (fullDisk) {
        QVERIFY(FaultFixtures::fillFileSystem(folder));
        RunHistory::Run run;
        QVERIFY(RunHistory::findRun(0, run));
        const RunHistory::TakeBack done = RunHistory::takeBack(run);
        for (const QString &path : done.takenBack)
            said << QStringLiteral("taken back: ") + path;
        for (const QString &why : done.failed)
            said << QStringLiteral("failed: ") + why;
    } else {
        bool ran = false;
        said = runChildThrough(QStringLiteral("VX_TAKE_BACK=1 ") + failingCalls(failing, folder, narrowed), folder, &ran);
        QVERIFY(ran);
    }
    const QString reason = said.join(QLatin1String(" | "));
    QVERIFY2(said.contains(QStringLiteral("taken back: ") + canonical) == takenBack, qPrintable(reason));
    QVERIFY2(said.contains(QStringLiteral("unsynced: ") + canonical) == takenBack, qPrintable(reason));
    QVERIFY2(said.filter(QStringLiteral("failed: ")).size() == (takenBack ? 0 : 1), qPrintable(reason));
    QCOMPARE(TestSupport::readAll(page), takenBack ? old : changed);
    const std::vector<RunHistory::Run> runs = RunHistory::runs();
    const bool recorded = !runs.empty() && runs.front().takesBack != 0 && runs.front().file(canonical);
    QCOMPARE(recorded, takenBack);
    QCOMPARE(FaultFixtures::namesBesides(folder, {"a.htm", "filler"}), QStringList());
}

void TestRunRecords::hardLinkedPageWhosePutBackFails_data()
{
    QTest::addColumn<QString>("failing"); // which of the page's truncations fail
    QTest::addColumn<QString>("told");
    // The rewrite's own, and the first put-back's: the second try puts it back.
    QTest::newRow("put back at the second try") << "1..2" << kFailed;
    QTest::newRow("put back only at the next start")
        << "1+"
        << kFailed + QStringLiteral(" / The file now holds part of its new text: its old text could not be put back "
                                    "yet. A copy of it is kept beside the file and put back at the next start.");
}

// A page with two names is rewritten in place; when its write fails and putting its old
// content back fails too, the run tries again, and where that fails as well it says the
// page is mixed, and the next start puts it back.
void TestRunRecords::hardLinkedPageWhosePutBackFails()
{
    QFETCH(QString, failing);
    QFETCH(QString, told);
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    QTemporaryDir dir;
    const QString page = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/a.htm");
    QVERIFY(TestSupport::writeAll(page, "needle"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
    const QString otherName = dir.filePath(QStringLiteral("other/a.htm")); // not in the run's list
    QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(otherName).constData()), 0);
    bool ran = false;
    const QStringList asked = runChildThrough(
        QStringLiteral("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 exec '%1' -f -qq -o /dev/null "
                       "-e trace=ftruncate -e inject=ftruncate:error=EIO:when=%2 -P '%3'")
            .arg(FaultFixtures::strace(), failing, page),
        dir.path(), &ran);
    QVERIFY(ran);
    QCOMPARE(asked.filter(QStringLiteral("Error #")), QStringList{told});
    const bool mixed = failing == QLatin1String("1+");
    const QByteArray now = TestSupport::readAll(page);
    QVERIFY2(mixed ? now != "needle" && now != "a longer pin" : now == "needle", now.constData());
    // The next start.
    recoverFromKill();
    QCOMPARE(TestSupport::readAll(page), QByteArray("needle"));
    QCOMPARE(TestSupport::readAll(otherName), QByteArray("needle"));
    QCOMPARE(FaultFixtures::namesBesides(dir.path(), {"a.htm", "other"}), QStringList());
}

// A kill at any step of the write-backs, with logging on: once the next start has settled
// what the kill cut short, the log names exactly the pages that changed, each once and
// whole, in list order.
void TestRunRecords::killedRunLogsExactlyThePagesThatChanged()
{
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    constexpr int kFiles = 2 * WriteBackQueue::kMaxThreads + 16;
    const QByteArray oldContent = QByteArray("<p>lorem ipsum dolor</p>\r\n").repeated(200) + "<p>needle</p>\r\n";
    QByteArray newContent = oldContent;
    newContent.replace("needle", "a longer pin");
    struct Kill
    {
        const char *call;
        int n;
        bool onTheLog; // the n-th opening of the log (one for each append), else a call on the pages' folder
    };
    const Kill kills[] = {{"renameat", 1, false}, {"renameat", 2, false}, {"syncfs", 1, false},
                          {"fsync", 1, false},    {"openat", 2, true},    {"openat", 200, true}};
    for (const Kill &kill : kills) {
        const QString point =
            QStringLiteral("%1 #%2%3").arg(QLatin1String(kill.call)).arg(kill.n).arg(kill.onTheLog ? " on the log" : "");
        QTemporaryDir dir;
        QTemporaryDir program;
        QStringList pages;
        for (int i = 0; i < kFiles; ++i) {
            pages << dir.filePath(QStringLiteral("p%1.htm").arg(i, 3, 10, QLatin1Char('0')));
            QVERIFY(TestSupport::writeAll(pages.last(), oldContent));
        }
        const QString log = QDir(program.path()).filePath(QStringLiteral("logfile.txt"));
        QStringList options{QStringLiteral("-E"), QStringLiteral("VX_KILL_RUN_DIR=") + dir.path(),
                            QStringLiteral("-E"), QStringLiteral("VX_KILL_RUN_LOGGED_IN=") + program.path(),
                            QStringLiteral("-E"), QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                            QStringLiteral("-P"), kill.onTheLog ? log : dir.path()};
        if (kill.onTheLog) // (strace sees no later call on a file that did not exist when it began)
            options << QStringLiteral("-e") << QStringLiteral("trace=openat");
        QVERIFY2(FaultFixtures::runTraced({QCoreApplication::applicationFilePath()}, QLatin1String(kill.call), kill.n,
                                          nullptr, QString(), options),
                 qPrintable(point));
        // The next start.
        AppFolder::setOverride(program.path());
        recoverFromKill();
        AppFolder::setOverride(QString());
        QStringList changed;
        for (const QString &page : pages)
            if (TestSupport::readAll(page) == newContent)
                changed << page;
        QByteArray expected;
        for (const QString &page : pages)
            if (changed.contains(page))
                expected +=
                    fileRecord(page, "needle", "a longer pin") + LogRecords::replaced(oldContent.indexOf("needle") + 1);
        // Pages that did not change may be logged as the run took them on, before the kill.
        QByteArray logged = TestSupport::readAll(log);
        for (const QString &page : pages)
            if (!changed.contains(page))
                logged.replace(fileRecord(page, "needle", "a longer pin"), QByteArray());
        qInfo("%s: %d of %d pages rewritten when killed", qPrintable(point), int(changed.size()), kFiles);
        QVERIFY2(logged == expected, qPrintable(point));
        QCOMPARE(QDir(WriteJournal::folder()).entryList({QStringLiteral("*.runlog")}, QDir::Files), QStringList());
    }
}

// The next start appends to the log only what a run of this user left: records that
// another user put into the folder (or a link there) are left unread.
void TestRunRecords::runLogRecordsOfAnotherUserAreNotUsed()
{
    if (::geteuid() != 0)
        QSKIP("needs root to give the records to another user");
    QTemporaryDir dir;
    QTemporaryDir program;
    const QString page = dir.filePath(QStringLiteral("a.htm"));
    const QByteArray content("a longer pin");
    QVERIFY(TestSupport::writeAll(page, content));
    const QByteArray records = fileRecord(page, "needle", "a longer pin") + LogRecords::replaced(1);
    const QByteArray text = "valdrix-run-log 1\nlog-size: 0\npage 0 " + QByteArray::number(content.size()) + ' '
                            + QByteArray::number(WriteJournal::hashOf(content.constData(), content.size()), 16)
                            + " 0 " + QFile::encodeName(page).toPercentEncoding() + ' ' + records.toPercentEncoding()
                            + '\n';
    const QString planted = QDir(WriteJournal::folder()).filePath(QStringLiteral("run-planted.runlog"));
    QVERIFY(TestSupport::writeAll(planted, text));
    const FaultFixtures::Nobody who = FaultFixtures::nobody();
    QCOMPARE(::chown(QFile::encodeName(planted).constData(), who.uid, who.gid), 0);
    QVERIFY(QFile::link(planted, QDir(WriteJournal::folder()).filePath(QStringLiteral("run-link.runlog"))));
    AppFolder::setOverride(program.path());
    recoverFromKill();
    AppFolder::setOverride(QString());
    QCOMPARE(TestSupport::readAll(QDir(program.path()).filePath(QStringLiteral("logfile.txt"))), QByteArray());
    QVERIFY(QFile::remove(planted));
    QVERIFY(QFile::remove(QDir(WriteJournal::folder()).filePath(QStringLiteral("run-link.runlog"))));
}

int main(int argc, char *argv[])
{
    return FaultChildren::testMain<TestRunRecords>(argc, argv);
}

#include "tst_runrecords.moc"

// Runs that meet real faults: every file keeps its former content or gets its new one,
// the failure is reported with its message, and the run goes on (or ends) as it should.
#include "FaultChildren.h"

#include "../storage/FaultFixtures.h"

#include "document/DocumentLimits.h"
#include "engine/WriteBackQueue.h"
#include "platform/AppFolder.h"
#include "history/RunHistory.h"
#include "storage/SafeWrite.h"
#include "storage/WriteJournal.h"

#include <limits>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>

using namespace RunTest;
using namespace FaultChildren;
using Questions::Answer;

namespace {

// The run history kept in another folder for as long as this lives.
class HistoryIn
{
public:
    explicit HistoryIn(const QString &folder) : m_before(RunHistory::folder()) { RunHistory::setFolder(folder); }
    ~HistoryIn() { RunHistory::setFolder(m_before); }
    HistoryIn(const HistoryIn &) = delete;
    HistoryIn &operator=(const HistoryIn &) = delete;

private:
    QString m_before;
};

// The names of a run's files, sorted.
QStringList namesOf(const RunHistory::Run &run)
{
    QStringList names;
    for (const RunHistory::FileRecord &file : run.files)
        names << QFileInfo(file.path).fileName();
    names.sort();
    return names;
}
const QString kDone1 = QStringLiteral("Code found and 1 replacements have been done!");
} // namespace

class TestRunFaults : public QObject
{
    Q_OBJECT
private slots:
    void deletedFileIsReportedAndTheRunGoesOn();
    void shortReadIsReportedAndLogged();
    void notARegularFile_data();
    void notARegularFile();
    void immutableFileKeepsItsContent();
    void readOnlyMountKeepsItsContent();
    void fullDiskKeepsTheFormerContent();
    void fileChangedMeanwhileIsNotOverwritten();
    void replacementTheFileCannotHold();
    void symlinkStaysAndItsTargetChanges();
    void unwritableLogIsToldOnceAndLoggingStops();
    void logAtALinkOrWithoutItsFolder_data();
    void logAtALinkOrWithoutItsFolder();
    void fileTooBigEndsTheRun();
    void sameFileTwiceIsTakenOnAsWritten_data();
    void sameFileTwiceIsTakenOnAsWritten();
    void linksModeOwnerAndAttributesAreKept();
    void fileSizeLimitKeepsTheFormerContent();
    void readOnlyFileForAnUnprivilegedUser();
    void killedRunLeavesEveryFileOldOrNew();
    void folderThatCannotBeSyncedIsToldForEachFile();
    void pageNotCommittedAfterItsRecordLeavesNoRecord_data();
    void pageNotCommittedAfterItsRecordLeavesNoRecord();
    void pageWhoseRecordCannotBeKeptIsNotWritten_data();
    void oneRecordThatDoesNotFitLeavesTheOthersWhole();
    void recordWrittenWhileAnotherOverfillsTheDiskIsKept();
    void takeBackThatCannotBeRecordedIsNotWritten();
    void chosenToGoOnWithoutTakeBack();
    void copyBesideAPageThatCannotBeRemovedGoesAtTheNextStart();
    void pageWhoseRecordCannotBeKeptIsNotWritten();
};

void TestRunFaults::linksModeOwnerAndAttributesAreKept()
{
    Fixture f;
    const QString file = f.add(QStringLiteral("a.htm"), "ab");
    const QString other = f.path(QStringLiteral("other-name.htm"));
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    // A file of its own (no second name) keeps its owner and extended attributes too.
    const QString single = f.add(QStringLiteral("b.htm"), "ab");
    const QByteArray singleName = QFile::encodeName(single);
    const bool asRoot = ::geteuid() == 0;
    const FaultFixtures::Nobody who = FaultFixtures::nobody();
    if (asRoot)
        QCOMPARE(::chown(singleName.constData(), who.uid, who.gid), 0);
    const bool xattrs = ::setxattr(singleName.constData(), "user.valdrix", "kept", 4, 0) == 0;
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(TestSupport::readAll(other), QByteArray("c"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_nlink), 2);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(TestSupport::readAll(single), QByteArray("c"));
    QCOMPARE(::stat(singleName.constData(), &st), 0);
    if (asRoot)
        QCOMPARE(st.st_uid, who.uid);
    if (xattrs) {
        char value[16] = {};
        QCOMPARE(::getxattr(singleName.constData(), "user.valdrix", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
}

void TestRunFaults::fileSizeLimitKeepsTheFormerContent()
{
    QTemporaryDir dir;
    const QByteArray big = QByteArray("needle ").repeated(9000); // 63,000 bytes, grows past 64 KiB
    QVERIFY(TestSupport::writeAll(dir.filePath(QStringLiteral("a-big.htm")), big));
    QVERIFY(TestSupport::writeAll(dir.filePath(QStringLiteral("b-small.htm")), "needle"));
    bool ran = false;
    // ulimit -f counts 1024-byte blocks in dash as in bash.
    const QStringList asked = runChildThrough(QStringLiteral("ulimit -f 64 && exec"), dir.path(), &ran);
    QVERIFY2(ran, "the child run did not end normally (killed by SIGXFSZ?)");
    QVERIFY2(asked.contains(QStringLiteral("Error #: 61 has occured")), qPrintable(asked.join(QLatin1String(" | "))));
    QCOMPARE(TestSupport::readAll(dir.filePath(QStringLiteral("a-big.htm"))), big);
    QCOMPARE(TestSupport::readAll(dir.filePath(QStringLiteral("b-small.htm"))), QByteArray("a longer pin"));
}

void TestRunFaults::readOnlyFileForAnUnprivilegedUser()
{
    if (::geteuid() != 0)
        QSKIP("needs root to run the child as nobody");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is not installed (Debian package util-linux)");
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("a-locked.htm"));
    QVERIFY(TestSupport::writeAll(locked, "needle"));
    QVERIFY(TestSupport::writeAll(dir.filePath(QStringLiteral("b-open.htm")), "needle"));
    // nobody may write in the folder and to one file, but not to the read-only one.
    const FaultFixtures::Nobody who = FaultFixtures::nobody();
    for (const QString &p : {dir.path(), locked, dir.filePath(QStringLiteral("b-open.htm"))})
        QCOMPARE(::chown(QFile::encodeName(p).constData(), who.uid, who.gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    // nobody's own data folder: without a history it could write, no page would be.
    QTemporaryDir data;
    QCOMPARE(::chown(QFile::encodeName(data.path()).constData(), who.uid, who.gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(data.path()).constData(), 0755), 0);
    // The binary must be reachable for nobody.
    if (!QFileInfo(QCoreApplication::applicationFilePath()).isExecutable())
        QSKIP("the test binary cannot be run by another user here");
    bool ran = false;
    const QString prefix = QStringLiteral("exec setpriv --reuid=%1 --regid=%2 --clear-groups").arg(who.uid).arg(who.gid);
    const QStringList asked = runChildThrough(prefix, dir.path(), &ran, data.filePath(QStringLiteral("journal")));
    if (!ran && asked.isEmpty())
        QSKIP("the child could not run as nobody here (its build folder is not open to other users)");
    QVERIFY2(asked.contains(QStringLiteral("Error #: 70 has occured")), qPrintable(asked.join(QLatin1String(" | "))));
    QCOMPARE(TestSupport::readAll(locked), QByteArray("needle"));
    QCOMPARE(TestSupport::readAll(dir.filePath(QStringLiteral("b-open.htm"))), QByteArray("a longer pin"));
}

void TestRunFaults::sameFileTwiceIsTakenOnAsWritten_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("same name") << false;
    QTest::newRow("a link and its target") << true;
}

void TestRunFaults::sameFileTwiceIsTakenOnAsWritten()
{
    QFETCH(bool, throughLink);
    Fixture f;
    const QString file = f.path(QStringLiteral("a.htm"));
    QVERIFY(TestSupport::writeAll(file, "aab"));
    if (throughLink) {
        QVERIFY(QFile::link(file, f.path(QStringLiteral("link.htm"))));
        f.addEntry(f.path(QStringLiteral("link.htm")));
    } else {
        f.addEntry(file);
    }
    f.addEntry(file);
    f.boxes(QStringLiteral("ab"), QStringLiteral("b"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    // The second pass reads what the first one wrote.
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("b"));
}

void TestRunFaults::deletedFileIsReportedAndTheRunGoesOn()
{
    Fixture f;
    const QString gone = f.add(QStringLiteral("gone.htm"), "ab");
    f.add(QStringLiteral("b.htm"), "ab");
    QFile::remove(gone);
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    s.answer(Answer::Yes).answer(Answer::Ok).answerDialog(press(Always));
    f.run();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Error #: 53 has occured"),
                                          QStringLiteral("Form3"), kDone1}));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("c"));
    QVERIFY(!QFile::exists(gone));
    QCOMPARE(f.label(4), QStringLiteral("# Files scanned: 2"));
}

void TestRunFaults::shortReadIsReportedAndLogged()
{
    // A kernel attribute file says it holds 4096 bytes and gives far fewer; it is
    // read-only, so nothing could be written there even by mistake.
    const QString attribute = QStringLiteral("/sys/devices/system/cpu/online");
    QFileInfo info(attribute);
    if (!info.exists() || info.size() <= TestSupport::readAll(attribute).size())
        QSKIP("this machine has no attribute file whose size exceeds its content");
    Fixture f;
    f.addEntry(attribute);
    f.add(QStringLiteral("b.htm"), "0");
    f.boxes(QStringLiteral("0"), QStringLiteral("c"));
    QuestionScript s;
    s.answer(Answer::Yes).answer(Answer::Ok).answerDialog(press(Always));
    f.run();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Unable to open file. File may be corrupt.."),
                                          QStringLiteral("Form3"), kDone1}));
    QVERIFY(f.log().startsWith(fileRecord(attribute, "0", "c") + fileRecord(f.path(QStringLiteral("b.htm")), "0", "c")));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("c"));
}

void TestRunFaults::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("fifo") << QStringLiteral("fifo");
}

void TestRunFaults::notARegularFile()
{
    QFETCH(QString, kind);
    Fixture f;
    const QString odd = f.path(QStringLiteral("odd.htm"));
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(odd));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0644), 0);
    f.addEntry(odd);
    f.add(QStringLiteral("b.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    s.answer(Answer::Yes).answer(Answer::Ok).answerDialog(press(Always));
    f.run(); // never blocks on the FIFO
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Error #: 75 has occured"),
                                          QStringLiteral("Form3"), kDone1}));
    const QFileInfo after(odd);
    QVERIFY(kind == QLatin1String("directory") ? after.isDir() : !after.isFile());
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("c"));
}

void TestRunFaults::immutableFileKeepsItsContent()
{
    Fixture f;
    const QString locked = f.add(QStringLiteral("locked.htm"), "ab");
    f.add(QStringLiteral("b.htm"), "ab");
    if (const int err = FaultFixtures::setImmutable(locked, true))
        QSKIP(qPrintable(QStringLiteral("chattr +i is not allowed here: ") + FaultFixtures::systemError(err)));
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog(press(Change)).answerDialog(press(Change)).answer(Answer::Ok)
        .answerDialog(press(Change));
    f.run();
    FaultFixtures::setImmutable(locked, false);
    // The failure is told before the next question.
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Form3"), QStringLiteral("Form3"),
                                          QStringLiteral("Error #: 70 has occured"), QStringLiteral("Form3"), kDone1}));
    QCOMPARE(f.content(QStringLiteral("locked.htm")), QByteArray("ab"));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("c"));
    QCOMPARE(FaultFixtures::namesBesides(f.files.path(), {"locked.htm", "b.htm"}), QStringList());
}

void TestRunFaults::readOnlyMountKeepsItsContent()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ab");
    FaultFixtures::ReadOnlyBindMount ro(f.files.path());
    if (!ro.ok())
        QSKIP(qPrintable(ro.why()));
    f.form->List1->clear();
    f.addEntry(ro.file(QStringLiteral("a.htm")));
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(s.askedTexts().at(2), QStringLiteral("Error #: 75 has occured"));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("ab"));
}

void TestRunFaults::fullDiskKeepsTheFormerContent()
{
    FaultFixtures::TmpfsMount fs(256 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    Fixture f;
    const QByteArray before = QByteArray("ab ").repeated(2000);
    QVERIFY(TestSupport::writeAll(fs.file(QStringLiteral("full.htm")), before));
    QVERIFY(FaultFixtures::fillFileSystem(fs.path()));
    f.addEntry(fs.file(QStringLiteral("full.htm")));
    f.add(QStringLiteral("b.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("longer"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(s.askedTexts().at(2), QStringLiteral("Error #: 61 has occured"));
    // Only b.htm's replacement reached the disk.
    QCOMPARE(s.askedTexts().last(), kDone1);
    QCOMPARE(f.label(2), QStringLiteral("# Replacements made: 1"));
    QCOMPARE(TestSupport::readAll(fs.file(QStringLiteral("full.htm"))), before);
    QCOMPARE(FaultFixtures::namesBesides(fs.path(), {"full.htm", "filler"}), QStringList());
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("longer"));
}

void TestRunFaults::fileChangedMeanwhileIsNotOverwritten()
{
    Fixture f;
    const QString file = f.add(QStringLiteral("a.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog([file](QDialog *d) {
        // Another program saves the file while the run waits for the user.
        QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'saved elsewhere' > \"$0\""), file});
        press(Always)(d);
    });
    f.run();
    // The number alone hid the cause; the page is named with it.
    QCOMPARE(s.askedTexts().at(2), QStringLiteral("Error #: 75 has occured\r\na.htm was changed by another program since it was read; it is left as that program saved it."));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("saved elsewhere"));
}

void TestRunFaults::replacementTheFileCannotHold()
{
    Fixture f;
    f.add(QStringLiteral("latin1.htm"), "caf\xE9 ab ab");
    f.add(QStringLiteral("utf8.htm"), "ab");
    f.form->Text2->setPlainText(QStringLiteral("ab"));
    f.form->Text3->setPlainText(QString::fromUtf8("\u20AC"));
    QuestionScript s;
    answerAlways(s);
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts().at(2), QStringLiteral("Error #: 5 has occured"));
    QCOMPARE(f.content(QStringLiteral("latin1.htm")), QByteArray("caf\xE9 ab ab"));
    QCOMPARE(f.content(QStringLiteral("utf8.htm")), QByteArray("\xE2\x82\xAC"));
}

void TestRunFaults::symlinkStaysAndItsTargetChanges()
{
    Fixture f;
    const QString target = f.path(QStringLiteral("target.htm"));
    QVERIFY(TestSupport::writeAll(target, "ab"));
    const QString link = f.path(QStringLiteral("link.htm"));
    QVERIFY(QFile::link(target, link));
    f.addEntry(link);
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(s.askedTexts().last(), kDone1);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(TestSupport::readAll(target), QByteArray("c"));
}

void TestRunFaults::logAtALinkOrWithoutItsFolder_data()
{
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QString>("error");
    QTest::newRow("link planted at the log") << false << "Error #: 75 has occured";
    QTest::newRow("application folder gone") << true << "Error #: 76 has occured";
}

// The log is the program's own file: a link there is not appended through.
void TestRunFaults::logAtALinkOrWithoutItsFolder()
{
    QFETCH(bool, folderGone);
    QFETCH(QString, error);
    Fixture f;
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("precious.txt"));
    QVERIFY(TestSupport::writeAll(target, "precious"));
    if (folderGone)
        QVERIFY(f.program.appFolder.remove());
    else
        QVERIFY(QFile::link(target, RunLog::path()));
    f.add(QStringLiteral("a.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QuestionScript s;
    answerAlways(s);
    s.answer(Answer::Ok);
    f.run();
    const QStringList asked = s.askedTexts();
    QVERIFY2(std::any_of(asked.begin(), asked.end(), [&](const QString &text) { return text.startsWith(error); }),
             qPrintable(asked.join('|')));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("c"));
    QCOMPARE(TestSupport::readAll(target), QByteArray("precious"));
}

void TestRunFaults::unwritableLogIsToldOnceAndLoggingStops()
{
    Fixture f;
    const QString log = RunLog::path();
    QVERIFY(QDir().mkdir(log));
    for (const char *name : {"a.htm", "b.htm", "c.htm"})
        f.add(QString::fromLatin1(name), "ab ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    const QString done = QStringLiteral("Code found and 6 replacements have been done!");
    {
        QuestionScript s;
        answerAlways(s);
        s.answer(Answer::Ok);
        f.run();
        // One box for the whole run, not one per record; the files are done all the same.
        QCOMPARE(s.askedTexts().size(), 4);
        const QString error = s.askedTexts().at(2);
        QVERIFY2(error.startsWith(QStringLiteral("Error #: ")) && error.contains(QStringLiteral(" has occured\r\n"))
                     && error.endsWith(QStringLiteral("logging stops for this run.")),
                 qPrintable(error));
        QCOMPARE(s.askedTexts().last(), done);
        QCOMPARE(f.content(QStringLiteral("c.htm")), QByteArray("c c"));
    }
    // The next run logs again.
    QVERIFY(QDir().rmdir(log));
    f.boxes(QStringLiteral("c"), QStringLiteral("ab"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Form3"), done}));
    const QList<LogRecords::Entry> logged = LogRecords::read(f.log());
    QCOMPARE(std::count_if(logged.cbegin(), logged.cend(),
                           [](const LogRecords::Entry &e) { return e.kind == LogRecords::Entry::Kind::File; }),
             3);
    QCOMPARE(std::count_if(logged.cbegin(), logged.cend(),
                           [](const LogRecords::Entry &e) { return e.action == LogRecords::HitAction::Replaced; }),
             6);
}

void TestRunFaults::fileTooBigEndsTheRun()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ab");
    const QString big = f.add(QStringLiteral("big.htm"), "ab");
    f.add(QStringLiteral("c.htm"), "ab");
    QVERIFY(QFile::resize(big, kMaxDocumentBytes + 1)); // sparse: no disk space needed
    f.boxes(QStringLiteral("ab"), QStringLiteral("x"));
    QuestionScript s;
    answerAlways(s);
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Form3"), QStringLiteral("File too big!")}));
    QCOMPARE(s.asked().last().icon, Questions::Icon::Warning);
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("x"));
    QCOMPARE(f.content(QStringLiteral("c.htm")), QByteArray("ab"));
    QCOMPARE(QFileInfo(big).size(), kMaxDocumentBytes + 1);
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
    QVERIFY(f.form->List1->isEnabled());
}

// The kills are aimed with strace at the pages' folder, so that each lands where it is
// meant to whatever the machine's load: on entering a page's commit (its rename into
// the folder), with the other pages' write-backs under way on their threads, the sync of
// the file system that pages written at once share before their renames, or the
// folder's sync, which comes once its pages are all committed. strace counts each
// thread's calls apart, so "the n-th commit" is the first time any one write-back
// thread enters its n-th: with more pages than threads, some thread makes a second and
// a third commit, and the run is cut with at least n - 1 pages committed and the killed
// one not.
void TestRunFaults::killedRunLeavesEveryFileOldOrNew()
{
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    const QByteArray oldContent =
        (QByteArray("<p>lorem ipsum dolor</p>\r\n").repeated(50) + "<p>needle</p>\r\n").repeated(20);
    QByteArray newContent = oldContent;
    newContent.replace("needle", "a longer pin");
    constexpr int kFiles = 2 * WriteBackQueue::kMaxThreads + 16;
    static_assert(kFiles > 2 * WriteBackQueue::kMaxThreads, "a third commit on one thread must happen");
    const auto makeTree = [&](QTemporaryDir &dir) {
        for (int i = 0; i < kFiles; ++i)
            if (!TestSupport::writeAll(dir.filePath(QStringLiteral("p%1.htm").arg(i, 3, 10, QLatin1Char('0'))),
                                       oldContent))
                return false;
        return true;
    };
    const QStringList child{QCoreApplication::applicationFilePath()};
    const auto aimedAt = [](const QTemporaryDir &dir) {
        return QStringList{QStringLiteral("-E"), QStringLiteral("VX_KILL_RUN_DIR=") + dir.path(),
                           QStringLiteral("-E"), QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                           QStringLiteral("-P"), dir.path()};
    };
    {
        QTemporaryDir dir;
        QVERIFY(makeTree(dir));
        std::map<QString, int> calls;
        QVERIFY(FaultFixtures::runTraced(child, QString(), 0, &calls, QString(), aimedAt(dir)));
        QCOMPARE(TestSupport::readAll(dir.filePath(QStringLiteral("p%1.htm").arg(kFiles - 1, 3, 10, QLatin1Char('0')))), newContent);
        QVERIFY2(calls[QStringLiteral("renameat")] == kFiles,
                 "strace did not see one commit per page (is ptrace allowed here?)");
    }
    struct Kill
    {
        const char *call;
        int n;
        int leastCommitted;
        bool lastCommitCut; // the killed call is a commit, which never happens
    };
    const Kill kills[] = {{"renameat", 1, 0, true},
                          {"renameat", 2, 1, true},
                          {"renameat", 3, 2, true},
                          {"syncfs", 1, 0, false},
                          {"syncfs", 3, 0, false},
                          {"fsync", 1, kFiles, false},
                          {"fsync", 2, kFiles, false}};
    for (const Kill &kill : kills) {
        const QString point = QStringLiteral("%1 #%2").arg(QLatin1String(kill.call)).arg(kill.n);
        QTemporaryDir dir;
        QVERIFY(makeTree(dir));
        QVERIFY2(FaultFixtures::runTraced(child, QLatin1String(kill.call), kill.n, nullptr, QString(), aimedAt(dir)),
                 qPrintable(point));
        int changed = 0;
        const QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &name : names) {
            if (isSafeWriteTemporary(name))
                continue; // a kill between write and rename; ours by name, never processed
            const QByteArray now = TestSupport::readAll(dir.filePath(name));
            QVERIFY2(now == oldContent || now == newContent, qPrintable(point + QStringLiteral(": ") + name));
            changed += now == newContent;
        }
        QCOMPARE(names.size() - names.filter(QStringLiteral(".valdrix-tmp-")).size(), kFiles);
        qInfo("%s: %d of %d files rewritten when killed", qPrintable(point), changed, kFiles);
        QVERIFY2(changed >= kill.leastCommitted, qPrintable(point));
        if (kill.lastCommitCut)
            QVERIFY2(changed < kFiles, qPrintable(point));
    }
}

// The run syncs each folder once, after its pages are written: a device error there is
// still told for every page of that folder.
void TestRunFaults::folderThatCannotBeSyncedIsToldForEachFile()
{
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    QTemporaryDir dir;
    bool ran = false;
    const QStringList asked = runChildFailing(QStringLiteral("fsync"), dir, {"a.htm", "b.htm", "c.htm"}, &ran);
    QVERIFY(ran);
    QCOMPARE(asked.filter(QStringLiteral("File written, but its folder could not be synced (Error #: 57).")).size(), 3);
    QCOMPARE(asked.filter(QStringLiteral("has occured")).size(), 0);
    // The pages hold their new content, and are counted so.
    QCOMPARE(asked.last(), QStringLiteral("Code found and 3 replacements have been done!"));
    for (const char *name : {"a.htm", "b.htm", "c.htm"})
        QCOMPARE(TestSupport::readAll(dir.filePath(QLatin1String(name))), QByteArray("a longer pin"));
}

void TestRunFaults::pageNotCommittedAfterItsRecordLeavesNoRecord_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("the rename") << QStringLiteral("renameat,renameat2");
    QTest::newRow("the shared sync of the file system") << QStringLiteral("syncfs");
}

// The history's record goes to the disk with the page's new content, before its rename:
// a page whose rename or whose sync then fails was not rewritten, no entry lists it, and
// the old page, which the history kept under a second name, has its one name again.
void TestRunFaults::pageNotCommittedAfterItsRecordLeavesNoRecord()
{
    QFETCH(QString, failing);
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    QTemporaryDir dir;
    if (failing == QLatin1String("syncfs")) {
        DiskCommits commits;
        const int folderFd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool shared = commits.enlist(folderFd).valid();
        ::close(folderFd);
        if (!shared)
            QSKIP("the temporary folder's file system is synced file by file");
    }
    bool ran = false;
    const QStringList asked = runChildFailing(failing, dir, {"a.htm", "b.htm"}, &ran);
    QVERIFY(ran);
    QCOMPARE(asked.filter(QStringLiteral("Error #: 57 has occured")).size(), 2);
    const QString folder = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/');
    for (const RunHistory::Run &run : RunHistory::runs())
        for (const RunHistory::FileRecord &f : run.files)
            QVERIFY2(!f.path.startsWith(folder), qPrintable(f.path));
    for (const char *name : {"a.htm", "b.htm"}) {
        QCOMPARE(TestSupport::readAll(dir.filePath(QLatin1String(name))), QByteArray("needle"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(QLatin1String(name))).constData(), &st), 0);
        QCOMPARE(st.st_nlink, nlink_t(1));
    }
}

void TestRunFaults::pageWhoseRecordCannotBeKeptIsNotWritten_data()
{
    QTest::addColumn<QString>("fault"); // what fails in the history's folder; "full": its disk is full
    QTest::addColumn<QString>("told");
    QTest::newRow("a full disk") << "full" << "Error #: 61 has occured";
    QTest::newRow("the sync of the entry's head") << "fdatasync:error=EIO" << "Error #: 57 has occured";
    QTest::newRow("the rename of the entry's head") << "rename,renameat,renameat2:error=EIO"
                                                     << "Error #: 57 has occured";
    QTest::newRow("the write of a record") << "pwritev:error=ENOSPC" << "Error #: 61 has occured";
}

// The history on a file system of its own (its records synced file by file): a page is
// rewritten only once its record is on the disk. When the record cannot be kept, the
// page keeps its content and is told as failed, and no run lists it.
void TestRunFaults::pageWhoseRecordCannotBeKeptIsNotWritten()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    const bool full = fault == QLatin1String("full");
    if (!full && FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    FaultFixtures::TmpfsMount fs(1024 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    const QString history = fs.file(QStringLiteral("history"));
    QVERIFY(QDir().mkpath(history));
    QTemporaryDir dir;
    const QStringList pages{"a.htm", "b.htm", "c.htm"};
    for (const QString &page : pages)
        QVERIFY(TestSupport::writeAll(dir.filePath(page), "needle"));
    QString prefix = QStringLiteral("exec");
    if (full) {
        QVERIFY(FaultFixtures::fillFileSystem(fs.path()));
    } else {
        // strace narrows to paths, not to what is under a folder: the files the first
        // entry of a fresh history is made of, a pack for each of the run's writers.
        QString paths;
        for (const char *name : {"run.new", "run", "1.pack", "2.pack", "3.pack"})
            paths += QStringLiteral(" -P '%1/000001/%2'").arg(history, QLatin1String(name));
        const QString calls = fault.section(QLatin1Char(':'), 0, 0);
        prefix = QStringLiteral("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 exec '%1' -f -qq "
                                "-o /dev/null -e trace=%2 -e inject=%2:%3%4")
                     .arg(FaultFixtures::strace(), calls, fault.section(QLatin1Char(':'), 1), paths);
    }
    bool ran = false;
    const QStringList asked = runChildThrough(prefix, dir.path(), &ran, fs.file(QStringLiteral("journal")));
    QVERIFY(ran);
    QVERIFY2(asked.filter(told).size() == 3, qPrintable(asked.join(QLatin1String(" | "))));
    for (const QString &page : pages)
        QCOMPARE(TestSupport::readAll(dir.filePath(page)), QByteArray("needle"));
    const QString before = RunHistory::folder();
    RunHistory::setFolder(history);
    const std::vector<RunHistory::Run> runs = RunHistory::runs();
    const QStringList left = QDir(history).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    RunHistory::setFolder(before);
    QCOMPARE(runs.size(), size_t(0));
    QCOMPARE(left, QStringList());
}

// A page whose record does not fit on the history's disk is not written; the pages
// around it are, each with its old content kept, and the run can still be taken back.
void TestRunFaults::oneRecordThatDoesNotFitLeavesTheOthersWhole()
{
    FaultFixtures::TmpfsMount fs(256 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    const HistoryIn historyIn(fs.file(QStringLiteral("history")));
    Fixture f;
    const QByteArray big = "needle " + QByteArray(400 * 1024, 'x');
    f.add(QStringLiteral("a.htm"), "needle");
    f.add(QStringLiteral("b.htm"), big);
    f.add(QStringLiteral("c.htm"), "needle");
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QVERIFY2(s.askedTexts().contains(QStringLiteral("Error #: 61 has occured")), qPrintable(s.askedTexts().join(u'|')));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));
    QCOMPARE(f.content(QStringLiteral("b.htm")), big);
    RunHistory::Run run;
    QVERIFY(RunHistory::findRun(0, run));
    const QStringList listed = namesOf(run);
    QCOMPARE(listed, QStringList({"a.htm", "c.htm"}));
    QVERIFY(run.canBeTakenBack());
    QVERIFY(RunHistory::takeBack(run).allTakenBack());
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("needle"));
    QCOMPARE(f.content(QStringLiteral("c.htm")), QByteArray("needle"));
}

// The records of pages written at once are written side by side: one that does not fit
// fills the disk until it is cut off again, and a page whose small record comes in that
// moment is still written and recorded. strace holds the moment open (the cut of every
// record that failed waits) and lets the last page come in it (its read waits).
void TestRunFaults::recordWrittenWhileAnotherOverfillsTheDiskIsKept()
{
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    FaultFixtures::TmpfsMount fs(256 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    const QString history = fs.file(QStringLiteral("history"));
    QTemporaryDir dir;
    const QByteArray big = "needle " + QByteArray(400 * 1024, 'x');
    QVERIFY(TestSupport::writeAll(dir.filePath(QStringLiteral("a-small.htm")), "needle"));
    QVERIFY(TestSupport::writeAll(dir.filePath(QStringLiteral("b-big.htm")), big));
    QVERIFY(TestSupport::writeAll(dir.filePath(QStringLiteral("c-small.htm")), "needle"));
    QString paths = QStringLiteral(" -P '%1'").arg(dir.filePath(QStringLiteral("c-small.htm")));
    for (const char *name : {"1.pack", "2.pack", "3.pack"})
        paths += QStringLiteral(" -P '%1/000001/%2'").arg(history, QLatin1String(name));
    const QString prefix = QStringLiteral("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 exec '%1' -f -qq "
                                          "-o /dev/null -e trace=read,ftruncate -e inject=read:delay_enter=300000 "
                                          "-e inject=ftruncate:delay_enter=1500000%2")
                               .arg(FaultFixtures::strace(), paths);
    bool ran = false;
    const QStringList asked = runChildThrough(prefix, dir.path(), &ran, fs.file(QStringLiteral("journal")));
    QVERIFY(ran);
    const QString said = asked.join(QLatin1String(" | "));
    QVERIFY2(asked.filter(QStringLiteral("Error #: 61 has occured")).size() == 1, qPrintable(said));
    QVERIFY2(!asked.isEmpty() && asked.last() == QLatin1String("Code found and 2 replacements have been done!"),
             qPrintable(said));
    QCOMPARE(TestSupport::readAll(dir.filePath(QStringLiteral("a-small.htm"))), QByteArray("a longer pin"));
    QCOMPARE(TestSupport::readAll(dir.filePath(QStringLiteral("b-big.htm"))), big);
    QCOMPARE(TestSupport::readAll(dir.filePath(QStringLiteral("c-small.htm"))), QByteArray("a longer pin"));
    const HistoryIn historyIn(history);
    RunHistory::Run run;
    QVERIFY(RunHistory::findRun(0, run));
    const QStringList listed = namesOf(run);
    QCOMPARE(listed, QStringList({"a-small.htm", "c-small.htm"}));
    QVERIFY(run.canBeTakenBack());
}

// A take-back is a run of its own: where its record cannot be kept (the history's disk
// is full), the page keeps what the run wrote and is told as failed.
void TestRunFaults::takeBackThatCannotBeRecordedIsNotWritten()
{
    FaultFixtures::TmpfsMount fs(256 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    const HistoryIn historyIn(fs.file(QStringLiteral("history")));
    Fixture f;
    f.add(QStringLiteral("a.htm"), "needle");
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("pin"));
    RunHistory::Run run;
    QVERIFY(RunHistory::findRun(0, run));
    QVERIFY(FaultFixtures::fillFileSystem(fs.path()));
    const RunHistory::TakeBack done = RunHistory::takeBack(run);
    QCOMPARE(done.takenBack, QStringList());
    QCOMPARE(done.failed.size(), 1);
    QVERIFY2(done.failed[0].contains(QLatin1String("a.htm: the history could not record its take-back")),
             qPrintable(done.failed[0]));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("pin"));
}

// Where the user chose to, a run whose history cannot keep its pages goes on without
// take-back: every page is written, and that is told at once, one time.
void TestRunFaults::chosenToGoOnWithoutTakeBack()
{
    FaultFixtures::TmpfsMount fs(256 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    const HistoryIn historyIn(fs.file(QStringLiteral("history")));
    Fixture f;
    QSettings(AppFolder::configFile(QStringLiteral("settings.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("History/GoOnWithoutTakeBack"), true);
    f.add(QStringLiteral("a.htm"), "needle");
    f.add(QStringLiteral("b.htm"), "needle");
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    QVERIFY(FaultFixtures::fillFileSystem(fs.path()));
    QuestionScript s;
    answerAlways(s);
    f.run();
    const QString told = QStringLiteral("The run history cannot keep what the pages held (Error #: 61): the run goes "
                                        "on as chosen, but it cannot be taken back.");
    QCOMPARE(s.askedTexts().filter(told).size(), 1);
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("pin"));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("pin"));
}

// A page with several names is rewritten in place behind a copy of its old bytes; a copy
// that cannot be removed after the write is left to the next start, which removes it.
void TestRunFaults::copyBesideAPageThatCannotBeRemovedGoesAtTheNextStart()
{
    if (FaultFixtures::strace().isEmpty())
        QSKIP("strace is not installed (Debian package strace)");
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString page = dir.filePath(QStringLiteral("a.htm"));
    QVERIFY(TestSupport::writeAll(page, "needle"));
    const QString second = elsewhere.filePath(QStringLiteral("second.htm"));
    QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(second).constData()), 0);
    bool ran = false;
    const QStringList asked = runChildFailing(QStringLiteral("unlinkat"), dir, {"a.htm"}, &ran);
    QVERIFY(ran);
    QCOMPARE(asked.last(), kDone1);
    QVERIFY2(asked.filter(QStringLiteral("File written, but the copy of its old content beside it could not be "
                                         "removed: ")).size() == 1,
             qPrintable(asked.join(QLatin1String(" | "))));
    QCOMPARE(TestSupport::readAll(second), QByteArray("a longer pin"));
    const QStringList left = FaultFixtures::namesBesides(dir.path(), {"a.htm"});
    QCOMPARE(left.size(), 1);
    QVERIFY2(left[0].startsWith(QLatin1String(".valdrix-tmp-old-")), qPrintable(left[0]));
    WriteJournal::recoverPending();
    QCOMPARE(FaultFixtures::namesBesides(dir.path(), {"a.htm"}), QStringList());
    QCOMPARE(TestSupport::readAll(page), QByteArray("a longer pin"));
}

int main(int argc, char *argv[])
{
    return FaultChildren::testMain<TestRunFaults>(argc, argv);
}

#include "tst_runfaults.moc"

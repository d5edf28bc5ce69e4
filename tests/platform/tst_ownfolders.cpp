// Test programs run side by side (ctest -j, and the same program in several build trees at
// once). Each must have folders of its own for what the program keeps in the desktop's
// folders, or one program's start-up recovery and history would take up another's write
// records, and a setting one changes would change under the other.

#include "storage/WriteJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char kLeaveRecords[] = "--leave-records";
const char kDie[] = "--die";
const char kJustStart[] = "--just-start";

// Another run of this program, started as ctest starts one: it leaves a write record no
// process holds (as a killed write does) and a setting, then prints its journal folder.
int leaveRecords()
{
    WriteJournal::Record record;
    WriteJournal::Intent intent;
    intent.file = "/nonexistent/page.htm";
    if (record.open(nullptr) != 0 || record.write(intent, true) != 0)
        return 2;
    record.keep();
    QSettings().setValue(QStringLiteral("leftBy"), qint64(::getpid()));
    QSettings().sync();
    std::fputs(qPrintable(WriteJournal::folder()), stdout);
    return 0;
}

// Another run that ends as a killed test does, its folders left behind; it prints them.
[[noreturn]] void die()
{
    std::fputs(qgetenv("VX_TEST_HOME").constData(), stdout);
    std::fflush(stdout);
    ::raise(SIGKILL);
    std::abort();
}

QStringList recordsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.intent")}, QDir::Files | QDir::Hidden);
}

// A run of this program of its own (not a child, which would share this one's folders),
// with `argument`; what it printed, empty when it did not end as `ending` says.
// `temp`, when given, is the temporary folder the other run makes its folders in.
QString runAlone(const char *argument, QProcess::ExitStatus ending, const QString &temp = QString())
{
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VX_TEST_HOME"));
    if (!temp.isEmpty())
        environment.insert(QStringLiteral("TMPDIR"), temp);
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(argument)});
    if (!other.waitForFinished(30000) || other.exitStatus() != ending
        || (ending == QProcess::NormalExit && other.exitCode() != 0))
        return QString();
    return QString::fromLocal8Bit(other.readAllStandardOutput());
}

} // namespace

class TestOwnFolders : public QObject
{
    Q_OBJECT

private slots:
    void anotherRunLeavesNothingHere()
    {
        const QString mine = WriteJournal::folder();
        QVERIFY(!mine.isEmpty());
        QVERIFY2(recordsIn(mine).isEmpty(), qPrintable(recordsIn(mine).join(QLatin1Char(' '))));

        const QString theirs = runAlone(kLeaveRecords, QProcess::NormalExit);
        QVERIFY(!theirs.isEmpty());

        QVERIFY2(recordsIn(mine).isEmpty(), qPrintable(mine + QStringLiteral(": ") + recordsIn(mine).join(' ')));
        QVERIFY(WriteJournal::recoverPending().settled == 0);
        QVERIFY(!QSettings().contains(QStringLiteral("leftBy")));
        // The other run's folders went with it.
        QVERIFY2(!QFileInfo::exists(theirs), qPrintable(theirs));
    }

    // A killed run cannot remove its folders; the next run to start does, and leaves
    // those of runs still going. In a temporary folder of this test's own, so that no
    // other test program starting meanwhile takes the killed run's folders first.
    void aKilledRunsFoldersGoWithTheNextStart()
    {
        QTemporaryDir temp;
        const QString killed = runAlone(kDie, QProcess::CrashExit, temp.path());
        QVERIFY(!killed.isEmpty());
        QVERIFY2(QFileInfo::exists(killed + QStringLiteral("/data")), qPrintable(killed));
        // A run still going: its folder is held as a running program holds its own.
        const QString live = temp.filePath(QStringLiteral("vx-testhome-live01"));
        QVERIFY(QDir().mkpath(live + QStringLiteral("/data")));
        const int held = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);

        QVERIFY(!runAlone(kJustStart, QProcess::NormalExit, temp.path()).isEmpty());
        QVERIFY2(!QFileInfo::exists(killed), qPrintable(killed));
        QVERIFY2(QFileInfo::exists(live + QStringLiteral("/data")), qPrintable(live));
        ::close(held);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kLeaveRecords) == 0)
        return leaveRecords();
    if (argc > 1 && std::strcmp(argv[1], kDie) == 0)
        die();
    if (argc > 1 && std::strcmp(argv[1], kJustStart) == 0)
        return std::fputs(qgetenv("VX_TEST_HOME").constData(), stdout) < 0;
    TestOwnFolders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ownfolders.moc"

// Test programs run side by side (ctest -j, and the same program in several build trees at
// once). Each must have folders of its own for what the program keeps in the desktop's
// folders, or one program's start-up recovery and history would take up another's write
// records, and a setting one changes would change under the other.

#include "platform/WriteJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

const char kLeaveRecords[] = "--leave-records";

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

QStringList recordsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.intent")}, QDir::Files | QDir::Hidden);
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

        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("VX_TEST_HOME")); // not a child: a run of its own
        other.setProcessEnvironment(environment);
        other.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kLeaveRecords)});
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
        const QString theirs = QString::fromLocal8Bit(other.readAllStandardOutput());

        QVERIFY2(recordsIn(mine).isEmpty(), qPrintable(mine + QStringLiteral(": ") + recordsIn(mine).join(' ')));
        QVERIFY(WriteJournal::recoverPending().settled == 0);
        QVERIFY(!QSettings().contains(QStringLiteral("leftBy")));
        // The other run's folders went with it.
        QVERIFY2(!QFileInfo::exists(theirs), qPrintable(theirs));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kLeaveRecords) == 0)
        return leaveRecords();
    TestOwnFolders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ownfolders.moc"

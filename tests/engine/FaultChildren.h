#pragma once

// Whole runs and take-backs in a child process of the test (the test's own binary, run
// again), so that a parent can kill them, make their system calls fail (strace), or
// run them under other limits or as another user, and then read what they said.

#include "RunFixture.h"

#include "../storage/FaultFixtures.h"

#include "history/RunHistory.h"
#include "storage/WriteJournal.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <limits>

namespace FaultChildren {

using namespace RunTest;

// A whole run in a child started through the shell, so the shell can set its limits
// or its user first; returns what the run said. Its write records and its history go
// beside `journal` where one is given.
inline QStringList runChildThrough(const QString &shellPrefix, const QString &folder, bool *ran,
                            const QString &journal = QString())
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VX_KILL_RUN_DIR"), folder);
    if (!journal.isEmpty())
        env.insert(QStringLiteral("VX_JOURNAL_DIR"), journal);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TMPDIR"), folder); // the child's own program folder
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("sh"), {QStringLiteral("-c"), shellPrefix + QStringLiteral(" \"$0\""),
                                       QCoreApplication::applicationFilePath()});
    *ran = child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    QStringList asked;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("asked: "))
            asked << QString::fromLocal8Bit(line.mid(7));
    return asked;
}

// The shell's words that run a child under strace with `calls` failing with EIO: only
// the calls on the folder itself where narrowed (its renames, its syncs), else every
// one the child makes. (LeakSanitizer cannot work under a tracer: in a sanitizer build
// the traced child would end with its complaint instead of its run.)
inline QString failingCalls(const QString &calls, const QString &folder, bool narrowed = true)
{
    return QStringLiteral("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 exec '%1' -f -qq -o /dev/null "
                          "-e trace=%2 -e inject=%2:error=EIO%3")
        .arg(FaultFixtures::strace(), calls, narrowed ? QStringLiteral(" -P '%1'").arg(folder) : QString());
}

// A whole run over pages holding "needle" in a child whose `calls` fail with EIO;
// returns what the run said.
inline QStringList runChildFailing(const QString &calls, const QTemporaryDir &dir, const QStringList &pages, bool *ran,
                            bool narrowed = true)
{
    *ran = false;
    for (const QString &page : pages)
        if (!TestSupport::writeAll(dir.filePath(page), "needle"))
            return {};
    return runChildThrough(failingCalls(calls, dir.path(), narrowed), dir.path(), ran);
}
// The child: a whole run over the folder named in VX_KILL_RUN_DIR, Always Change.
inline int runChild(const QString &folder)
{
    TestSupport::FreshProgram program;
    auto form = TestSupport::makeForm1();
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        form->List1->addItem(QDir(folder).filePath(name));
    form->Text2->setPlainText(QStringLiteral("needle"));
    form->Text3->setPlainText(QStringLiteral("a longer pin"));
    // Where the parent reads the log, the run logs; elsewhere it is quicker without, so
    // the kills fall all over the run.
    if (const QString logged = qEnvironmentVariable("VX_KILL_RUN_LOGGED_IN"); !logged.isEmpty())
        AppFolder::setOverride(logged);
    else
        form->mnuLog->trigger();
    QuestionScript s;
    answerAlways(s);
    std::fputs("running\n", stdout);
    std::fflush(stdout);
    form->Command1->click();
    // What the run said, for a parent that checks the messages (a text of two lines as one).
    for (QString text : s.askedTexts())
        std::printf("asked: %s\n", qPrintable(text.replace(QLatin1String("\r\n"), QLatin1String(" / "))));
    return 0;
}

// The child of a take-back: the newest run of the history taken back, and what became of
// each file said as "asked: taken back: PATH", "asked: unsynced: PATH", "asked: failed: WHY".
inline int takeBackChild()
{
    RunHistory::Run run;
    if (!RunHistory::findRun(0, run))
        return 3;
    const RunHistory::TakeBack done = RunHistory::takeBack(run);
    for (const QString &path : done.takenBack)
        std::printf("asked: taken back: %s\n", qPrintable(path));
    for (const QString &path : done.unsynced)
        std::printf("asked: unsynced: %s\n", qPrintable(path));
    for (const QString &why : done.failed)
        std::printf("asked: failed: %s\n", qPrintable(why));
    return 0;
}

// The main of a test with children: the test, or in a child its work.
template <class Test>
int testMain(int argc, char *argv[])
{
    FaultFixtures::usePrivateMountNamespace();
    QApplication app(argc, argv);
    // The write records of the test and of its children go to a folder of the test's
    // own, shared with its children; their history goes beside it.
    QTemporaryDir data;
    if (qEnvironmentVariableIsEmpty("VX_JOURNAL_DIR"))
        qputenv("VX_JOURNAL_DIR", QFile::encodeName(data.filePath(QStringLiteral("journal"))));
    WriteJournal::setFolder(qEnvironmentVariable("VX_JOURNAL_DIR"));
    // The runs here and in the children make the shared sync fail, whatever else the
    // machine has waiting for its disk.
    DiskCommits::setOthersDirtyLimit(std::numeric_limits<qint64>::max());
    if (qEnvironmentVariableIsSet("VX_TAKE_BACK"))
        return takeBackChild();
    if (const QString folder = qEnvironmentVariable("VX_KILL_RUN_DIR"); !folder.isEmpty())
        return runChild(folder);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace FaultChildren

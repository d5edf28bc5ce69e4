// valdrix history / show / revert: the run history on the terminal.
#include "CliProcess.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
// A file that cannot be opened reads as empty, so comparing with content that is not empty fails
// for it too.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

using CliTest::Program;
using CliTest::Result;

// The tests run the real command as a separate process and judge it by exit code, both streams and
// the files left behind. Run numbers are written out in them, which works because the history is
// emptied before each test and each data row.
class TestHistoryCommand : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home; // the program's data and settings folders, this test's own
    Program m_program;
    QTemporaryDir *m_files = nullptr;

    // Writes a page into the current test's folder and returns its full path. An existing page is
    // emptied first, so the tests also use it to play another program's edit.
    QString page(const QString &name, const QByteArray &bytes)
    {
        QString path = m_files->filePath(name);
        QFile f(path);
        // A short write stops the whole program, since the tests after it would judge a page that
        // is not as they assume.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Replaces "Old" by "New" without asking. On a page that holds "Old" this records one run,
    // unless extra has --safe.
    Result replace(const QStringList &extra, const QString &path)
    {
        return m_program.run(QStringList{QStringLiteral("run"), QStringLiteral("--find"), QStringLiteral("Old"),
                                         QStringLiteral("--replace"), QStringLiteral("New"), QStringLiteral("--yes")}
                             + extra + QStringList{path});
    }

private slots:
    void initTestCase()
    {
        // Set once before the first command runs, so that the user's own history and settings stay
        // out of the tests.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    }
    void init()
    {
        // With the data folder gone the next recorded run is number 1 again.
        QDir(m_home.filePath(QStringLiteral("data"))).removeRecursively();
        // A new folder for each test and data row; cleanup() deletes it together with the pages.
        m_files = new QTemporaryDir;
    }
    void cleanup() { delete m_files; }

    void listsShowsAndTakesBack()
    {
        const QString a = page(QStringLiteral("a.htm"), "one\r\nOld two\r\nthree");
        const QString b = page(QStringLiteral("b.htm"), "Old\n");
        QCOMPARE(replace({}, a).exitCode, 0);
        QCOMPARE(replace({}, b).exitCode, 0);
        QCOMPARE(replace({QStringLiteral("--safe")}, b).exitCode, 0); // SAFE: nothing recorded
        page(QStringLiteral("c.htm"), "nothing to find");
        // Finding nothing gives exit code 0 and, as the count below shows, no entry in the
        // history.
        QCOMPARE(replace({}, m_files->filePath(QStringLiteral("c.htm"))).exitCode, 0); // changes nothing

        const Result history = m_program.run({QStringLiteral("history")});
        QCOMPARE(history.exitCode, 0);
        const QList<QByteArray> lines = history.out.trimmed().split('\n');
        // Four runs were made but two recorded: the SAFE one and the one that changed nothing are
        // absent. The newest comes first.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("2  ") && lines[1].startsWith("1  "), history.out.constData());
        // The escaped bytes are the UTF-8 form of the arrow between the two texts.
        QVERIFY(lines[0].contains("Old \xe2\x86\x92 New"));

        // In the file's own line breaks, the last line without one; named as patch -p1 takes
        // names, relative to the current folder.
        const Result shown = m_program.run({QStringLiteral("show"), QStringLiteral("1")}, {}, m_files->path());
        QCOMPARE(shown.exitCode, 0);
        // The CR stays in the lines that had one. The last line has no break of its own, so the
        // diff adds one and says so in the line after it.
        QCOMPARE(shown.out, "--- a/a.htm\n+++ b/a.htm\n@@ -1,3 +1,3 @@\n one\r\n-Old two\r\n+New two\r\n three\n"
                            "\\ No newline at end of file\n");

        // b changed since run 2: left alone, named; a taken back.
        page(QStringLiteral("b.htm"), "New, then edited\n");
        // "last" is run 2, whose page has been edited since. Exit code 1 tells that something was
        // left alone.
        const Result left = m_program.run({QStringLiteral("revert"), QStringLiteral("last")});
        QCOMPARE(left.exitCode, 1);
        QVERIFY2(left.err.contains("b.htm: changed since the run"), left.err.constData());
        QCOMPARE(contentOf(b), QByteArray("New, then edited\n"));
        // A path after the run's number limits the take-back to that page.
        const Result back = m_program.run({QStringLiteral("revert"), QStringLiteral("1"), a});
        QCOMPARE(back.exitCode, 0);
        QCOMPARE(contentOf(a), QByteArray("one\r\nOld two\r\nthree"));
        // The take-back is a run of its own.
        QVERIFY(m_program.run({QStringLiteral("history")}).out.startsWith("3  "));
    }

    // A name's escape sequence must not reach the terminal, nor its line break the diff.
    void namesWithControlCharactersAreQuoted()
    {
        const QString name = QStringLiteral("\x1b[31mred\n.htm");
        const QString path = page(name, "Old\n");
        // The quotes go round the whole path, not just the file's own name; the escape byte
        // becomes \033 and the line break \n.
        const QByteArray quoted = "\"" + m_files->path().toUtf8() + "/\\033[31mred\\n.htm\"";
        // Without --yes the run asks about the page, and the answer is given on standard input.
        // The page is rewritten then, since "show last" finds the run below.
        const Result asked = m_program.run({QStringLiteral("run"), QStringLiteral("--find"), QStringLiteral("Old"),
                                            QStringLiteral("--replace"), QStringLiteral("New"), path},
                                           "c\n");
        QCOMPARE(asked.exitCode, 0);
        QVERIFY2(asked.out.contains("Found code in: " + quoted + "\n"), asked.out.constData());
        const Result shown = m_program.run({QStringLiteral("show"), QStringLiteral("last")}, {}, m_files->path());
        QCOMPARE(shown.exitCode, 0);
        // The prefixes a/ and b/ stand inside the quotes, so that the quoted text as a whole is
        // the name.
        QVERIFY2(shown.out.startsWith("--- \"a/\\033[31mred\\n.htm\"\n+++ \"b/\\033[31mred\\n.htm\"\n"),
                 shown.out.constData());
        // Removed so that the take-back has to name the page in a failure, the third place where
        // the name is printed.
        QVERIFY(QFile::remove(path));
        const Result gone = m_program.run({QStringLiteral("revert"), QStringLiteral("last")});
        QVERIFY2(gone.err.contains("valdrix: " + quoted + ": missing, left alone\n"), gone.err.constData());
        // Both streams of the three commands are searched, not just the lines compared above.
        for (const Result *r : {&asked, &shown, &gone})
            QVERIFY(!r->out.contains('\x1b') && !r->err.contains('\x1b'));
    }

    // What stands at a page's place now is told as it is, not as "missing or unreadable".
    void showTellsWhyAPageCannotBeShown_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("told");
        QTest::newRow("removed") << "removed" << "missing now";
        QTest::newRow("a folder in its place") << "folder" << "not a regular file now";
    }
    void showTellsWhyAPageCannotBeShown()
    {
        QFETCH(QString, now);
        QFETCH(QString, told);
        const QString path = page(QStringLiteral("p.htm"), "Old");
        QCOMPARE(replace({}, path).exitCode, 0);
        // In both rows the page goes first, because a folder cannot be made while a file has its
        // name.
        QVERIFY(QFile::remove(path));
        if (now == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        const Result shown = m_program.run({QStringLiteral("show"), QStringLiteral("last")});
        // The run itself is found, so this is a failure with one page and not a refused command
        // line, which would give 2.
        QCOMPARE(shown.exitCode, 1);
        QVERIFY2(shown.err.contains(("valdrix: " + path + ": " + told + "\n").toUtf8()), shown.err.constData());
    }

    // show tells what run 1 changed, with what it wrote where that is still to be had,
    // and says plainly when the page is no longer as the run left it.
    void showSaysWhereThePageIsNow_data()
    {
        QTest::addColumn<QString>("after"); // what happens to the page after the run
        QTest::addColumn<QByteArray>("told");
        // Starts at the page's own name, so the row does not depend on the folder printed before
        // it.
        QTest::addColumn<QByteArray>("newSide"); // the diff's second header and its changed line
        QTest::newRow("as the run left it") << "" << QByteArray() << QByteArray("a.htm\n@@ -1,1 +1,1 @@\n-Old two\n+New two\n");
        // "Nix two" is as long as "New two", so comparing sizes would miss the edit. The new side
        // of the diff is then marked (now), as it shows the page and not what the run wrote.
        QTest::newRow("edited to the same size") << "Nix two"
                                                 << QByteArray(": no longer as run 1 left it; shown: before run 1 "
                                                               "\xe2\x86\x92 as it is now")
                                                 << QByteArray("a.htm\t(now)\n@@ -1,1 +1,1 @@\n-Old two\n+Nix two\n");
        // The page holds "Old two" again, yet the diff still shows "New two": what run 1 wrote is
        // shown, not the page's present content.
        QTest::newRow("taken back") << "revert" << QByteArray(": no longer as run 1 left it (run 2 changed it since)")
                                    << QByteArray("a.htm\n@@ -1,1 +1,1 @@\n-Old two\n+New two\n");
    }
    void showSaysWhereThePageIsNow()
    {
        QFETCH(QString, after);
        QFETCH(QByteArray, told);
        QFETCH(QByteArray, newSide);
        const QString a = page(QStringLiteral("a.htm"), "Old two\n");
        QCOMPARE(replace({}, a).exitCode, 0);
        // Taking back is recorded as run 2, the number that the message expected in this row
        // names.
        if (after == QLatin1String("revert"))
            QCOMPARE(m_program.run({QStringLiteral("revert"), QStringLiteral("1")}).exitCode, 0);
        else if (!after.isEmpty())
            page(QStringLiteral("a.htm"), after.toUtf8() + '\n');
        const Result shown = m_program.run({QStringLiteral("show"), QStringLiteral("1")});
        QCOMPARE(shown.exitCode, 0);
        // An empty text is contained in any output, so the row without a message needs a
        // comparison with nothing instead.
        if (told.isEmpty())
            QCOMPARE(shown.err, QByteArray());
        else
            QVERIFY2(shown.err.contains(told), shown.err.constData());
        // Checked in each row: the page having changed since is told on the error stream, while
        // the diff still comes out with exit code 0.
        QVERIFY2(shown.out.contains(newSide), shown.out.constData());
    }

    // The history keeps a replaced page's old file as it is, under a second name; a
    // program that still held it open and writes to it changes that copy. The history
    // says so, and nothing is taken back from it.
    void oldFileChangedByAnotherProgram_data()
    {
        QTest::addColumn<bool>("timeSetBack");
        QTest::newRow("written to") << false;
        QTest::newRow("written to, its time set back") << true;
    }
    void oldFileChangedByAnotherProgram()
    {
        QFETCH(bool, timeSetBack);
        const QString a = page(QStringLiteral("a.htm"), "Old page");
        // Opened before the run, so this handle stays with the old file when the page is replaced
        // by a new one. It plays the program that had the page open.
        QFile held(a);
        QVERIFY(held.open(QIODevice::ReadWrite));
        struct stat before {};
        // Keeps the times from before the run, for the row that sets them back.
        QCOMPARE(::fstat(held.handle(), &before), 0);
        QCOMPARE(replace({}, a).exitCode, 0);
        struct stat copy {};
        // The same handle again: its link count tells whether the old file still has a name
        // somewhere after the run.
        QCOMPARE(::fstat(held.handle(), &copy), 0);
        if (copy.st_nlink < 1 || contentOf(a) != "New page")
            QFAIL("the run did not write the page");
        if (copy.st_nlink == 0)
            QSKIP("the history copies old pages here, it does not keep them as they are");
        // "Odd" replaces "Old" byte for byte, so the size stays at 8 and cannot give the change
        // away. The flush hands the bytes to the system before the time is set.
        QVERIFY(held.seek(0) && held.write("Odd") == 3 && held.flush());
        if (timeSetBack) {
            // Access and modification time are put back after the write, as a later write would
            // move them again. The size and the modification time then look untouched.
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::futimens(held.handle(), times), 0);
        }
        held.close();
        const QByteArray said = "changed by another program after the run; cannot be taken back";
        // The list is checked only where the modification time has moved; show and revert must
        // notice the change in both rows.
        if (!timeSetBack) {
            const Result history = m_program.run({QStringLiteral("history")});
            QVERIFY2(history.out.contains(said), history.out.constData());
        }
        for (const char *command : {"show", "revert"}) {
            const Result result = m_program.run({QLatin1String(command), QStringLiteral("1")});
            QCOMPARE(result.exitCode, 1);
            QVERIFY2(result.err.contains(": " + said), result.err.constData());
        }
        // A refused take-back leaves what the run wrote, with nothing of the altered copy in it.
        QCOMPARE(contentOf(a), QByteArray("New page"));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("revert without RUN") << QStringList{QStringLiteral("revert")};
        QTest::newRow("not a number") << QStringList{QStringLiteral("revert"), QStringLiteral("abc")};
        // The history holds only run 1 at this point, so 99 is a well-formed number without a run.
        QTest::newRow("no such run") << QStringList{QStringLiteral("revert"), QStringLiteral("99")};
        // The run exists, but the path is not among its pages. This is refused as a whole rather
        // than told as a failure of one page.
        QTest::newRow("a file the run did not rewrite")
            << QStringList{QStringLiteral("revert"), QStringLiteral("1"), QStringLiteral("/elsewhere.htm")};
        QTest::newRow("show without RUN") << QStringList{QStringLiteral("show")};
        // The other two commands fail here for lack of an argument, this one for having one.
        QTest::newRow("history with an argument") << QStringList{QStringLiteral("history"), QStringLiteral("1")};
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        // Makes run 1, so that the rows fail because of their own arguments and not because the
        // history is empty.
        QCOMPARE(replace({}, page(QStringLiteral("p.htm"), "Old")).exitCode, 0);
        const Result result = m_program.run(arguments);
        // 2 is the code of a command line that is refused, while the failures with single pages
        // above give 1.
        QCOMPARE(result.exitCode, 2);
        QVERIFY(!result.err.isEmpty());
        // Still "New": a refused command must not have taken anything back first.
        QCOMPARE(contentOf(m_files->filePath(QStringLiteral("p.htm"))), QByteArray("New"));
    }
};

QTEST_GUILESS_MAIN(TestHistoryCommand)
#include "tst_historycommand.moc"

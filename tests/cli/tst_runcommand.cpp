// `valdrix run` and `valdrix undo` started as commands, without a display, beside the
// main window's own run over the same files.
#include "CliProcess.h"
#include "engine/RunFixture.h"
#include "gather/ScanFixtures.h"
#include "storage/FaultFixtures.h"

#include "session/ProgramState.h"
#include "gather/BrowserLists.h"
#include "gather/FolderWalk.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using CliTest::Program;
using CliTest::Result;
using CliTest::filesDone;
using CliTest::lines;

// Starts the real command in temporary folders and checks its exit code, both output streams and
// the bytes it leaves. Where the command has to agree with the window, the test drives the
// window's form in this process and takes its result as the expected one. Otherwise the tables
// hold the expected values. In them 0 stands for a run that went through, 1 for one that failed in
// part or was broken off, and 2 for one refused before any file was changed.
class TestRunCommand : public QObject
{
    Q_OBJECT
private slots:
    void bytesAndLogAsTheWindowLeavesThem_data();
    void bytesAndLogAsTheWindowLeavesThem();
    void exitCodes_data();
    void exitCodes();
    void badArgumentsChangeNothing_data();
    void badArgumentsChangeNothing();
    void textsThatCannotBeTakenAreRefusedWithTheCause_data();
    void textsThatCannotBeTakenAreRefusedWithTheCause();
    void foldersAreTakenAsAddAllTakesThem_data();
    void foldersAreTakenAsAddAllTakesThem();
    void overlappingPathsTakeEachFileOnce_data();
    void overlappingPathsTakeEachFileOnce();
    void moreFilesThanAListHoldsAllRun_data();
    void moreFilesThanAListHoldsAllRun();
    void askReadsAnswersFromStandardInput_data();
    void askReadsAnswersFromStandardInput();
    void progressIsABarOnATerminalAndNothingOtherwise();
    void filesFromTakesNamesAsFindAndGitPrintThem_data();
    void filesFromTakesNamesAsFindAndGitPrintThem();
    void namesThatAreNotUtf8AreTakenAsTheyAre_data();
    void namesThatAreNotUtf8AreTakenAsTheyAre();
    void whatCannotBeReadIsToldWithItsCause();
    void helpListsTheCommands();
    void helpOffersWhatACommandTakesIn80Columns();
    void mistakesAreToldWithoutAWindow_data();
    void mistakesAreToldWithoutAWindow();

private:
    // One program for all tests, so its log path is shared too. Tests that read the log remove it
    // before they start the command.
    Program m_program;
    // Filled by the first row of moreFilesThanAListHoldsAllRun and kept for the next, as making
    // that many files for each row would be slow. It goes with the test object.
    std::unique_ptr<QTemporaryDir> m_fullFolder;
};

void TestRunCommand::bytesAndLogAsTheWindowLeavesThem_data()
{
    // No column holds the expected bytes: the window's run over the same document supplies them.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<bool>("undo");
    QTest::newRow("search goes on past the replacement") << QByteArray("abab ab-ab") << "ab"
                                                         << "xy" << false << false << false;
    // The page is Latin-1 while the command line hands over UTF-8. Both words differ from the Find
    // text in letter case, the first in its umlaut, so matching has to work on characters and not
    // on bytes.
    QTest::newRow("letter case ignored in a Latin-1 file")
        << QByteArray("\xC4rger \xE4RGER") << QString::fromUtf8("ärger") << "x" << false << false << false;
    QTest::newRow("letter case must match") << QByteArray("ABC abc") << "abc"
                                            << "x" << true << false << false;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F Gr\xC3\xBC\xC3\x9F")
                                    << QString::fromUtf8("grüß") << QString::fromUtf8("ciào") << false << false
                                    << false;
    // The Find text has a bare LF and the page CR LF, and the replacement brings one line more
    // than it takes away.
    QTest::newRow("two lines in a CR LF file") << QByteArray("a\r\nb a\r\nb") << "a\nb"
                                               << "x\ny\nz" << false << false << false;
    QTest::newRow("two lines in an LF file") << QByteArray("a\nb a\nb") << "a\nb"
                                             << "x\ny" << false << false << false;
    QTest::newRow("empty replace deletes") << QByteArray("aaaa") << "a"
                                           << "" << false << false << false;
    QTest::newRow("safe mode changes nothing") << QByteArray("abab") << "ab"
                                               << "x" << false << true << false;
    QTest::newRow("nothing found") << QByteArray("plain") << "zz"
                                   << "x" << false << false << false;
    // The undo looks for the Replace text and puts the Find text back, so here the page holds "hi"
    // and "hello" is what returns.
    QTest::newRow("undo") << QByteArray("hi there, Hi") << "hello"
                          << "hi" << false << false << true;
    QTest::newRow("undo, letter case must match") << QByteArray("hi there, Hi") << "hello"
                                                  << "hi" << true << false << true;
}

// Two files with the same text, so a held answer is carried from one to the next.
void TestRunCommand::bytesAndLogAsTheWindowLeavesThem()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, matchCase);
    QFETCH(bool, safe);
    QFETCH(bool, undo);
    const QStringList names{QStringLiteral("a.htm"), QStringLiteral("b.htm")};

    RunTest::Fixture window;
    for (const QString &name : names)
        window.add(name, document);
    window.boxes(find, replace);
    window.form->Check1->setChecked(matchCase);
    window.form->mnuLog->setChecked(true);
    // This state belongs to the whole process, so each row sets it, to false as well as to true,
    // and takes nothing over from the row before.
    programState().run.safeMode = safe;
    // The answers have to be ready before the run starts, since the window asks during it. The
    // script also keeps the texts asked, which are compared with the command's output at the end.
    QuestionScript script;
    RunTest::answerAlways(script);
    window.runOrUndo(undo, matchCase);

    QTemporaryDir folder;
    QStringList arguments{undo ? QStringLiteral("undo") : QStringLiteral("run"), QStringLiteral("--yes"),
                          QStringLiteral("--log")};
    // A text of several lines comes from a file, as a script would hand it over.
    const auto text = [&](const QString &option, const QString &value) {
        // A text on one line is passed as an argument. One with a line break is written to a file
        // named after the option, so "find" becomes --find-file with find.txt.
        if (!value.contains(QLatin1Char('\n'))) {
            arguments << QStringLiteral("--") + option << value;
            return;
        }
        const QString file = folder.filePath(option + QStringLiteral(".txt"));
        QVERIFY(TestSupport::writeAll(file, value.toUtf8()));
        arguments << QStringLiteral("--%1-file").arg(option) << file;
    };
    text(QStringLiteral("find"), find);
    text(QStringLiteral("replace"), replace);
    if (matchCase)
        arguments << QStringLiteral("--match-case");
    if (safe)
        arguments << QStringLiteral("--safe");
    for (const QString &name : names) {
        QVERIFY(TestSupport::writeAll(folder.filePath(name), document));
        arguments << folder.filePath(name);
    }
    // The whole log is compared below, so nothing of an earlier test may be left in it.
    QFile::remove(m_program.logPath());
    const Result result = m_program.run(arguments);

    QVERIFY2(result.finished, result.err.constData());
    QCOMPARE(result.exitCode, 0);
    for (const QString &name : names)
        QCOMPARE(TestSupport::readAll(folder.filePath(name)), window.content(name));
    QByteArray windowLog = window.log();
    // The two runs worked in different temporary folders. With the window's folder name exchanged
    // for the command's, the logs have to be equal byte for byte.
    windowLog.replace(window.files.path().toUtf8(), folder.path().toUtf8());
    QCOMPARE(TestSupport::readAll(m_program.logPath()), windowLog);
    // The command's last line is the text of the window's last message, and its first line is the
    // window's first question up to the first CR.
    QCOMPARE(lines(result.out).last(), script.askedTexts().last());
    QCOMPARE(lines(result.out).first(), script.askedTexts().first().section(QLatin1Char('\r'), 0, 0));
}

void TestRunCommand::exitCodes_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // the last line on standard output
    QTest::addColumn<QString>("err");  // a line standard error must hold ("%1": the folder, "%2": the log)
    QTest::addColumn<QByteArray>("a"); // a.htm and c.htm afterwards (both "x" before)
    QTest::addColumn<QByteArray>("c");
    QTest::newRow("done") << "" << 0 << "Code found and 2 replacements have been done!"
                          << "" << QByteArray("y") << QByteArray("y");
    // The big file stands between the other two: a.htm is already changed when the run meets it,
    // and c.htm is not reached. The empty third value means that no count is printed.
    QTest::newRow("a file too big ends the run")
        << "big" << 1 << ""
        << "valdrix: %1/big.htm: File too big!" << QByteArray("y") << QByteArray("x");
    QTest::newRow("the log cannot be written")
        << "log" << 1 << "Code found and 2 replacements have been done!"
        << "valdrix: %2: Error #: 75 has occured The logfile cannot be written: logging stops for this run."
        << QByteArray("y") << QByteArray("y");
    // ulimit -f counts 1024-byte blocks in dash as in bash; the count leaves out what
    // never reached the disk.
    QTest::newRow("a file that cannot be written")
        << "limit" << 1 << "Code found and 1 replacements have been done!"
        << "valdrix: %1/a.htm: Error #: 61 has occured" << QByteArray(4000, 'x') << QByteArray("y");
    // Nothing reached the disk: the count says why it is none.
    QTest::newRow("no file could be written")
        << "limit all" << 1
        << "Code was found in 2 file(s), but their new text could not be written (see the messages before)."
        << "valdrix: %1/c.htm: Error #: 61 has occured" << QByteArray(4000, 'x') << QByteArray(4000, 'x');
    // A regular expression the library gives up on for one page: that page fails, untouched.
    QTest::newRow("a pattern too complex for a page")
        << "complex" << 1 << "Code found and 2 replacements have been done!"
        << "valdrix: %1/b.htm: The pattern is too complex for this page; it is left as it was." << QByteArray("y")
        << QByteArray("y");
    // Nothing to run over is not a file that failed.
    QTest::newRow("a folder without files")
        << "empty" << 2 << ""
        << "valdrix: No files added to list!. No file of the paths given matches the mask *.htm." << QByteArray("x")
        << QByteArray("x");
}

void TestRunCommand::exitCodes()
{
    QFETCH(QString, situation);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, c);
    QTemporaryDir folder;
    QVERIFY(TestSupport::writeAll(folder.filePath("a.htm"), "x"));
    QVERIFY(TestSupport::writeAll(folder.filePath("c.htm"), "x"));
    QStringList paths{folder.filePath("a.htm"), folder.filePath("c.htm")};
    if (situation == "big") {
        QFile big(folder.filePath("big.htm"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(129) * 1024 * 1024)); // sparse
        // Index 1 puts the file between a.htm and c.htm, so that the test sees what happens before
        // it and after it.
        paths.insert(1, big.fileName());
    } else if (situation.startsWith("limit")) {
        QVERIFY(TestSupport::writeAll(folder.filePath("a.htm"), QByteArray(4000, 'x')));
        if (situation == "limit all")
            QVERIFY(TestSupport::writeAll(folder.filePath("c.htm"), QByteArray(4000, 'x')));
    } else if (situation == "empty") {
        QVERIFY(QDir(folder.path()).mkdir("empty"));
        paths = QStringList{folder.filePath("empty")};
    } else if (situation == "complex") {
        for (const char *name : {"a.htm", "c.htm"})
            QVERIFY(TestSupport::writeAll(folder.filePath(name), "xy"));
        QVERIFY(TestSupport::writeAll(folder.filePath("b.htm"), "xx " + QByteArray(30, 'x') + " y"));
        paths.insert(1, folder.filePath("b.htm"));
    }
    QFile::remove(m_program.logPath());
    // A folder in the log's place makes opening it fail for root as well, whom a file without
    // write permission would not stop.
    if (situation == "log")
        QVERIFY(QDir().mkdir(m_program.logPath())); // a folder where the log would go
    QStringList arguments{"run", "--find", "x", "--replace", "y", "--yes", "--log"};
    if (situation == "complex")
        arguments = QStringList{"run", "--regex", "--find", "(x|x)*y", "--replace", "y", "--yes", "--log"};
    // The limit is set in a shell before the command and holds for that process alone, not for
    // this test, which has larger files to write.
    const Result result =
        situation.startsWith("limit") ? m_program.runAfter("ulimit -f 2", arguments + paths) : m_program.run(arguments + paths);
    // Done before the checks, because a failing check returns from the function at once and would
    // leave the folder in the way of later tests.
    if (situation == "log")
        QVERIFY(QDir().rmdir(m_program.logPath()));

    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    // A row without an expected last line claims that no count was printed at all, so standard
    // output is searched for the start of that sentence.
    if (!out.isEmpty())
        QCOMPARE(lines(result.out).last(), out);
    else
        QVERIFY2(!result.out.contains("Code "), result.out.constData());
    if (!err.isEmpty())
        QVERIFY2(lines(result.err).contains(err.replace("%1", folder.path()).replace("%2", m_program.logPath())),
                 result.err.constData());
    QCOMPARE(TestSupport::readAll(folder.filePath("a.htm")), a);
    QCOMPARE(TestSupport::readAll(folder.filePath("c.htm")), c);
    // The page given up on keeps its bytes, even the last y that a complete search would have
    // found.
    if (situation == "complex")
        QCOMPARE(TestSupport::readAll(folder.filePath("b.htm")), "xx " + QByteArray(30, 'x') + " y");
}

// Each row breaks one rule and leaves the rest of the command line in order, so that the refusal
// has a single cause. Where files are named, a.htm is among them and could be changed if the
// command began too early.
void TestRunCommand::badArgumentsChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments"); // a.htm holds "abc"; paths are relative
    QTest::newRow("no find") << QStringList{"run", "--replace", "x", "--yes", "a.htm"};
    QTest::newRow("no replace") << QStringList{"run", "--find", "a", "--yes", "a.htm"};
    QTest::newRow("both empty") << QStringList{"run", "--find", "", "--replace", "", "--yes", "a.htm"};
    QTest::newRow("yes and ask") << QStringList{"run", "--find", "a", "--replace", "x", "--yes", "--ask", "a.htm"};
    QTest::newRow("find given twice") << QStringList{"run", "--find", "a", "--find", "b", "--replace", "x", "a.htm"};
    // The file named exists and can be read, so what is refused is the pair of options and not the
    // file.
    QTest::newRow("find and find-file") << QStringList{"undo",      "--find", "a",     "--find-file", "a.htm",
                                                       "--replace", "x",      "--yes", "a.htm"};
    QTest::newRow("find-file missing") << QStringList{"run", "--find-file", "gone.txt", "--replace", "x", "a.htm"};
    QTest::newRow("find-file not UTF-8") << QStringList{"run", "--find-file", "latin1.txt", "--replace",
                                                        "x",   "--yes",       "a.htm"};
    QTest::newRow("no path") << QStringList{"run", "--find", "a", "--replace", "x", "--yes"};
    // The good path comes first: a command that checked each path only when its turn came would
    // have changed a.htm before it met the missing one.
    QTest::newRow("a missing path stops all")
        << QStringList{"run", "--find", "a", "--replace", "x", "--yes", "a.htm", "gone.htm"};
    // Opening a FIFO to read waits until somebody writes to it. The command has to see what kind
    // of file it is before it opens it, or it would hang here.
    QTest::newRow("a FIFO") << QStringList{"run", "--find", "a", "--replace", "x", "--yes", "a.htm", "pipe"};
    QTest::newRow("unknown option") << QStringList{"undo", "--find", "a", "--replace", "x", "--frob", "a.htm"};
    // The option stands last, so there is no argument left to take as its value.
    QTest::newRow("option without its value") << QStringList{"run", "a.htm", "--replace", "x", "--find"};
    QTest::newRow("exclude without its patterns")
        << QStringList{"run", "--find", "a", "--replace", "x", "--yes", ".", "--exclude"};
    QTest::newRow("exclude given twice") << QStringList{"run",       "--find", "a",         "--replace", "x",
                                                        "--exclude", "*.js",   "--exclude", "*.css",     "."};
}

void TestRunCommand::badArgumentsChangeNothing()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QVERIFY(TestSupport::writeAll(folder.filePath("a.htm"), "abc"));
    QVERIFY(TestSupport::writeAll(folder.filePath("latin1.txt"), "\xE4"));
    // The FIFO is made for all rows, though only one names it. Nothing writes to it.
    QCOMPARE(mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(folder.filePath("a.htm")).constData(), &before), 0);
    // Standard input is empty, so a question would meet its end at once instead of holding up the
    // test.
    const Result result = m_program.run(arguments, QByteArray(), folder.path());
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.startsWith("valdrix: "), result.err.constData());
    QVERIFY2(result.out.isEmpty(), result.out.constData()); // nothing asked, nothing run
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(folder.filePath("a.htm")).constData(), &after), 0);
    // Equal bytes would not show that the file had been written again with the same content. The
    // time of its last change does.
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec); // not even rewritten unchanged
    QCOMPARE(TestSupport::readAll(folder.filePath("a.htm")), QByteArray("abc"));
}

void TestRunCommand::textsThatCannotBeTakenAreRefusedWithTheCause_data()
{
    // The arguments are bytes and not QStrings, because a QString cannot carry a broken UTF-8
    // sequence to the command unchanged.
    QTest::addColumn<QList<QByteArray>>("arguments"); // before a.htm; run in a folder with latin1.txt and pipe
    QTest::addColumn<QString>("told");
    using Bytes = QList<QByteArray>;
    QTest::newRow("a device is never read") << Bytes{"--find-file", "/dev/zero", "--replace", "x"}
                                            << "valdrix: /dev/zero: not a regular file";
    QTest::newRow("a FIFO is never opened") << Bytes{"--find", "a", "--replace-file", "pipe"}
                                            << "valdrix: pipe: not a regular file";
    QTest::newRow("a folder") << Bytes{"--find-file", ".", "--replace", "x"} << "valdrix: .: not a regular file";
    // The file is one byte longer than 16 MiB, so this row stands right at the limit.
    QTest::newRow("larger than a box's text")
        << Bytes{"--find-file", "big.txt", "--replace", "x"}
        << "valdrix: big.txt: larger than 16 MiB, the most the Find and Replace boxes take";
    QTest::newRow("a missing file") << Bytes{"--find-file", "gone.txt", "--replace", "x"}
                                    << "valdrix: gone.txt: No such file or directory";
    // Bytes are counted from 1 in the message: latin1.txt holds "ab" and then E4, which makes it
    // byte 3.
    QTest::newRow("a file that is not UTF-8")
        << Bytes{"--find", "a", "--replace-file", "latin1.txt"}
        << "valdrix: latin1.txt: not UTF-8 text: byte 3 (0xe4) is no part of a character";
    QTest::newRow("a find that is not UTF-8") << Bytes{"--find", "caf\xe9", "--replace", "x"}
                                              << "valdrix: --find is not UTF-8 text: byte 4 (0xe9) is no part of a "
                                                 "character.";
    // C3 opens a character of two bytes and the text ends before the second. The message names the
    // opening byte.
    QTest::newRow("a replace cut off in a character")
        << Bytes{"--find", "a", "--replace", "gr\xc3"}
        << "valdrix: --replace is not UTF-8 text: byte 3 (0xc3) is no part of a character.";
    // Quoted and escaped, the name stays on one line, so the message can be found as a single line
    // of standard error.
    QTest::newRow("a name with a line break is quoted")
        << Bytes{"--find-file", "new\nline", "--replace", "x"} << "valdrix: \"new\\nline\": No such file or directory";
}

// Never a silent U+FFFD (which would then replace that character in the pages), never
// a read without bound.
void TestRunCommand::textsThatCannotBeTakenAreRefusedWithTheCause()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, told);
    QTemporaryDir folder;
    QVERIFY(TestSupport::writeAll(folder.filePath("a.htm"), "abc\xEF\xBF\xBD"));
    QVERIFY(TestSupport::writeAll(folder.filePath("latin1.txt"), "ab\xE4"));
    QCOMPARE(mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    QFile big(folder.filePath("big.txt"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(16) * 1024 * 1024 + 1)); // sparse
    big.close();
    // The page is named relative to the folder the command is started in, as are the text files in
    // the rows.
    const Result result = m_program.runWithBytes(QList<QByteArray>{"run", "--yes"} + arguments + QList<QByteArray>{"a.htm"},
                                                 folder.path());
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(lines(result.err).contains(told), result.err.constData());
    QCOMPARE(TestSupport::readAll(folder.filePath("a.htm")), QByteArray("abc\xEF\xBF\xBD"));
}

void TestRunCommand::foldersAreTakenAsAddAllTakesThem_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("recursive");
    QTest::newRow("walk") << "*.htm" << true;
    // The second mask is in capitals and has a blank before it. What both make of that is not
    // written down here, as the window's own list decides.
    QTest::newRow("walk, two masks") << "*.txt; *.HTM" << true;
    QTest::newRow("the folder's own files") << "*.htm" << false;
}

// The tree has names that sort differently with and without case, hidden and leftover
// temporary files, files the mask leaves out, a folder the mask would match, and a
// link to a folder, which the walk does not enter.
void TestRunCommand::foldersAreTakenAsAddAllTakesThem()
{
    QFETCH(QString, mask);
    QFETCH(bool, recursive);
    // The form is built on a new program state, so no earlier test can have left entries in its
    // lists.
    TestSupport::FreshProgram program;
    QTemporaryDir tree;
    const QString top = tree.filePath("Top");
    ScanFixtures::makeTree(top, {{"b1.htm", "-"},
                                 {"B2.htm", "-"},
                                 {"a.HTM", "-"},
                                 {".hidden.htm", "-"},
                                 {".valdrix-tmp-1.htm", "-"},
                                 {"notes.txt", "-"},
                                 {"sub/z.htm", "-"},
                                 {"Sub2/y.htm", "-"},
                                 {"sub/Deep/d.htm", "-"},
                                 {"dir.htm/in.htm", "-"}});
    QVERIFY(QFile::link(top + "/sub", top + "/link"));

    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(top);
    form->Text4->setText(mask);
    // The file list is set to the folder as well: the row without a walk reads its names from
    // there, while the walk starts from the folder box.
    form->File1->setFolder(top);
    QStringList windowFiles;
    if (recursive) {
        QuestionScript script;
        form->Command6->click(); // Add ALL
        windowFiles = ScanFixtures::entries(form->List1);
    } else {
        // The file list gives bare names, and the command reports full paths, so the folder is put
        // before each.
        for (const QString &name : form->File1->fileNames())
            windowFiles << top + QLatin1Char('/') + name;
    }
    // Two empty lists would be equal as well. With the mask *.htm the top folder alone has three
    // files that count: b1.htm, B2.htm and a.HTM.
    QVERIFY(windowFiles.size() >= 3);

    // Only the choice of files matters here: --safe keeps them unchanged, "zz" is in none of them,
    // and --verbose prints each file as it is taken on. The folder is given as "Top", but the
    // names are expected in full.
    QStringList arguments{"run", "--safe", "--yes", "--verbose", "--find", "zz", "--replace", "y", "--mask", mask, "Top"};
    if (recursive)
        arguments << "--recursive";
    const Result result = m_program.run(arguments, QByteArray(), tree.path());
    QCOMPARE(result.exitCode, 0);
    // The lists are compared in order, so the command has to sort as the window does.
    QCOMPARE(filesDone(result.err), windowFiles);
}

void TestRunCommand::overlappingPathsTakeEachFileOnce_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("files"); // how many files the run takes on
    QTest::newRow("a file named twice") << QStringList{"a.htm", "./a.htm"} << false << 1;
    QTest::newRow("a folder and its file") << QStringList{".", "a.htm"} << false << 1;
    QTest::newRow("a file and its folder") << QStringList{"a.htm", "."} << false << 1;
    QTest::newRow("a folder and its subfolder, walked") << QStringList{".", "sub"} << true << 2;
    QTest::newRow("a subfolder and its folder, walked") << QStringList{"sub", "."} << true << 2;
    // The two spellings differ as text but lead to the same folder, so comparing the arguments
    // alone would take its files twice.
    QTest::newRow("one folder spelt two ways") << QStringList{"sub/..", "."} << true << 2;
}

// A file reached through two of the paths given gets the replacement once.
void TestRunCommand::overlappingPathsTakeEachFileOnce()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, recursive);
    QFETCH(int, files);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    QVERIFY(TestSupport::writeAll(folder.filePath("a.htm"), "x"));
    QVERIFY(TestSupport::writeAll(folder.filePath("sub/b.htm"), "x"));
    // The replacement contains the Find text, which makes a second pass visible: "x" becomes "xx"
    // after one and would be "xxxx" after two.
    QStringList arguments{"run", "--find", "x", "--replace", "xx", "--yes", "--verbose"};
    if (recursive)
        arguments << "--recursive";
    const Result result = m_program.run(arguments + paths, QByteArray(), folder.path());
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(filesDone(result.err).size(), files);
    QCOMPARE(TestSupport::readAll(folder.filePath("a.htm")), QByteArray("xx"));
    // Without --recursive no row reaches the file in the subfolder, and it keeps its single "x".
    QCOMPARE(TestSupport::readAll(folder.filePath("sub/b.htm")), QByteArray(recursive ? "xx" : "x"));
}

void TestRunCommand::moreFilesThanAListHoldsAllRun_data()
{
    QTest::addColumn<bool>("recursive");
    QTest::newRow("the folder's own files") << false;
    QTest::newRow("walk") << true;
}

// The replace list's limit is the window's: a command walks a tree of any size and
// runs over all of it.
void TestRunCommand::moreFilesThanAListHoldsAllRun()
{
    QFETCH(bool, recursive);
    // Five digits with zeros in front make the order by name the same as the order by number, so
    // the file with the highest number comes last in the run.
    const auto name = [](int i) { return QStringLiteral("f%1.htm").arg(i, 5, 10, QLatin1Char('0')); };
    if (!m_fullFolder) { // one folder of files for both cases
        m_fullFolder = std::make_unique<QTemporaryDir>();
        // These files between the first and the last are empty and have no hit. With the two
        // written below, the folder holds kMaxReplaceEntries + 1 files, one more than the list
        // takes.
        for (int i = 1; i < kMaxReplaceEntries; ++i) {
            QFile file(m_fullFolder->filePath(name(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    // The first file and the one past the list's limit hold the Find text.
    const QString first = m_fullFolder->filePath(name(0));
    const QString last = m_fullFolder->filePath(name(kMaxReplaceEntries));
    // Written again for each row, since the row before has turned both into "y".
    QVERIFY(TestSupport::writeAll(first, "x"));
    QVERIFY(TestSupport::writeAll(last, "x"));
    QStringList arguments{"run", "--find", "x", "--replace", "y", "--yes", "--verbose", m_fullFolder->path()};
    if (recursive)
        arguments << "--recursive";
    const Result result = m_program.run(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(TestSupport::readAll(first), QByteArray("y"));
    QCOMPARE(TestSupport::readAll(last), QByteArray("y"));
    const QStringList progress = lines(result.err);
    QVERIFY(!progress.isEmpty());
    // Both %1 are filled by one argument, so the line says that the last file of all was reached.
    // Its number is one above the limit.
    QCOMPARE(progress.last(), QStringLiteral("%1/%1 %2").arg(kMaxReplaceEntries + 1).arg(last));
    QVERIFY2(result.out.contains("2 replacements"), result.out.constData());
}

void TestRunCommand::askReadsAnswersFromStandardInput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("shown"); // the hits' lines as the questions show them
    // The answers change x1, leave x2 and change x3, and the last one covers x4 without asking, so
    // there are 3 questions for 4 hits. Each line shown already has the earlier changes in it, as
    // in "y1 x2".
    QTest::newRow("change, skip, always change")
        << "run" << QByteArray("x1 x2 x3 x4") << QByteArray("c\ns\nAlways\n") << QByteArray("y1 x2 y3 y4") << 0 << 3
        << QStringList{"line 1: >>>x<<<1 x2 x3 x4", "line 1: y1 >>>x<<<2 x3 x4", "line 1: y1 x2 >>>x<<<3 x4"};
    // "yes" is refused and the question waits for the next line, so three lines of input answer
    // two questions. The blanks around "c" do not matter.
    QTest::newRow("a word it does not know is asked again")
        << "run" << QByteArray("x1\r\nx2") << QByteArray("yes\n c \nchange\n") << QByteArray("y1\r\ny2") << 0 << 2
        << QStringList{"line 1: >>>x<<<1", "line 2: >>>x<<<2"};
    // The first change was accepted and shows in the second question, but the input ends there.
    // The page is not written half done, and the exit code is 1.
    QTest::newRow("end of input leaves the file as it was")
        << "run" << QByteArray("x1 x2") << QByteArray("c\n") << QByteArray("x1 x2") << 1 << 2
        << QStringList{"line 1: >>>x<<<1 x2", "line 1: y1 >>>x<<<2"};
    QTest::newRow("control characters are shown, not sent")
        << "run" << QByteArray("\x1b[2Jx\x07") << QByteArray("s\n") << QByteArray("\x1b[2Jx\x07") << 0 << 1
        << QStringList{"line 1: ^[[2J>>>x<<<^G"};
    // The undo asks before its search, and a held Change asks no more.
    QTest::newRow("undo: skip, then change")
        << "undo" << QByteArray("y1 y2 y3") << QByteArray("s\nc\n") << QByteArray("x1 x2 x3") << 0 << 2
        << QStringList{"line 1: >>>y<<<1 y2 y3"};
}

void TestRunCommand::askReadsAnswersFromStandardInput()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, answers);
    QFETCH(QByteArray, after);
    QFETCH(int, exitCode);
    QFETCH(int, questions);
    QFETCH(QStringList, shown);
    QTemporaryDir folder;
    const QString file = folder.filePath("a.htm");
    QVERIFY(TestSupport::writeAll(file, document));
    const Result result = m_program.run({command, "--find", "x", "--replace", "y", "--ask", file}, answers);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(TestSupport::readAll(file), after);
    QStringList hitLines;
    // Only the lines that show a hit begin with "line ", so the rest of the questions is left out
    // of the comparison.
    for (const QString &line : lines(result.out))
        if (line.startsWith(QLatin1String("line ")))
            hitLines << line;
    QCOMPARE(hitLines, shown);
    // The questions are counted by their opening words and the file's name. The number can differ
    // from the hit lines, as it does for the undo.
    QCOMPARE(result.out.count("Found code in: " + file.toUtf8()), questions);
    if (exitCode != 0)
        QVERIFY2(result.err.contains("no answer on standard input"), result.err.constData());
}

void TestRunCommand::progressIsABarOnATerminalAndNothingOtherwise()
{
    QTemporaryDir folder;
    // Each run turns the "x" into "y", so the files are written anew before a run that has to find
    // something.
    const auto makeFiles = [&] {
        return TestSupport::writeAll(folder.filePath("a.htm"), "x")
               && TestSupport::writeAll(folder.filePath("b.htm"), "x");
    };
    QVERIFY(makeFiles());
    const QStringList arguments{"run", "--find", "x", "--replace", "y", "--yes", folder.path()};
    const QStringList done{"1/2 " + folder.filePath("a.htm"), "2/2 " + folder.filePath("b.htm")};
    const Result plain = m_program.run(arguments);
    QCOMPARE(plain.exitCode, 0);
    QVERIFY2(plain.err.isEmpty(), plain.err.constData()); // a script's log is not filled with it
    QVERIFY(makeFiles());
    const Result verbose = m_program.run(arguments + QStringList{"--verbose"});
    QCOMPARE(verbose.exitCode, 0);
    QCOMPARE(lines(verbose.err), done);
    // The undo counts no files of its own; its progress is the same.
    const Result undo = m_program.run(QStringList{"undo", "--verbose"} + arguments.mid(1));
    QCOMPARE(undo.exitCode, 0);
    QCOMPARE(lines(undo.err), done);

    QVERIFY(makeFiles());
    // The result is empty if no terminal can be set up, and then the rest of the test is skipped.
    const std::optional<Result> onTerminal = m_program.runOnTerminal(arguments);
    if (!onTerminal)
        QSKIP("script(1) is not installed: no terminal to run on");
    QCOMPARE(onTerminal->exitCode, 0);
    const QByteArray &shown = onTerminal->out;
    // The bar starts with a carriage return to draw over itself. 30 marks are the full width, and
    // the finished bar may appear only once.
    QCOMPARE(shown.count("\r[" + QByteArray(30, '#') + "] 2/2 files"), 1); // drawn once, left standing
    // The folder's path starts with a slash, so this text would appear if the lines of --verbose
    // were printed as well.
    QVERIFY2(!shown.contains("2/2 /"), shown.constData());
    QVERIFY2(shown.contains("Code found and 2 replacements have been done!"), shown.constData());

    QVERIFY(makeFiles());
    // The result is used without another check because the call before has shown that a terminal
    // can be set up.
    const std::optional<Result> quiet = m_program.runOnTerminal(arguments + QStringList{"-q"});
    QCOMPARE(quiet->exitCode, 0);
    // A terminal may add line breaks of its own, so blanks and breaks are taken off before the
    // output is compared with nothing.
    QVERIFY2(quiet->out.trimmed().isEmpty(), quiet->out.constData()); // neither bar nor count
    QCOMPARE(TestSupport::readAll(folder.filePath("b.htm")), QByteArray("y"));
}

void TestRunCommand::filesFromTakesNamesAsFindAndGitPrintThem_data()
{
    QTest::addColumn<QStringList>("options"); // the folder holds a.htm, b.htm, "new\nline.htm" and sub/c.htm
    QTest::addColumn<QByteArray>("list");     // names.txt, or standard input for "-"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("changed"); // the files that hold "y" afterwards
    QTest::addColumn<QString>("told");        // a line of standard error; empty: nothing
    // The empty line in the list is passed over and not taken for a name. b.htm comes from the
    // command line and is added to the names of the list.
    QTest::newRow("a line each, beside a path") << QStringList{"--files-from", "names.txt", "b.htm"}
                                                << QByteArray("sub/c.htm\n\na.htm\n") << 0
                                                << QStringList{"b.htm", "sub/c.htm", "a.htm"} << "";
    // The length has to be given because the bytes contain NULs: 12 for the first name, 3 for
    // "sub" and one NUL after each make 17. The line feed is part of the first name, and the
    // folder "sub" stands for the page in it.
    QTest::newRow("NUL-separated on standard input")
        << QStringList{"--files-from", "-", "-0"} << QByteArray("new\nline.htm\0sub\0", 17) << 0
        << QStringList{"new\nline.htm", "sub/c.htm"} << "";
    QTest::newRow("a missing name stops all")
        << QStringList{"--files-from", "names.txt"} << QByteArray("a.htm\ngone.htm\n") << 2 << QStringList()
        << "valdrix: gone.htm: no such file or folder";
    QTest::newRow("standard input is for the answers of --ask")
        << QStringList{"--files-from", "-", "--ask"} << QByteArray("a.htm\n") << 2 << QStringList()
        << "valdrix: --files-from - reads the names from standard input, where --ask would read its answers: give "
           "--yes.";
    QTest::newRow("a folder is no list") << QStringList{"--files-from", "sub"} << QByteArray() << 2 << QStringList()
                                         << "valdrix: sub: not a file or a pipe of names";
    QTest::newRow("-0 without a list") << QStringList{"-0", "a.htm"} << QByteArray() << 2 << QStringList()
                                       << "valdrix: -0 is for the names of --files-from.";
}

void TestRunCommand::filesFromTakesNamesAsFindAndGitPrintThem()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, list);
    QFETCH(int, exitCode);
    QFETCH(QStringList, changed);
    QFETCH(QString, told);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    const QStringList files{"a.htm", "b.htm", "new\nline.htm", "sub/c.htm"};
    for (const QString &name : files)
        QVERIFY(TestSupport::writeAll(folder.filePath(name), "x"));
    // Compares whole arguments, so "-0" does not count as "-".
    const bool fromInput = options.contains("-");
    if (!fromInput)
        QVERIFY(TestSupport::writeAll(folder.filePath("names.txt"), list));
    QStringList arguments{"run", "--find", "x", "--replace", "y", "--verbose"};
    // --ask and --yes exclude each other. The row with --ask has to be refused for its use of
    // standard input and not for that pair.
    if (!options.contains("--ask"))
        arguments << "--yes";
    const Result result = m_program.run(arguments + options, fromInput ? list : QByteArray(), folder.path());
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    if (!told.isEmpty())
        QVERIFY2(lines(result.err).contains(told), result.err.constData());
    // The number of files taken on is checked as well, since a page taken twice would hold the
    // same "y" at the end.
    if (exitCode == 0)
        QCOMPARE(filesDone(result.err).size(), changed.size());
    // Goes through all files and not just the changed ones, so a page changed by mistake is
    // noticed too.
    for (const QString &name : files)
        QCOMPARE(TestSupport::readAll(folder.filePath(name)), QByteArray(changed.contains(name) ? "y" : "x"));
}

void TestRunCommand::namesThatAreNotUtf8AreTakenAsTheyAre_data()
{
    QTest::addColumn<QList<QByteArray>>("how"); // after the texts; the folder holds caf\xE9.htm and d\xE9j/in.htm
    QTest::addColumn<QByteArray>("list");       // names.txt
    QTest::newRow("a folder walked") << QList<QByteArray>{"--recursive", "."} << QByteArray();
    QTest::newRow("named") << QList<QByteArray>{"caf\xE9.htm", "d\xE9j/in.htm"} << QByteArray();
    QTest::newRow("from a list") << QList<QByteArray>{"--files-from", "names.txt"}
                                 << QByteArray("caf\xE9.htm\nd\xE9j/in.htm\n");
}

// Old sites hold Latin-1 names; such a page was left out of folder runs without a word
// and "no such file" when named.
void TestRunCommand::namesThatAreNotUtf8AreTakenAsTheyAre()
{
    QFETCH(QList<QByteArray>, how);
    QFETCH(QByteArray, list);
    QTemporaryDir folder;
    const QByteArray top = QFile::encodeName(folder.path());
    // The folder and its pages are made with plain system calls, which take the name as bytes. E9
    // alone is no UTF-8, so a QString would not give the same name back.
    QCOMPARE(::mkdir(top + "/d\xE9j", 0700), 0);
    for (const QByteArray &name : {QByteArray("/caf\xE9.htm"), QByteArray("/d\xE9j/in.htm")}) {
        // O_EXCL makes the call fail if the file is there already, so each page surely starts with
        // "old".
        const int fd = ::open(top + name, O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0 && ::write(fd, "old", 3) == 3 && ::close(fd) == 0);
    }
    QVERIFY(TestSupport::writeAll(folder.filePath("names.txt"), list));
    QFile::remove(m_program.logPath());
    const Result result = m_program.runWithBytes(
        QList<QByteArray>{"run", "--find", "old", "--replace", "new", "--yes", "--verbose", "--log"} + how, folder.path());
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    for (const QByteArray &name : {QByteArray("/caf\xE9.htm"), QByteArray("/d\xE9j/in.htm")}) {
        QFile page;
        const int fd = ::open(top + name, O_RDONLY);
        // The page is opened by its bytes and only then handed to QFile, which needs no name this
        // way and closes the descriptor itself.
        QVERIFY(fd >= 0 && page.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(page.readAll(), QByteArray("new"));
    }
    // Printed escaped, logged as the file system gives them.
    QVERIFY2(result.err.contains(" \"" + top + "/caf\\351.htm\"\n"), result.err.constData());
    QVERIFY2(result.err.contains(" \"" + top + "/d\\351j/in.htm\"\n"), result.err.constData());
    QVERIFY(LogRecords::read(TestSupport::readAll(m_program.logPath()))
                .contains(LogRecords::fileEntry(FileNames::nameFromNative(top + "/caf\xE9.htm"))));
    // Qt's own removal cannot name them.
    QCOMPARE(::unlink(top + "/caf\xE9.htm") + ::unlink(top + "/d\xE9j/in.htm") + ::rmdir(top + "/d\xE9j"), 0);
}

// A folder that may not be read was left out without a word, and a file in one was
// "no such file"; as a user without the permission.
void TestRunCommand::whatCannotBeReadIsToldWithItsCause()
{
    // Root is needed to give files away and to start the command as another user. Root itself
    // would be able to read the closed folder.
    if (::geteuid() != 0)
        QSKIP("needs root to run the command as nobody");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is not installed (Debian package util-linux)");
    QTemporaryDir folder;
    const FaultFixtures::Nobody who = FaultFixtures::nobody();
    QVERIFY(QDir(folder.path()).mkpath("open") && QDir(folder.path()).mkpath("closed"));
    QVERIFY(TestSupport::writeAll(folder.filePath("open/a.htm"), "x"));
    QVERIFY(TestSupport::writeAll(folder.filePath("closed/b.htm"), "x"));
    QTemporaryDir home; // nobody's data and settings
    // The open folder, its page and the folder for settings go to the other user. "closed" and its
    // page are left out and stay root's.
    for (const QString &p : {folder.path(), folder.filePath("open"), folder.filePath("open/a.htm"), home.path()})
        QCOMPARE(::chown(QFile::encodeName(p).constData(), who.uid, who.gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder.filePath("closed")).constData(), 0700), 0); // root's
    // The command runs as a user who may not write to root's folders, so its data, settings and
    // cache are sent to the folder given to that user. This has to be set before both runs.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    const QStringList run{"run", "--find", "x", "--replace", "y", "--yes"};
    const Result walked = m_program.runAsUser(who.uid, who.gid, run + QStringList{"--recursive", "."}, folder.path());
    const Result named = m_program.runAsUser(who.uid, who.gid, run + QStringList{"closed/b.htm"}, folder.path());
    // Taken back before the first check, as a failing check leaves the function and later tests
    // would keep these folders.
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qunsetenv(name);
    // 126 is the usual code for a command that was found but could not be started, for instance
    // because its folder is closed to this user.
    if (!walked.finished || walked.exitCode == 126)
        QSKIP("the command could not run as nobody here");
    // The walk goes on past the closed folder and changes the open page, but reports 1 for what it
    // left out. The page named directly is refused with 2 before anything runs.
    QCOMPARE(walked.exitCode, 1);
    QVERIFY2(lines(walked.err).contains("valdrix: " + folder.filePath("closed")
                                        + ": the folder cannot be read (Permission denied), left out"),
             walked.err.constData());
    QCOMPARE(TestSupport::readAll(folder.filePath("open/a.htm")), QByteArray("y"));
    QCOMPARE(named.exitCode, 2);
    QVERIFY2(lines(named.err).contains("valdrix: closed/b.htm: Permission denied"), named.err.constData());
}

void TestRunCommand::helpListsTheCommands()
{
    const Result help = m_program.run({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.contains("\n  run ") && help.out.contains("\n  undo "), help.out.constData());
    // Every command's summary starts in the same column.
    const QList<QByteArray> lines = help.out.split('\n');
    qsizetype commandsAt = 0;
    // Looks for the heading of the list of commands. If there is none, the loop below has no
    // lines, the set stays empty and the check for one column fails.
    while (commandsAt < lines.size() && !lines.at(commandsAt).startsWith("Commands"))
        ++commandsAt;
    QSet<qsizetype> summaryColumns;
    for (const QByteArray &line : lines.mid(commandsAt + 1)) {
        // A command's line is indented by exactly two blanks. The first line with another indent,
        // an empty one included, ends the list.
        if (!line.startsWith("  ") || line.startsWith("   "))
            break;
        const qsizetype nameEnd = line.indexOf(' ', 2);
        qsizetype column = nameEnd;
        while (column < line.size() && line.at(column) == ' ')
            ++column;
        summaryColumns.insert(column);
    }
    // One entry in the set means that at least one command was found and that all summaries start
    // in the same column.
    QVERIFY2(summaryColumns.size() == 1, help.out.constData());
    const Result runHelp = m_program.run({"run", "--help"});
    QCOMPARE(runHelp.exitCode, 0);
    for (const char *option : {"--find <TEXT>", "--find-file <FILE>", "--mask <MASK>", "--recursive", "--ask"})
        QVERIFY2(runHelp.out.contains(option), runHelp.out.constData());
}

void TestRunCommand::helpOffersWhatACommandTakesIn80Columns()
{
    // The empty name stands for the program's own help, the others for the help of each command.
    for (const QString command : {"", "run", "undo", "history", "show", "revert"}) {
        const Result help = m_program.run(command.isEmpty() ? QStringList{"--help"} : QStringList{command, "--help"});
        QCOMPARE(help.exitCode, 0);
        for (const QString &line : lines(help.out))
            QVERIFY2(line.size() <= 80, qPrintable(command + ": " + line));
    }
    const Result undo = m_program.run({"undo", "--help"});
    QVERIFY2(undo.out.contains("Usage: valdrix undo [options]"), undo.out.constData());
    QVERIFY2(!undo.out.contains("--regex") && !undo.out.contains("--help-all"), undo.out.constData());
    QVERIFY2(m_program.run({"run", "--help"}).out.contains("--regex"), "run takes --regex");
    // Still read by the undo, which refuses it with the window's words.
    const Result refused = m_program.run({"undo", "--regex", "--find", "a", "--replace", "b", "x.htm"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(!refused.err.contains("Unknown option"), refused.err.constData());
}

void TestRunCommand::mistakesAreToldWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("told"); // a line standard error must hold
    QTest::addColumn<bool>("listed");  // with the commands listed
    QTest::newRow("mistyped command") << QStringList{"histroy"} << "valdrix: unknown command: histroy" << true;
    // "run" is there but not in first place. The message names the right order instead of calling
    // "--find" or "old" an unknown command.
    QTest::newRow("options before the command")
        << QStringList{"--find", "old", "run", "site/"} << "The options go after the command: valdrix run [options] ..."
        << true;
    // A lone word that looks like a file is told as a missing file, without the list of commands
    // that the mistyped command gets.
    QTest::newRow("a missing file") << QStringList{"gone.htm"} << "valdrix: gone.htm: no such file or folder" << false;
    QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << "Try 'valdrix --help'." << false;
}

// Without a display a window could not even start: these must never try one.
void TestRunCommand::mistakesAreToldWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, told);
    QFETCH(bool, listed);
    QTemporaryDir folder;
    const Result result = m_program.run(arguments, QByteArray(), folder.path());
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(lines(result.err).contains(told), result.err.constData());
    // The line for "undo" stands for the whole list of commands, and its absence is checked as
    // well as its presence.
    QCOMPARE(result.err.contains("\n  undo "), listed);
    QVERIFY2(result.out.isEmpty(), result.out.constData());
}

// This main sets up a full application, which the tests need because they build the window's form
// in this process.
QTEST_MAIN(TestRunCommand)
#include "tst_runcommand.moc"

// The search options on the command line (--regex, --word, --skip-binary, --exclude,
// --gitignore), each against the main window's run or Add ALL with the same items of
// the Options menu chosen.
#include "CliProcess.h"
#include "engine/RunFixture.h"
#include "gather/ScanFixtures.h"

#include "session/ProgramState.h"
#include "app/SearchOptions.h"
#include "cli/RunOptions.h"
#include "gather/BrowserLists.h"
#include "platform/AppFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using CliTest::Program;
using CliTest::Result;
using CliTest::filesDone;
using CliTest::lines;
using Questions::Answer;

namespace {

// The Options menu set as the flags say; --exclude takes the next argument.
void chooseAsFlags(SearchOptions &options, const QStringList &flags)
{
    // Each item is set both ways, so a flag that is absent also clears its item. --match-case and
    // --safe have no item here: the tests that use them set Check1 and the program state
    // themselves.
    options.item(&RunSearchOptions::regex)->setChecked(flags.contains(QLatin1String("--regex")));
    options.item(&RunSearchOptions::wholeWords)->setChecked(flags.contains(QLatin1String("--word")));
    options.item(&RunSearchOptions::skipBinary)->setChecked(flags.contains(QLatin1String("--skip-binary")));
    options.item(&RunSearchOptions::preserveCase)->setChecked(flags.contains(QLatin1String("--preserve-case")));
    // indexOf gives -1 when --exclude is absent, and without the test for that, value(-1 + 1)
    // would hand over the first flag as the patterns: {"--gitignore"} would then exclude files
    // named --gitignore. If --exclude came last, value() would give an empty string instead of
    // reading past the end.
    const qsizetype exclude = flags.indexOf(QLatin1String("--exclude"));
    options.setExclusions(exclude >= 0 ? flags.value(exclude + 1) : QString(),
                          flags.contains(QLatin1String("--gitignore")));
}

// The length is given because the bytes hold NULs: without it QByteArray would stop at the first
// one, after 8 of the 20 bytes. The text ends in "cat" so that a search for that word has
// something to find in a binary file.
const QByteArray kPng("\x89PNG\r\n\x1A\n\0\0\0\rIHDR cat", 20);

// Whether a folder was opened for reading while it watched: an inotify watch on the
// folder itself, read without waiting.
class FolderOpenWatch
{
public:
    // IN_NONBLOCK lets wasOpened() return at once when nothing has happened. IN_CLOEXEC keeps the
    // descriptor out of the program that the test starts. The watch covers the folder and its
    // direct entries, not the whole tree below, and a mere stat of the folder raises no IN_OPEN.
    explicit FolderOpenWatch(const QString &folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~FolderOpenWatch()
    {
        // Closing the descriptor also drops its watch, so no inotify_rm_watch is needed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time. With no move either, a list of watches
    // has to hold them by pointer.
    FolderOpenWatch(const FolderOpenWatch &) = delete;
    FolderOpenWatch &operator=(const FolderOpenWatch &) = delete;

    // Setting up fails without an exception, for instance when the folder does not exist; both
    // numbers then stay or become -1.
    bool works() const { return m_fd >= 0 && m_watch >= 0; }
    bool wasOpened() const
    {
        // The kernel queues the events, so this can be asked after the watched program has ended.
        // The read takes them out of the queue: a second call tells only of openings since the
        // first. With an empty queue read gives -1, which counts as not opened. The buffer must
        // have room for at least one event with its file name, or the read fails.
        alignas(inotify_event) char buffer[4096];
        return ::read(m_fd, buffer, sizeof buffer) > 0;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace

class TestSearchFlags : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test and calls the slot of the same name with _data
    // first, to fill the rows. Renaming one of a pair means renaming both.
    void bytesAndLogAsTheWindowLeavesThem_data();
    void bytesAndLogAsTheWindowLeavesThem();
    void refusedAsTheWindowRefuses_data();
    void refusedAsTheWindowRefuses();
    void walkLeavesOutWhatAddAllLeavesOut_data();
    void walkLeavesOutWhatAddAllLeavesOut();
    void folderOwnFilesAreFilteredToo();
    void helpListsTheFlags();
    void eachOptionByItsKeyItemAndFlag_data();
    void eachOptionByItsKeyItemAndFlag();

private:
    // One program serves all tests, so its log path is the same from row to row; a test that reads
    // the log must clear it first.
    Program m_program;
};

void TestSearchFlags::bytesAndLogAsTheWindowLeavesThem_data()
{
    // The rows name no expected bytes: whatever the window's run leaves is what the command must
    // leave. A new row needs only input that brings out the case.
    QTest::addColumn<QByteArray>("a"); // a.htm and b.htm before
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("undo");
    // The second link is in capitals, so it is a hit only while letter case is ignored. The two
    // rows below differ in nothing but --match-case.
    const QByteArray links("<a href=\"one.htm\">1</a> <A HREF=\"two.htm\">");
    QTest::newRow("a capture group in the template")
        << links << links << R"(href="(\w+)\.htm")" << R"(href="$1.html")" << QStringList{"--regex"} << false;
    QTest::newRow("a regular expression, letter case must match")
        << links << links << R"(href="(\w+)\.htm")" << R"(href="$1.html")"
        << QStringList{"--regex", "--match-case"} << false;
    QTest::newRow("a named group and a dollar")
        << QByteArray("5 EUR, 12 EUR") << QByteArray("no price") << R"((?<n>\d+) EUR)" << "$$${n}"
        << QStringList{"--regex"} << false;
    // The second file has bare LF and no line break at its end, so both kinds of line end go
    // through the same pattern.
    QTest::newRow("line starts of CR LF lines")
        << QByteArray("a\r\nb\r\n") << QByteArray("a\nb") << "^" << "> " << QStringList{"--regex"} << false;
    // There is no x in either file, so every match is empty, and the empty file has one too. A
    // search that did not step on after an empty match would never end here.
    QTest::newRow("matches of length zero")
        << QByteArray("abc") << QByteArray("") << "x*" << "-" << QStringList{"--regex"} << false;
    QTest::newRow("a regular expression in SAFE mode")
        << links << links << R"(\w+\.htm)" << "x" << QStringList{"--regex", "--safe"} << false;
    // The word stands beside a letter in concat, an underscore in cat_ and brackets in (cat), and
    // once differs only in letter case.
    QTest::newRow("whole words")
        << QByteArray("cat concat cat_ (cat). Cat") << QByteArray("cat") << "cat" << "dog" << QStringList{"--word"}
        << false;
    // The literals are split after the escape because b and e are hex digits: "\xBCber" would be
    // read as one long escape. The first file has its accented letters as two UTF-8 bytes each,
    // the second has one as a single byte that is not valid UTF-8.
    QTest::newRow("whole words beside letters that are not ASCII")
        << QByteArray("\xC3\xBC" "ber ber ber\xC3\xA9") << QByteArray("\xFC" "ber ber") << "ber" << "x"
        << QStringList{"--word"} << false;
    // In ab12 neither ab1 nor ab ends at the edge of a word, so the optional digit must not let a
    // shorter match through.
    QTest::newRow("whole words with a regular expression")
        << QByteArray("ab1 ab12 ab xab") << QByteArray("ab") << R"(ab\d?)" << "X" << QStringList{"--regex", "--word"}
        << false;
    QTest::newRow("preserve case")
        << QByteArray("old name, OLD_NAME, oldName") << QByteArray("Old Name") << "old name" << "new title"
        << QStringList{"--preserve-case"} << false;
    QTest::newRow("preserve case with a regular expression")
        << QByteArray("Foo FOO fOo") << QByteArray("foo") << "f(o+)" << "b$1r"
        << QStringList{"--preserve-case", "--regex"} << false;
    QTest::newRow("preserve case, letter case must match: nothing carried over")
        << QByteArray("Foo foo") << QByteArray("FOO") << "foo" << "bar" << QStringList{"--preserve-case", "--match-case"}
        << false;
    // Undo takes the texts in the order of the run it takes back: it looks for the --replace text
    // and puts the --find text. That is why the file holds forms of "new title".
    QTest::newRow("undo, preserve case")
        << QByteArray("NewTitle new-title") << QByteArray("") << "old name" << "new title"
        << QStringList{"--preserve-case"} << true;
    QTest::newRow("a binary file is left alone and logged")
        << QByteArray("a cat") << kPng << "cat" << "dog" << QStringList{"--skip-binary"} << false;
    // The same files as in the row above, without the flag: this shows that the option, not the
    // file itself, makes the difference there.
    QTest::newRow("without --skip-binary a binary file is changed")
        << QByteArray("a cat") << kPng << "cat" << "dog" << QStringList{} << false;
    QTest::newRow("undo, whole words")
        << QByteArray("hi there, hit Hi") << QByteArray("hi") << "hello" << "hi" << QStringList{"--word"} << true;
    // "dog" is appended because undo looks for the replacement; without it the binary file would
    // have no hit and would stay unchanged in any case.
    QTest::newRow("undo leaves a binary file alone")
        << QByteArray("a dog") << kPng + "dog" << "cat" << "dog" << QStringList{"--skip-binary"} << true;
}

// The window's run (Always Change at the first hit) and the command over two files.
void TestSearchFlags::bytesAndLogAsTheWindowLeavesThem()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QStringList, flags);
    QFETCH(bool, undo);
    // One list feeds both sides, so names, bytes and order are the same for the window and the
    // command.
    const QList<std::pair<QString, QByteArray>> files{{QStringLiteral("a.htm"), a}, {QStringLiteral("b.htm"), b}};
    const bool matchCase = flags.contains(QLatin1String("--match-case"));

    RunTest::Fixture window;
    for (const auto &[name, bytes] : files)
        window.add(name, bytes);
    window.boxes(find, replace);
    window.form->Check1->setChecked(matchCase);
    window.form->mnuLog->setChecked(true);
    chooseAsFlags(*window.form->searchOptions, flags);
    // SAFE mode is part of the program's state and not an item that chooseAsFlags() sets, so it is
    // set here from the same flag list.
    programState().run.safeMode = flags.contains(QLatin1String("--safe"));
    QuestionScript script;
    RunTest::answerAlways(script);
    window.runOrUndo(undo, matchCase);

    QTemporaryDir folder;
    QStringList arguments{undo ? QStringLiteral("undo") : QStringLiteral("run"), QStringLiteral("--yes"),
                          QStringLiteral("--log"), QStringLiteral("--find"), find, QStringLiteral("--replace"),
                          replace};
    arguments += flags;
    for (const auto &[name, bytes] : files) {
        QVERIFY(TestSupport::writeAll(folder.filePath(name), bytes));
        arguments << folder.filePath(name);
    }
    // The log path outlives the row, so the file is removed to keep an earlier run's lines out of
    // the comparison.
    QFile::remove(m_program.logPath());
    const Result result = m_program.run(arguments);

    QVERIFY2(result.finished, result.err.constData());
    QCOMPARE(result.exitCode, 0);
    for (const auto &[name, bytes] : files)
        QCOMPARE(TestSupport::readAll(folder.filePath(name)), window.content(name));
    // The two runs work in different temporary folders, and the log names the files by path. The
    // window's folder is replaced by the command's so that only real differences remain.
    QByteArray windowLog = window.log();
    windowLog.replace(window.files.path().toUtf8(), folder.path().toUtf8());
    QCOMPARE(TestSupport::readAll(m_program.logPath()), windowLog);
    // The last text the window showed must also be the last line the command prints to its
    // standard output.
    QCOMPARE(lines(result.out).last(), script.askedTexts().last());
}

void TestSearchFlags::refusedAsTheWindowRefuses_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<QString>("refusal"); // what both say, to be sure it is this refusal
    // Positions count from 1: "(ab" is three characters long and the bracket is missed after them,
    // at position 4.
    QTest::newRow("a pattern that does not compile")
        << "(ab"
        << "x" << QStringList{"--regex"} << false
        << "The Find text is not a valid regular expression: missing closing parenthesis (at position 4).";
    // The position must refer to the text as typed. "a[" has two characters, so the end is
    // position 3; anything put before the pattern to find whole words must not be counted in.
    QTest::newRow("a whole-word pattern that does not compile")
        << "a["
        << "x" << QStringList{"--regex", "--word", "--match-case"} << false
        << "The Find text is not a valid regular expression: missing terminating ] for character class (at position "
           "3).";
    QTest::newRow("a template naming a group the pattern lacks")
        << "(ab)"
        << "$2" << QStringList{"--regex"} << false
        << "The Replace text refers to group 2, which the Find text does not have.";
    // The pattern is valid by itself, so the refusal can come only from undo together with
    // --regex.
    QTest::newRow("undo of a regular expression")
        << "(ab)"
        << "x" << QStringList{"--regex"} << true
        << "Undo puts plain text back: turn off Regular Expressions to undo a run.";
}

// Refused before anything is gathered or asked, with the window's own text; the file
// is not even opened for writing.
void TestSearchFlags::refusedAsTheWindowRefuses()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QStringList, flags);
    QFETCH(bool, undo);
    QFETCH(QString, refusal);

    RunTest::Fixture window;
    window.add(QStringLiteral("a.htm"), "(ab) ab");
    window.boxes(find, replace);
    window.form->Check1->setChecked(flags.contains(QLatin1String("--match-case")));
    chooseAsFlags(*window.form->searchOptions, flags);
    QuestionScript script;
    // One answer is enough: the refusal must be the only text shown, with no question before or
    // after it.
    script.answer(Answer::Ok);
    if (undo)
        window.undo();
    else
        window.run();
    QCOMPARE(script.askedTexts(), QStringList{refusal});

    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("a.htm"));
    QVERIFY(TestSupport::writeAll(page, "(ab) ab"));
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(page).constData(), &before), 0);
    const QStringList arguments = QStringList{undo ? QStringLiteral("undo") : QStringLiteral("run"),
                                              QStringLiteral("--yes"), QStringLiteral("--find"), find,
                                              QStringLiteral("--replace"), replace}
        + flags + QStringList{page};
    const Result result = m_program.run(arguments);
    QVERIFY(result.finished);
    // A refusal ends with exit code 2 and a single line on the error output, the program's name
    // followed by the window's text. The standard output stays empty.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(lines(result.err), QStringList{QStringLiteral("valdrix: ") + refusal});
    QVERIFY2(result.out.isEmpty(), result.out.constData());
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(page).constData(), &after), 0);
    // Writing the same bytes back would pass the comparison of contents below, but would change
    // the time of modification.
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(TestSupport::readAll(page), QByteArray("(ab) ab"));
}

namespace {
// A tree with what the usual exclusions name, .gitignore files with negation, anchoring
// and a folder-only rule, a nested .gitignore, a binary page and a path pattern's target.
void makeWalkTree(const QString &top)
{
    // In a .gitignore a later rule overrides an earlier one, so !keep.bak.htm must follow
    // *.bak.htm. The leading slash ties only-top.htm to Top, so sub/only-top.htm stays in, while
    // sub/.gitignore takes out sub/local.htm. The image has the ending .htm so that the mask lets
    // it through and only --skip-binary can drop it.
    ScanFixtures::makeTree(top, {{"a.htm", "-"},
                                 {".gitignore", "gen/\n*.bak.htm\n!keep.bak.htm\n/only-top.htm\n"},
                                 {"only-top.htm", "-"},
                                 {"x.bak.htm", "-"},
                                 {"keep.bak.htm", "-"},
                                 {"img.htm", kPng},
                                 {"gen/g.htm", "-"},
                                 {"sub/.gitignore", "local.htm\n"},
                                 {"sub/local.htm", "-"},
                                 {"sub/only-top.htm", "-"},
                                 {"sub/b.htm", "-"},
                                 {"node_modules/m.htm", "-"},
                                 {"node_modules/deep/n.htm", "-"},
                                 {"lib/app.js", "-"},
                                 {"lib/app.min.js", "-"},
                                 {"docs/new.htm", "-"},
                                 {"docs/old/o.htm", "-"}});
}
} // namespace

void TestSearchFlags::walkLeavesOutWhatAddAllLeavesOut_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QStringList>("neverEntered"); // below Top
    QTest::addColumn<QStringList>("entered");
    const QString usual = QStringLiteral(".git;.svn;.hg;node_modules;*.min.js");
    QTest::newRow("exclusions") << QStringList{"--exclude", usual + ";docs/old"}
                                << QStringList{"node_modules", "docs/old"} << QStringList{"gen"};
    QTest::newRow("a folder-only pattern, blanks around patterns")
        << QStringList{"--exclude", " gen/ ; docs/*/ ;app.js"} << QStringList{"gen", "docs/old"}
        << QStringList{"node_modules"};
    QTest::newRow(".gitignore files") << QStringList{"--gitignore"} << QStringList{"gen"}
                                      << QStringList{"node_modules", "docs/old"};
    // Only img.htm is dropped here. No folder is excluded, so the first list is empty.
    QTest::newRow("binary files") << QStringList{"--skip-binary"} << QStringList{}
                                  << QStringList{"gen", "node_modules"};
    QTest::newRow("all at once") << QStringList{"--exclude", usual, "--gitignore", "--skip-binary"}
                                 << QStringList{"node_modules", "gen"} << QStringList{"docs/old"};
}

// The command's walk takes the same files in the same order as Add ALL with the same
// options; what either leaves out is left out, and an excluded folder is not even
// opened.
void TestSearchFlags::walkLeavesOutWhatAddAllLeavesOut()
{
    QFETCH(QStringList, flags);
    QFETCH(QStringList, neverEntered);
    QFETCH(QStringList, entered);
    const QString mask = QStringLiteral("*.htm;*.js");
    TestSupport::FreshProgram program;
    QTemporaryDir tree;
    const QString top = tree.filePath(QStringLiteral("Top"));
    makeWalkTree(top);

    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(top);
    form->Text4->setText(mask);
    form->File1->setFolder(top);
    QuestionScript script;
    form->Command6->click(); // Add ALL, nothing left out
    // This first pass, with no option chosen, is the measure for the row: the second must give
    // fewer files, but not none, or the comparison with the command would prove little.
    const QStringList everything = ScanFixtures::entries(form->List1);
    form->List1->clear();
    chooseAsFlags(*form->searchOptions, flags);
    form->Command6->click();
    const QStringList windowFiles = ScanFixtures::entries(form->List1);
    QVERIFY2(windowFiles.size() < everything.size(), "the row leaves nothing out");
    QVERIFY(!windowFiles.isEmpty());

    // The watches are set only now, after both passes of Add ALL, because the window's own walk
    // opens these folders and would leave events behind.
    std::vector<std::unique_ptr<FolderOpenWatch>> absent, present;
    for (const QString &folder : neverEntered)
        absent.push_back(std::make_unique<FolderOpenWatch>(top + QLatin1Char('/') + folder));
    for (const QString &folder : entered)
        present.push_back(std::make_unique<FolderOpenWatch>(top + QLatin1Char('/') + folder));
    // No file in the tree contains "zz", and --safe is set as well, so the run only lists what it
    // visits. --verbose makes it name the files on the error output, where filesDone() reads them.
    const QStringList arguments = QStringList{"run", "--safe", "--yes", "--verbose", "--find", "zz", "--replace", "y", "--mask",
                                              mask, "--recursive"}
        + flags + QStringList{"Top"};
    const Result result = m_program.run(arguments, QByteArray(), tree.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(filesDone(result.err), windowFiles);
    // The folders that must be entered come first: they show that the watches notice an opening at
    // all. Where inotify does not work, the row is skipped here, after the lists of files have
    // already been compared.
    for (size_t i = 0; i < present.size(); ++i) {
        if (!present[i]->works())
            QSKIP("inotify is not available: cannot see which folders were opened");
        QVERIFY2(present[i]->wasOpened(), qPrintable(entered.at(qsizetype(i))));
    }
    for (size_t i = 0; i < absent.size(); ++i)
        QVERIFY2(!absent[i]->wasOpened(), qPrintable(neverEntered.at(qsizetype(i))));
}

// Without --recursive a folder gives its own files, less what the options leave out;
// its own .gitignore counts. A file named as such is taken even when a pattern names it.
void TestSearchFlags::folderOwnFilesAreFilteredToo()
{
    QTemporaryDir tree;
    const QString top = tree.filePath(QStringLiteral("Top"));
    makeWalkTree(top);
    const QStringList arguments{"run",  "--safe",      "--yes",  "--verbose",    "--find", "zz",         "--replace",
                                "y",    "--exclude",   "a.htm",      "--gitignore", "--skip-binary", "Top",
                                "Top/x.bak.htm"};
    const Result result = m_program.run(arguments, QByteArray(), tree.path());
    QCOMPARE(result.exitCode, 0);
    // Of Top's own files, --exclude drops a.htm, .gitignore drops only-top.htm and x.bak.htm, and
    // --skip-binary drops img.htm, while the negated rule keeps keep.bak.htm. x.bak.htm comes back
    // only because it is named as an argument, and follows in the order of the arguments. Nothing
    // from sub or the other folders appears.
    QCOMPARE(filesDone(result.err), (QStringList{top + "/keep.bak.htm", top + "/x.bak.htm"}));
}

void TestSearchFlags::helpListsTheFlags()
{
    for (const char *command : {"run", "undo"}) {
        const Result help = m_program.run({QString::fromLatin1(command), "--help"});
        QCOMPARE(help.exitCode, 0);
        for (const char *flag : {"--word", "--exclude <PATTERNS>", "--gitignore", "--skip-binary", "--preserve-case"})
            QVERIFY2(help.out.contains(flag), help.out.constData());
        // The undo refuses a pattern, so it does not offer one.
        QCOMPARE(help.out.contains("--regex"), qstrcmp(command, "run") == 0);
    }
}

// The names users and their files know each option by: a settings.ini an earlier version
// wrote turns on its item and nothing else, the item's toggle writes that key, and the
// flag asks the terminal's run for what the item asks of the window's.
void TestSearchFlags::eachOptionByItsKeyItemAndFlag_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("flag");
    QTest::newRow("regular expressions") << "search/regularExpressions" << "mnuRegex" << "--regex";
    QTest::newRow("whole words") << "search/wholeWords" << "mnuWholeWords" << "--word";
    QTest::newRow("binary files") << "search/skipBinaryFiles" << "mnuSkipBinary" << "--skip-binary";
    QTest::newRow("preserve case") << "search/preserveCase" << "mnuPreserveCase" << "--preserve-case";
}

void TestSearchFlags::eachOptionByItsKeyItemAndFlag()
{
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(QString, flag);
    TestSupport::FreshProgram program;
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // before the form below is made and reads it.
    QSettings(AppFolder::settingsFile(), QSettings::IniFormat).setValue(key, true);
    RunSearchOptions chosen;
    {
        auto form = TestSupport::makeForm1();
        auto *action = form->findChild<QAction *>(item);
        QVERIFY(action && action->isChecked());
        chosen = form->searchOptions->runOptions();
        // The sum is 1 when exactly one option is on, so a key that also turned on a second item
        // would fail. An option added later must be added to this sum as well as to the rows.
        QCOMPARE(int(chosen.regex) + int(chosen.wholeWords) + int(chosen.skipBinary) + int(chosen.preserveCase), 1);
        // trigger() acts like a click by the user: the item goes from checked to unchecked, so the
        // key must now hold false.
        action->trigger();
    }
    // The value is compared as it is, without toBool(), because a key that was removed would also
    // read as false that way. Here the key must have been written.
    QCOMPARE(QSettings(AppFolder::settingsFile(), QSettings::IniFormat).value(key), QVariant(false));
    QVERIFY(!TestSupport::makeForm1()->findChild<QAction *>(item)->isChecked());

    // The arguments are parsed directly, without starting the program; the list begins with the
    // program's name and the command, as a real command line does.
    const RunOptions::Parsed parsed =
        RunOptions::parse(QStringLiteral("run"), QString(),
                          {"valdrix", "run", "--find", "a", "--replace", "b", flag, "a.htm"}, program.appFolder.path());
    QVERIFY2(parsed.settings, qPrintable(parsed.error));
    // The whole set of options is compared, so the flag must turn on its own option and leave the
    // others as the window has them.
    QVERIFY(parsed.settings->searchOptions() == chosen);
}

QTEST_MAIN(TestSearchFlags)
#include "tst_searchflags.moc"

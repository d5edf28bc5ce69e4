/*
 * Checks how the program's arguments become a request, whether a window is needed to answer them,
 * how messages quote names, and how a request fills the main window. The tables name paths
 * relative to one fixture folder, which is built once before the first test and which the tests
 * only read. CommandLine::parse() is handed that folder as its base, while needsWindow() gets no
 * folder, so its test changes the process's current directory and puts it back. The last two tests
 * pass a parsed request on to openStartArguments() and look at the replace list, its count caption
 * and the folder browser.
 */
#include "TestSupport.h"

#include "session/CommandLine.h"
#include "app/StartArguments.h"
#include "gather/BrowserLists.h"

#include <QLabel>
#include <QListWidget>

#include <sys/stat.h>

using Kind = CommandLine::Request::Kind;
// Lets the request's kind travel in a data column of parse_data().
Q_DECLARE_METATYPE(Kind)

// Arguments and expected paths in the tables are relative to a fixture folder holding
// a.htm, b.htm, "sp ace.htm", -dash.htm, the folders site/ and other/, and a FIFO.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void optionsNeedNoWindow_data();
    void optionsNeedNoWindow();
    void helpAndVersionTexts();
    void namesInMessagesAreQuoted();
    void startArgumentsFillListAndBrowser();
    void startWithoutFilesKeepsTheDesignCount();

private:
    // cleanPath() drops a trailing slash and dot segments, so the expected paths are in the form
    // that parse() must return: "other/" in the arguments has to come back as ".../other".
    QString inFixture(const QString &name) const { return QDir::cleanPath(m_fixture.filePath(name)); }
    QStringList inFixture(const QStringList &names) const;
    QTemporaryDir m_fixture;
};

void TestCommandLine::initTestCase()
{
    CommandLine::setIdentity();
    QVERIFY(m_fixture.isValid());
    for (const char *name : {"a.htm", "b.htm", "sp ace.htm", "-dash.htm"})
        QVERIFY(TestSupport::writeAll(m_fixture.filePath(QString::fromLatin1(name)), "<p>x</p>"));
    // mkpath() makes site and site/sub in one go; the row with dot segments climbs back out of
    // both.
    QVERIFY(QDir(m_fixture.path()).mkpath(QStringLiteral("site/sub")));
    QVERIFY(QDir(m_fixture.path()).mkpath(QStringLiteral("other")));
    // Opening a FIFO that nobody writes to blocks, so a parser that opened this one for reading
    // would hang the test and not merely fail it.
    QCOMPARE(mkfifo(QFile::encodeName(m_fixture.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
}

// The order is kept, since parse() must keep it too, and an empty list stays empty for the rows
// that expect no files.
QStringList TestCommandLine::inFixture(const QStringList &names) const
{
    QStringList paths;
    for (const QString &name : names)
        paths << inFixture(name);
    return paths;
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("warnings");
    const QStringList none;
    QTest::newRow("nothing") << none << Kind::Window << none << QString() << 0;
    QTest::newRow("files keep their order") << QStringList{"b.htm", "a.htm", "sp ace.htm"} << Kind::Window
                                            << QStringList{"b.htm", "a.htm", "sp ace.htm"} << QString() << 0;
    // "./a.htm" and "a.htm" clean to the same path, and the first mention keeps its place.
    QTest::newRow("a file named twice is listed once")
        << QStringList{"a.htm", "b.htm", "./a.htm"} << Kind::Window << QStringList{"a.htm", "b.htm"} << QString() << 0;
    QTest::newRow("folder opens") << QStringList{"site"} << Kind::Window << none << "site" << 0;
    QTest::newRow("last folder wins, files around it")
        << QStringList{"a.htm", "site", "b.htm", "other/"} << Kind::Window << QStringList{"a.htm", "b.htm"} << "other" << 0;
    QTest::newRow("dot segments cleaned") << QStringList{"site/sub/../../a.htm"} << Kind::Window
                                          << QStringList{"a.htm"} << QString() << 0;
    // One bad path spoils the whole request: a.htm exists, yet no files are expected back.
    QTest::newRow("a missing path starts no window")
        << QStringList{"a.htm", "gone.htm"} << Kind::Error << none << QString() << 0;
    QTest::newRow("a missing first path with a dot is no command")
        << QStringList{"gone.htm", "a.htm"} << Kind::Error << none << QString() << 0;
    // Together with the row for gone.htm this sets the rule for a first argument that does not
    // exist: with a dot it is a path that was not found, without one it is taken for a command.
    QTest::newRow("mistyped command") << QStringList{"histroy"} << Kind::UnknownCommand << none << QString() << 0;
    // "run" is one of the commands that parse() is told about in the test, but it only counts in
    // first place. Behind an option the answer is still UnknownCommand.
    QTest::newRow("options before the command")
        << QStringList{"--find", "old", "run", "site"} << Kind::UnknownCommand << none << QString() << 0;
    // The FIFO costs a warning and not the start: b.htm is still listed.
    QTest::newRow("FIFO left out, never opened")
        << QStringList{"pipe", "b.htm"} << Kind::Window << QStringList{"b.htm"} << QString() << 1;
    QTest::newRow("dash name after --") << QStringList{"--", "-dash.htm"} << Kind::Window
                                        << QStringList{"-dash.htm"} << QString() << 0;
    // After "--" the word "--version" is looked up as a file. The fixture has none of that name,
    // so the result is an error and not the version.
    QTest::newRow("an option after -- is a path") << QStringList{"--", "a.htm", "--version"} << Kind::Error << none
                                                  << QString() << 0;
    QTest::newRow("unknown option") << QStringList{"--frobnicate", "a.htm"} << Kind::Error << none << QString() << 0;
    // The file exists in the fixture, but without "--" a leading dash makes it an option.
    QTest::newRow("dash name without --") << QStringList{"-dash.htm"} << Kind::Error << none << QString() << 0;
    QTest::newRow("version") << QStringList{"a.htm", "--version"} << Kind::Version << none << QString() << 0;
    QTest::newRow("short version") << QStringList{"-v"} << Kind::Version << none << QString() << 0;
    QTest::newRow("help wins over files") << QStringList{"a.htm", "-h"} << Kind::Help << none << QString() << 0;
    QTest::newRow("long help") << QStringList{"--help"} << Kind::Help << none << QString() << 0;
    QTest::newRow("help with Qt's options") << QStringList{"--help-all"} << Kind::Help << none << QString() << 0;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Kind, kind);
    QFETCH(QStringList, files);
    QFETCH(QString, folder);
    QFETCH(int, warnings);
    // The rows leave out the program's name, which parse() expects first, as in argv. The last
    // argument is the list of commands it should know.
    const auto request = CommandLine::parse(QStringList{"valdrix"} + arguments, m_fixture.path(), {"run", "undo"});
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.files, inFixture(files));
    // An empty folder is compared as it is, because inFixture() would turn an empty name into the
    // fixture folder itself.
    QCOMPARE(request.folder, folder.isEmpty() ? QString() : inFixture(folder));
    QCOMPARE(request.warnings.size(), warnings);
    // Only the presence of a message is checked here; namesInMessagesAreQuoted() compares the
    // wording.
    if (kind == Kind::Error || kind == Kind::UnknownCommand)
        QVERIFY(!request.text.isEmpty());
}

void TestCommandLine::optionsNeedNoWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::newRow("nothing") << QStringList() << true;
    QTest::newRow("files") << QStringList{"a.htm", "site"} << true;
    QTest::newRow("version") << QStringList{"--version"} << false;
    QTest::newRow("help after a file") << QStringList{"a.htm", "-h"} << false;
    QTest::newRow("help-all") << QStringList{"--help-all"} << false;
    QTest::newRow("a FIFO is told in the window") << QStringList{"pipe", "a.htm"} << true;
    QTest::newRow("only paths after --") << QStringList{"--", "-dash.htm"} << true;
    // Here "--version" is a path that does not exist, and an error can be told without a window
    // just as the version can.
    QTest::newRow("a missing path after --") << QStringList{"--", "--version"} << false;
    QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << false;
    // "fusion" and "xcb" are the values of the options before them. Taken for paths they would not
    // be found, and the answer would be false.
    QTest::newRow("Qt's own options") << QStringList{"-style", "fusion", "--platform", "xcb", "-reverse", "a.htm"} << true;
    QTest::newRow("a Qt option without its value") << QStringList{"-style"} << false;
    QTest::newRow("a mistyped command") << QStringList{"histroy"} << false;
    QTest::newRow("a missing path") << QStringList{"a.htm", "gone.htm"} << false;
}

void TestCommandLine::optionsNeedNoWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    // The pointers in argv lead into these byte arrays, so the arrays must outlive the call and
    // the vector is filled before the first pointer is taken.
    std::vector<QByteArray> bytes{QByteArray("valdrix")};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(bytes.size());
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_fixture.path())); // the paths are relative to it
    const bool needs = CommandLine::needsWindow(int(argv.size()), argv.data());
    // The current directory belongs to the whole process, so it is put back before the comparison,
    // which returns at once when it fails.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(needs, window);
}

void TestCommandLine::helpAndVersionTexts()
{
    const auto version = CommandLine::parse({"valdrix", "--version"}, m_fixture.path());
    QCOMPARE(version.text, QStringLiteral("Valdrix 2.6.16"));
    const auto help = CommandLine::parse({"valdrix", "--help"}, m_fixture.path());
    // The help is only searched for the parts a user depends on, so its layout and the rest of its
    // wording may change.
    for (const char *part : {"--version", "--help", "[file|folder...]", "replace list"})
        QVERIFY2(help.text.contains(QLatin1String(part)), part);
}

// A name with an escape sequence or a line break reaches the terminal quoted.
void TestCommandLine::namesInMessagesAreQuoted()
{
    // The name has a dot, so it counts as a path that was not found. The escape character must
    // come out as \033 and the line break as \n, both inside quotes, so the terminal neither
    // clears its screen nor breaks the line.
    const auto missing = CommandLine::parse({"valdrix", "\x1b[2Jnew\nline.htm"}, m_fixture.path());
    QCOMPARE(missing.kind, Kind::Error);
    QCOMPARE(missing.text, QStringLiteral("\"\\033[2Jnew\\nline.htm\": no such file or folder"));
    // Without a dot the name is taken for a command, which covers the other message. The bell
    // character is written as \a.
    QCOMPARE(CommandLine::parse({"valdrix", "pipe\x07"}, m_fixture.path()).text,
             QStringLiteral("unknown command: \"pipe\\a\""));
}

void TestCommandLine::startArgumentsFillListAndBrowser()
{
    // Declared before the form, the program state outlives it.
    TestSupport::FreshProgram program;
    auto form = TestSupport::makeForm1();
    // The files stand out of alphabetical order with a folder between them, so the checks below
    // show that the list is not sorted and that the folder goes to the browser and not into the
    // list.
    const auto request = CommandLine::parse({"valdrix", "b.htm", "site", "a.htm"}, m_fixture.path());
    openStartArguments(*form, request);
    QCOMPARE(form->List1->count(), 2);
    QCOMPARE(form->List1->item(0)->text(), inFixture("b.htm"));
    QCOMPARE(form->List1->item(1)->text(), inFixture("a.htm"));
    QCOMPARE(form->Label4[1]->text(), QStringLiteral("# Files in replace list: 2"));
    QCOMPARE(form->Dir1->path(), inFixture("site"));
}

// The count caption shows a number only once the list has changed.
void TestCommandLine::startWithoutFilesKeepsTheDesignCount()
{
    TestSupport::FreshProgram program;
    auto form = TestSupport::makeForm1();
    // Neither call brings a file: the first only opens a folder and the second has nothing to do.
    // The caption must stay without a number after both, and not turn into "0".
    openStartArguments(*form, CommandLine::parse({"valdrix", "site"}, m_fixture.path()));
    QCOMPARE(form->Label4[1]->text(), QStringLiteral("# Files in replace list:"));
    openStartArguments(*form, CommandLine::parse({"valdrix"}, m_fixture.path()));
    QCOMPARE(form->Label4[1]->text(), QStringLiteral("# Files in replace list:"));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

// The terminal's host tells a failure, the log's failure and the closing count by the
// kind of the run's message, so that it still does when the texts are translated.
// Without windows: only the libraries the command line links.
#include "session/ProgramState.h"
#include "cli/Console.h"
#include "cli/ConsoleRunHost.h"
#include "cli/PathGathering.h"
#include "engine/FindReplaceRun.h"
#include "engine/RunLog.h"
#include "platform/AppFolder.h"
#include "storage/FileNames.h"
#include "history/RunHistory.h"
#include "storage/WriteJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cstdio>

namespace {
// Every text of the runs in another language, as a translation would have them.
class RunMessagesElsewhere : public QTranslator
{
public:
    // Texts of the context "RunMessages" come back wrapped, so "a" becomes "<<a>>"; the expected
    // texts in the rows below carry these marks. A test that finds them knows that the text passed
    // through translation.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means "not translated" to Qt, which then falls back on the source text, so
        // other contexts print unchanged.
        if (qstrcmp(context, "RunMessages") != 0)
            return {};
        return QStringLiteral("<<") + QString::fromUtf8(source) + QStringLiteral(">>");
    }
    // A QTranslator with no loaded data counts as empty, and installTranslator() returns false for
    // an empty one. This one makes its texts in code, so it has to say that it has some.
    bool isEmpty() const override { return false; }
};

// Reads a stream from its start, whatever position the writer left it at. The stream must be open
// for reading too, as those of tmpfile() are.
QByteArray contentOf(std::FILE *file)
{
    // What is still in the stdio buffer must be written out before the position moves back.
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    // fread() gives 0 at the end and on an error, which ends the loop. The last chunk is mostly
    // shorter than the buffer, which has no terminator, so its length is passed along.
    while (const size_t got = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, qsizetype(got));
    return bytes;
}
} // namespace

// Console gets three temporary files in place of the terminal's streams, so that what was said and
// what failed can be compared byte by byte after the host is gone.
class TestConsoleRunHost : public QObject
{
    Q_OBJECT
private slots:
    // Installed for the whole class; the tests that pass their own literal texts are not touched
    // by it.
    void initTestCase() { QCoreApplication::installTranslator(&m_translator); }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&m_translator); }
    void translatedMessagesKeepTheirMeaning_data();
    void translatedMessagesKeepTheirMeaning();
    void messagesThatNameAPageSendNoControlCharacters();
    void namesArePrintedAsGitQuotesThem_data();
    void namesArePrintedAsGitQuotesThem();

private:
    RunMessagesElsewhere m_translator;
};

// Each row names what to break, the exit code and the text expected on the error stream. The
// closing count is not a column, as it is the same in each row: a.htm is replaced even when
// something else fails.
void TestConsoleRunHost::translatedMessagesKeepTheirMeaning_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // {pages}: the pages' folder, {log}: the log; empty: none
    QTest::newRow("all well") << "" << 0 << "";
    QTest::newRow("a page gone") << "gone" << 1 << "valdrix: {pages}/gone.htm: <<Error #: 53 has occured>>\n";
    // The failure and the notice that logging stops are expected on one line, with a blank between
    // them.
    QTest::newRow("the log cannot be written")
        << "log" << 1
        << "valdrix: {log}: <<Error #: 75 has occured>> <<The logfile cannot be written: logging stops for this "
           "run.>>\n";
}

void TestConsoleRunHost::translatedMessagesKeepTheirMeaning()
{
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QTemporaryDir program;
    QTemporaryDir pages;
    // The folders are redirected before the program's state is reset and the log's path is asked
    // for, so that the run's journal and history go away with the temporary folder.
    AppFolder::setOverride(program.path());
    WriteJournal::setFolder(program.filePath(QStringLiteral("journal")));
    RunHistory::setFolder(program.filePath(QStringLiteral("history")));
    resetProgramState();
    const QString logPath = RunLog::path();
    const QString page = pages.filePath(QStringLiteral("a.htm"));
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("ab") == 2);
    file.close();
    QStringList entries{page};
    // Taken by the walk, gone before the run reaches it.
    const QString gone = pages.filePath(QStringLiteral("gone.htm"));
    // The temporary QFile closes at the end of the statement and leaves an empty file for the walk
    // to find.
    if (fault == QLatin1String("gone")) {
        QVERIFY(QFile(gone).open(QIODevice::WriteOnly));
        entries << gone;
    }
    // A folder at the log's path cannot be opened as a file for writing, not even by root, whom a
    // permission bit would not stop.
    if (fault == QLatin1String("log"))
        QVERIFY(QDir().mkpath(logPath));

    RunSettings settings;
    settings.findText = QStringLiteral("ab");
    settings.replaceText = QStringLiteral("x");
    settings.log = true;
    settings.answers = RunSettings::Answers::Always;
    std::FILE *in = std::tmpfile();
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    // No row expects -1, so a code that was never set fails the comparison.
    int code = -1;
    {
        // The block ends before the streams are read, so run, host, files and console are
        // destroyed first, in that order.
        Console console(in, out, err);
        FileStream files(entries, pages.path(), settings.mask, false);
        QVERIFY(files.errors().isEmpty());
        QVERIFY(files.has(0));
        // The order matters: the page has to exist when the stream takes its entries and be absent
        // when the run gets there. In the other rows there is nothing to remove and the call has
        // no effect.
        QFile::remove(gone);
        ConsoleRunHost host(settings, files, console);
        FindReplaceRun run(host);
        run.pressFindReplace();
        code = host.exitCode();
    }
    // Read before fclose(), which deletes a file made by tmpfile().
    const QByteArray said = contentOf(out);
    const QByteArray failed = contentOf(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    // Undone before the comparisons, because a failed one returns from the method at once.
    AppFolder::setOverride(QString());

    QCOMPARE(code, exitCode);
    // Through the whole list: the closing count is the last thing said.
    QVERIFY2(said.endsWith("<<Code found and 1 replacements have been done!>>\n"), said.constData());
    // Other output on the error stream is allowed here; just a line with the program's failure
    // prefix is not.
    if (error.isEmpty()) {
        QVERIFY2(!failed.contains("valdrix:"), failed.constData());
        return;
    }
    // The temporary paths are not known when the rows are built, so the placeholders are filled in
    // here.
    error.replace(QStringLiteral("{pages}"), pages.path()).replace(QStringLiteral("{log}"), logPath);
    QVERIFY2(failed.contains(error.toUtf8()), failed.constData());
    QVERIFY2(!said.contains("Error"), said.constData()); // a failure is never said as a note
}

// The runs' messages may name a page (one changed by another program); its escape
// sequence must not reach the terminal, and the message keeps its lines.
void TestConsoleRunHost::messagesThatNameAPageSendNoControlCharacters()
{
    QTemporaryDir pages;
    const QString page = pages.filePath(QStringLiteral("a.htm"));
    QVERIFY(QFile(page).open(QIODevice::WriteOnly));
    RunSettings settings;
    std::FILE *in = std::tmpfile();
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    {
        Console console(in, out, err);
        FileStream files({page}, pages.path(), settings.mask, false);
        QVERIFY(files.has(0));
        ConsoleRunHost host(settings, files, console);
        // The failure below does not name its page in full; the path expected before it is that of
        // the selected entry.
        host.selectEntry(0);
        // A failure stays on one line, so its CR LF becomes a blank, while the escape byte is
        // shown as ^[.
        host.tell(RunMessage::fileFailure(QStringLiteral("Error #: 75 has occured\r\n\x1b[2Jx.htm was changed")));
        // A note keeps its line break, as a plain LF. Control bytes are shown as a caret and the
        // byte plus 0x40: 0x1B gives ^[ and 0x07 gives ^G.
        host.tell(RunMessage::note(QStringLiteral("one\r\n\x1b]0;title\x07two")));
    }
    const QByteArray said = contentOf(out);
    const QByteArray failed = contentOf(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    // Compared whole, so that a stray byte before or after the message would fail too.
    QCOMPARE(failed, "valdrix: " + page.toUtf8() + ": Error #: 75 has occured ^[[2Jx.htm was changed\n");
    QCOMPARE(said, QByteArray("one\n^[]0;title^Gtwo\n"));
}

void TestConsoleRunHost::namesArePrintedAsGitQuotesThem_data()
{
    QTest::addColumn<QByteArray>("name"); // as the file system gives it
    QTest::addColumn<QByteArray>("printed");
    // Blanks and valid UTF-8 letters do not call for quotes.
    QTest::newRow("plain") << QByteArray("/site/caf\xC3\xA9 1.htm") << QByteArray("/site/caf\xC3\xA9 1.htm");
    QTest::newRow("a line break") << QByteArray("new\nline") << QByteArray("\"new\\nline\"");
    QTest::newRow("a tab") << QByteArray("a\tb") << QByteArray("\"a\\tb\"");
    // Bytes without a short escape are written as three octal digits: 0x1B is 27, or 3 * 8 + 3,
    // hence \033.
    QTest::newRow("an escape sequence") << QByteArray("\x1B[2J.htm") << QByteArray("\"\\033[2J.htm\"");
    QTest::newRow("delete") << QByteArray("x\x7F") << QByteArray("\"x\\177\"");
    // U+009B is one character but two bytes in UTF-8, and each byte is escaped by itself: 0xC2 is
    // \302, 0x9B is \233.
    QTest::newRow("a C1 control") << QByteArray("x\xC2\x9B") << QByteArray("\"x\\302\\233\"");
    // A lone 0xE9 is not valid UTF-8, so it is escaped as \351 rather than printed.
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.htm") << QByteArray("\"caf\\351.htm\"");
    QTest::newRow("a quote and a backslash") << QByteArray("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
}

void TestConsoleRunHost::namesArePrintedAsGitQuotesThem()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, printed);
    // The name goes through a QString on its way, so the Latin-1 row also proves that a byte which
    // is not UTF-8 survives the conversion there and back.
    QCOMPARE(Console::quotedName(FileNames::nameFromNative(name)).toUtf8(), printed);
}

QTEST_GUILESS_MAIN(TestConsoleRunHost)
#include "tst_consolerunhost.moc"

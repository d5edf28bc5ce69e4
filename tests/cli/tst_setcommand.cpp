// valdrix run --set: a replace set on the command line, kept in the history as one run
// that is taken back exactly, and the refusals that change nothing.
#include "CliProcess.h"
#include "TestSupport.h"

using CliTest::Program;
using CliTest::Result;

// Starts the command-line program on small pages and set files and compares exit code, output and
// page bytes with fixed expectations. initTestCase points the data and config folders into m_home
// before the first run, and file() puts pages and sets into m_files. The tests share one history,
// and runIsOneEntryTakenBackExactly counts its lines, so it has to stay ahead of
// previewAndJsonTakeASet, which also writes a page. Qt Test calls the slots in the order they are
// declared.
class TestSetCommand : public QObject
{
    Q_OBJECT
    Program m_program;
    QTemporaryDir m_home;
    QTemporaryDir m_files;

    // Writes into the shared folder, so two tests that use one name get the same path. A failure
    // ends the test program, because a helper that returns a value cannot use QVERIFY.
    QString file(const QString &name, const QByteArray &bytes)
    {
        QString path = m_files.filePath(name);
        if (!TestSupport::writeAll(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    }

    void runIsOneEntryTakenBackExactly()
    {
        // CR LF and two spellings of one word: the run must leave the line breaks alone, and
        // --preserve-case must turn Old into New but old into new.
        const QByteArray before("<b>Old</b>\r\n<b>old</b>\r\n");
        const QString a = file(QStringLiteral("a.htm"), before);
        const QString b = file(QStringLiteral("b.htm"), "nothing\n");
        const QString set = file(QStringLiteral("bold.set"), "# strong, not bold\n<b>\t<strong>\n</b>\t</strong>\n"
                                                             "old\tnew\n");
        const Result run = m_program.run({"run", "--set", set, "--yes", "--preserve-case", a, b});
        QCOMPARE(run.exitCode, 0);
        // Two opening tags, two closing tags, Old and old make 6; b.htm adds none.
        QCOMPARE(CliTest::lines(run.out).last(), QStringLiteral("Code found and 6 replacements have been done!"));
        QCOMPARE(TestSupport::readAll(a), QByteArray("<strong>New</strong>\r\n<strong>new</strong>\r\n"));
        const Result history = m_program.run({"history"});
        QCOMPARE(history.exitCode, 0);
        // Trimmed first, or the final line break would give split an empty second item.
        const QList<QByteArray> lines = history.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains("(set: bold.set, 3 pairs)"), history.out.constData());
        const Result back = m_program.run({"revert", "last"});
        QCOMPARE(back.exitCode, 0);
        QCOMPARE(TestSupport::readAll(a), before);
    }

    // --preview shows what the whole set would write and writes nothing; --json lists
    // every pair's hits in the order the run met them.
    void previewAndJsonTakeASet()
    {
        const QString page = file(QStringLiteral("v.htm"), "x a\nb y\n");
        // The pairs work one after the other on the same text: a to b makes the lines "x b" and "b
        // y", then b to c hits twice, which gives "x c" and "c y" after 3 hits.
        const QString set = file(QStringLiteral("ab.set"), "a\tb\nb\tc\n");
        const Result preview = m_program.run({"run", "--set", set, "--preview", page});
        QCOMPARE(preview.exitCode, 0);
        QVERIFY2(preview.out.contains("-x a\n-b y\n+x c\n+c y\n"), preview.out.constData());
        QCOMPARE(TestSupport::readAll(page), QByteArray("x a\nb y\n"));
        const Result json = m_program.run({"run", "--set", set, "--json", "--yes", page});
        QCOMPARE(json.exitCode, 0);
        QVERIFY2(json.out.contains("\"match\":\"a\",\"replacement\":\"b\""), json.out.constData());
        // One for the b that stood in the page, one for the b that the first pair wrote.
        QCOMPARE(json.out.count("\"replacement\":\"c\""), 2);
        QVERIFY2(json.out.contains("\"hits\":3"), json.out.constData());
        QCOMPARE(TestSupport::readAll(page), QByteArray("x c\nc y\n"));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("setFile");
        QTest::addColumn<QStringList>("arguments"); // SET stands for the set file
        QTest::addColumn<QString>("error");
        QTest::newRow("a malformed line") << QByteArray("a\tb\nno tab here\n") << QStringList{"run", "--set", "SET"}
                                          << "x.set:2: no tab between the Find and the Replace text";
        QTest::newRow("a set file that is not there") << QByteArray() << QStringList{"run", "--set", "missing.set"}
                                                      << "missing.set: cannot be read: no such file";
        QTest::newRow("with --find too") << QByteArray("a\tb\n") << QStringList{"run", "--set", "SET", "--find", "a"}
                                         << "--set and --find exclude each other.";
        // The first pair compiles and its a is in the page, so an unchanged page shows that the
        // bad second pair stops the run before the first one writes.
        QTest::newRow("a pair that does not compile")
            << QByteArray("a\tb\n(x\ty\n") << QStringList{"run", "--regex", "--set", "SET"}
            << "The set's pair 2 of 2: (x \u2192 y cannot be used. The Find text is not a valid regular expression: "
               "missing closing parenthesis (at position 3).";
        QTest::newRow("the undo") << QByteArray("a\tb\n") << QStringList{"undo", "--set", "SET"}
                                  << "Undo cannot take back a replace set: choose Clear Set first, or take the run "
                                     "back from the Run History.";
    }
    void refusalsChangeNothing()
    {
        QFETCH(QByteArray, setFile);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QString page = file(QStringLiteral("p.htm"), "a b (x");
        const QString set = file(QStringLiteral("x.set"), setFile);
        // The match is case-sensitive, so --set and missing.set stay as they are.
        arguments.replaceInStrings(QStringLiteral("SET"), set);
        const Result result = m_program.run(arguments + QStringList{"--yes", page}, QByteArray(), m_files.path());
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(QString::fromUtf8(result.err).contains(error), result.err.constData());
        QCOMPARE(TestSupport::readAll(page), QByteArray("a b (x"));
    }
};

QTEST_GUILESS_MAIN(TestSetCommand)
#include "tst_setcommand.moc"

// valdrix history / show / revert: the run history on the terminal.
#include "CliProcess.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

using CliTest::Program;
using CliTest::Result;

class TestHistoryCommand : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home; // the program's data and settings folders, this test's own
    Program m_program;
    QTemporaryDir *m_files = nullptr;

    QString page(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    Result replace(const QStringList &extra, const QString &path)
    {
        return m_program.run(QStringList{QStringLiteral("run"), QStringLiteral("--find"), QStringLiteral("Old"),
                                         QStringLiteral("--replace"), QStringLiteral("New"), QStringLiteral("--yes")}
                             + extra + QStringList{path});
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    }
    void init()
    {
        QDir(m_home.filePath(QStringLiteral("data"))).removeRecursively();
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
        QCOMPARE(replace({}, m_files->filePath(QStringLiteral("c.htm"))).exitCode, 0); // changes nothing

        const Result history = m_program.run({QStringLiteral("history")});
        QCOMPARE(history.exitCode, 0);
        const QList<QByteArray> lines = history.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("2  ") && lines[1].startsWith("1  "), history.out.constData());
        QVERIFY(lines[0].contains("Old \xe2\x86\x92 New"));

        // In the file's own line breaks, the last line without one; named as patch -p1 takes
        // names, relative to the current folder.
        const Result shown = m_program.run({QStringLiteral("show"), QStringLiteral("1")}, {}, m_files->path());
        QCOMPARE(shown.exitCode, 0);
        QCOMPARE(shown.out, "--- a/a.htm\n+++ b/a.htm\n@@ -1,3 +1,3 @@\n one\r\n-Old two\r\n+New two\r\n three\n"
                            "\\ No newline at end of file\n");

        // b changed since run 2: left alone, named; a taken back.
        page(QStringLiteral("b.htm"), "New, then edited\n");
        const Result left = m_program.run({QStringLiteral("revert"), QStringLiteral("last")});
        QCOMPARE(left.exitCode, 1);
        QVERIFY2(left.err.contains("b.htm: changed since the run"), left.err.constData());
        QCOMPARE(contentOf(b), QByteArray("New, then edited\n"));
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
        const QByteArray quoted = "\"" + m_files->path().toUtf8() + "/\\033[31mred\\n.htm\"";
        const Result asked = m_program.run({QStringLiteral("run"), QStringLiteral("--find"), QStringLiteral("Old"),
                                            QStringLiteral("--replace"), QStringLiteral("New"), path},
                                           "c\n");
        QCOMPARE(asked.exitCode, 0);
        QVERIFY2(asked.out.contains("Found code in: " + quoted + "\n"), asked.out.constData());
        const Result shown = m_program.run({QStringLiteral("show"), QStringLiteral("last")}, {}, m_files->path());
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.out.startsWith("--- \"a/\\033[31mred\\n.htm\"\n+++ \"b/\\033[31mred\\n.htm\"\n"),
                 shown.out.constData());
        QVERIFY(QFile::remove(path));
        const Result gone = m_program.run({QStringLiteral("revert"), QStringLiteral("last")});
        QVERIFY2(gone.err.contains("valdrix: " + quoted + ": missing, left alone\n"), gone.err.constData());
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
        QVERIFY(QFile::remove(path));
        if (now == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        const Result shown = m_program.run({QStringLiteral("show"), QStringLiteral("last")});
        QCOMPARE(shown.exitCode, 1);
        QVERIFY2(shown.err.contains(("valdrix: " + path + ": " + told + "\n").toUtf8()), shown.err.constData());
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("revert without RUN") << QStringList{QStringLiteral("revert")};
        QTest::newRow("not a number") << QStringList{QStringLiteral("revert"), QStringLiteral("abc")};
        QTest::newRow("no such run") << QStringList{QStringLiteral("revert"), QStringLiteral("99")};
        QTest::newRow("a file the run did not rewrite")
            << QStringList{QStringLiteral("revert"), QStringLiteral("1"), QStringLiteral("/elsewhere.htm")};
        QTest::newRow("show without RUN") << QStringList{QStringLiteral("show")};
        QTest::newRow("history with an argument") << QStringList{QStringLiteral("history"), QStringLiteral("1")};
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QCOMPARE(replace({}, page(QStringLiteral("p.htm"), "Old")).exitCode, 0);
        const Result result = m_program.run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(!result.err.isEmpty());
        QCOMPARE(contentOf(m_files->filePath(QStringLiteral("p.htm"))), QByteArray("New"));
    }
};

QTEST_GUILESS_MAIN(TestHistoryCommand)
#include "tst_historycommand.moc"

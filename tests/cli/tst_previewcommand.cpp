// `valdrix run --preview` and `--json`: the diff of what a run would write, applied by
// patch and git apply to a copy, gives the run's own bytes; the hits as JSON Lines count
// what the run counts.
#include "CliProcess.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

using CliTest::Program;
using CliTest::Result;

namespace {

using Pages = QMap<QString, QByteArray>; // name below the folder -> bytes

// Writes each page below the folder, making the folders in its name first, since a key such as
// "sub/b.htm" needs "sub" to exist. A page that cannot be written in full aborts the whole test
// program: with incomplete input the later comparisons would mean nothing.
void writePages(const QString &folder, const Pages &pages)
{
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            qFatal("cannot write %s", qPrintable(path));
    }
}

// Every file below the folder, by its name below it.
Pages readPages(const QString &folder)
{
    Pages pages;
    // Hidden files and subfolders are included, so a temporary or backup file left behind shows up
    // as an extra page and fails a comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // An unreadable file gets a marker text instead of empty bytes, which could pass for an
        // empty page.
        pages[QDir(folder).relativeFilePath(path)] = f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>";
    }
    return pages;
}

// A tool started in the folder with the diff on its standard input; its exit code.
int applyDiff(const QString &program, const QStringList &arguments, const QString &folder, const QByteArray &diff)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    // git must not take the folder for part of a repository around it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Git looks for a repository from the working folder upwards. With the parent as the ceiling,
    // the search ends at the folder itself, even if the temporary folders lie inside a repository.
    env.insert(QStringLiteral("GIT_CEILING_DIRECTORIES"), QFileInfo(folder).path());
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    // -1 stands for a tool that did not start, did not end in time or crashed. No normal exit code
    // is negative, so a comparison with 0 fails in these cases too.
    if (!tool.waitForStarted(10000))
        return -1;
    tool.write(diff);
    // The tool reads the diff up to the end of its input. Without this close it would go on
    // waiting until the 30 seconds below run out.
    tool.closeWriteChannel();
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished(5000);
        return -1;
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// Splits the output at line feeds and parses each piece by itself. The empty piece after the last
// line feed is passed over. A line that is no object gives a warning and still adds an empty
// object, so it counts in the size that callers check.
QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    for (const QByteArray &line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            qWarning("not a JSON object: %s", line.constData());
        objects << doc.object();
    }
    return objects;
}

// The search most tests here share: "ab" becomes "XY" in all files of the tree. The path is left
// out, so each test adds "." itself and starts the program in its own folder.
const QStringList kSearch{QStringLiteral("--find"), QStringLiteral("ab"), QStringLiteral("--replace"),
                          QStringLiteral("XY"), QStringLiteral("--recursive"), QStringLiteral("--mask"),
                          QStringLiteral("*")};

} // namespace

// Holds the preview to what a real run does. The same pages are written to several temporary
// folders, the program is started in them with different options, and the folders are read back
// and compared byte by byte. The JSON, colour and argument tests use the same helpers on smaller
// pages.
class TestPreviewCommand : public QObject
{
    Q_OBJECT
private slots:
    void patchedCopyHoldsTheRunsBytes_data();
    void patchedCopyHoldsTheRunsBytes();
    void jsonCountsWhatTheRunCounts();
    void jsonOfASetCountsLinesInWhatEachPairMet();
    void colourMarksTheHit();
    void badArguments_data();
    void badArguments();

private:
    // Shared by all tests of the class, and its log path with it. The check that a preview leaves
    // no log relies on no test here asking for one.
    Program m_program;
};

void TestPreviewCommand::patchedCopyHoldsTheRunsBytes_data()
{
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("CR LF, LF, no final break, a folder")
        << Pages{{QStringLiteral("a.htm"), "one ab\r\ntwo\r\nab three\r\n"},
                 {QStringLiteral("sub/b.htm"), "x\nab\ny"},
                 {QStringLiteral("sub/none.htm"), "nothing"}}
        << QStringList();
    // The literal is split after the BOM because a hex escape takes in all hex digits that follow:
    // "\xBFab" would be read as one escape.
    QTest::newRow("Latin-1, BOM, its own bytes")
        << Pages{{QStringLiteral("l.htm"), "\xE4rger ab \xFF\n"}, {QStringLiteral("u.htm"), "\xEF\xBB\xBF" "ab\r\n\xC3\xA9"}}
        << QStringList();
    QTest::newRow("names git quotes, and one with a blank")
        << Pages{{QStringLiteral("t\tab.htm"), "ab\n"},
                 {QStringLiteral("q\"u\\o.htm"), "ab\n"},
                 {QStringLiteral("with blank.htm"), "ab\n"},
                 {QString::fromUtf8("grüß.htm"), "ab\n"}}
        << QStringList();
    QTest::newRow("hunks apart and close")
        << Pages{{QStringLiteral("long.htm"),
                  "ab\n" + QByteArray("-\n").repeated(20) + "x ab\n" + QByteArray("-\n").repeated(5) + "ab"}}
        << QStringList();
    // "a(\d)" meets a1 and a2 but not the "ab" between them, so the line becomes "<1> b ab <2>".
    QTest::newRow("regex") << Pages{{QStringLiteral("r.htm"), "a1 b ab a2\n"}}
                           << QStringList{QStringLiteral("--regex"), QStringLiteral("--find"),
                                          QStringLiteral("a(\\d)"), QStringLiteral("--replace"),
                                          QStringLiteral("<$1>")};
}

void TestPreviewCommand::patchedCopyHoldsTheRunsBytes()
{
    QFETCH(Pages, pages);
    QFETCH(QStringList, options);
    QStringList search = kSearch;
    // A case with its own texts replaces kSearch instead of adding to it, because the command
    // refuses --find given twice.
    if (!options.isEmpty()) // a case's own texts
        search = options + QStringList{QStringLiteral("--recursive"), QStringLiteral("--mask"), QStringLiteral("*")};
    // Four equal copies, one for each way: previewed must stay as it is, run takes the real
    // replacement, patched and applied take the diff through patch and git.
    QTemporaryDir previewed, run, patched, applied;
    for (const QTemporaryDir *dir : {&previewed, &run, &patched, &applied})
        writePages(dir->path(), pages);

    const Result preview = m_program.run(QStringList{QStringLiteral("run"), QStringLiteral("--preview")} + search
                                             + QStringList{QStringLiteral(".")},
                                         {}, previewed.path());
    QCOMPARE(preview.exitCode, 0);
    QCOMPARE(readPages(previewed.path()), pages); // nothing written
    // An empty diff would leave the pages alone as well, so the check above needs this one beside
    // it.
    QVERIFY2(preview.out.startsWith("--- "), preview.out.constData());
    QVERIFY(!QFile::exists(m_program.logPath()));

    const Result written = m_program.run(QStringList{QStringLiteral("run"), QStringLiteral("--yes")} + search
                                             + QStringList{QStringLiteral(".")},
                                         {}, run.path());
    QCOMPARE(written.exitCode, 0);
    // Makes sure the case has hits. Otherwise the comparisons below would hold for a run and a
    // diff that both do nothing.
    QVERIFY(readPages(run.path()) != pages);

    // -p1 takes off the "a/" and "b/" which the diff puts before the names.
    QCOMPARE(applyDiff(QStringLiteral("patch"), {QStringLiteral("-p1"), QStringLiteral("-s")}, patched.path(),
                       preview.out),
             0);
    QCOMPARE(readPages(patched.path()), readPages(run.path()));
    // git apply, outside any repository.
    QCOMPARE(applyDiff(QStringLiteral("git"), {QStringLiteral("apply"), QStringLiteral("-")}, applied.path(),
                       preview.out),
             0);
    QCOMPARE(readPages(applied.path()), readPages(run.path()));
    // And back again: the diff reversed gives the pages as they were.
    QCOMPARE(applyDiff(QStringLiteral("patch"), {QStringLiteral("-R"), QStringLiteral("-p1"), QStringLiteral("-s")},
                       patched.path(), preview.out),
             0);
    QCOMPARE(readPages(patched.path()), pages);
}

void TestPreviewCommand::jsonCountsWhatTheRunCounts()
{
    // The literal is split so that "ab" is not read as part of the hex escape. The two bytes C3 A9
    // are one character, which puts the second "ab" of the line at column 5, where counting bytes
    // would give 6.
    const Pages pages{{QStringLiteral("a.htm"), "ab \xC3\xA9" "ab\r\nx \"ab\""},
                      {QStringLiteral("b.htm"), "none"},
                      {QStringLiteral("c.htm"), "ab"}};
    for (const bool preview : {true, false}) {
        QTemporaryDir folder;
        writePages(folder.path(), pages);
        const QStringList mode = preview ? QStringList{QStringLiteral("--preview")} : QStringList{QStringLiteral("--yes")};
        const Result r = m_program.run(QStringList{QStringLiteral("run"), QStringLiteral("--json")} + mode + kSearch
                                           + QStringList{QStringLiteral(".")},
                                       {}, folder.path());
        QCOMPARE(r.exitCode, 0);
        const QList<QJsonObject> objects = jsonLines(r.out); // nothing else on standard output
        // Three hits in a.htm, one in c.htm and the summary. b.htm has no hit and gets no object.
        QCOMPARE(objects.size(), 5);
        // QJsonObject gives its keys in sorted order, so this list has to be sorted as well.
        const QStringList keys{QStringLiteral("column"), QStringLiteral("line"), QStringLiteral("match"),
                               QStringLiteral("path"), QStringLiteral("replacement"), QStringLiteral("written")};
        const int lines[] = {1, 1, 2, 1}, columns[] = {1, 5, 4, 1};
        for (int i = 0; i < 4; ++i) {
            const QJsonObject &hit = objects.at(i);
            QCOMPARE(hit.keys(), keys);
            QCOMPARE(hit.value(QStringLiteral("path")).toString(), i < 3 ? QStringLiteral("a.htm") : QStringLiteral("c.htm"));
            QCOMPARE(hit.value(QStringLiteral("line")).toInt(), lines[i]);
            QCOMPARE(hit.value(QStringLiteral("column")).toInt(), columns[i]);
            QCOMPARE(hit.value(QStringLiteral("match")).toString(), QStringLiteral("ab"));
            QCOMPARE(hit.value(QStringLiteral("replacement")).toString(), QStringLiteral("XY"));
            QCOMPARE(hit.value(QStringLiteral("written")).toBool(), !preview);
        }
        // A last object without a summary gives an empty one here, whose missing numbers read as 0
        // and fail the checks for 2 and 4.
        const QJsonObject summary = objects.last().value(QStringLiteral("summary")).toObject();
        QCOMPARE(summary.value(QStringLiteral("files")).toInt(), 2);
        QCOMPARE(summary.value(QStringLiteral("hits")).toInt(), 4);
        QCOMPARE(summary.value(QStringLiteral("changed")).toInt(), preview ? 0 : 4);
        // With --json the closing sentence goes to standard error, which leaves standard output to
        // the objects.
        const QByteArray closing = preview ? "Code found and 4 replacements would have been done!"
                                           : "Code found and 4 replacements have been done!";
        QVERIFY2(r.err.contains(closing), r.err.constData());
    }
}

// A later pair of a set searches the text the pairs before it left: its hits' lines are
// counted there, from its first line.
void TestPreviewCommand::jsonOfASetCountsLinesInWhatEachPairMet()
{
    QTemporaryDir folder;
    writePages(folder.path(), {{QStringLiteral("p.htm"), "b\na"}, {QStringLiteral("set.txt"), "a\tb\nb\tc\n"}});
    const Result r = m_program.run({QStringLiteral("run"), QStringLiteral("--json"), QStringLiteral("--preview"),
                                    QStringLiteral("--set"), QStringLiteral("set.txt"), QStringLiteral("p.htm")},
                                   {}, folder.path());
    QCOMPARE(r.exitCode, 0);
    QStringList where;
    for (const QJsonObject &hit : jsonLines(r.out))
        if (hit.contains(QStringLiteral("line")))
            where << QStringLiteral("%1:%2:%3")
                         .arg(hit.value(QStringLiteral("match")).toString())
                         .arg(hit.value(QStringLiteral("line")).toInt())
                         .arg(hit.value(QStringLiteral("column")).toInt());
    QCOMPARE(where, (QStringList{QStringLiteral("a:2:1"), QStringLiteral("b:1:1"), QStringLiteral("b:2:1")}));
}

void TestPreviewCommand::colourMarksTheHit()
{
    QTemporaryDir folder;
    writePages(folder.path(), {{QStringLiteral("a.htm"), "x ab y\n"}});
    const auto preview = [&](const QString &colour) {
        return m_program.run(QStringList{QStringLiteral("run"), QStringLiteral("--preview"), colour} + kSearch
                                 + QStringList{QStringLiteral(".")},
                             {}, folder.path());
    };
    const Result always = preview(QStringLiteral("--color=always"));
    QCOMPARE(always.exitCode, 0);
    // 31 and 32 set red and green, 7 and 27 turn reverse video on and off around the hit alone,
    // and 0 resets the colours before the line break.
    QVERIFY2(always.out.contains("\033[31m-x \033[7mab\033[27m y\033[0m\n"), always.out.constData());
    QVERIFY2(always.out.contains("\033[32m+x \033[7mXY\033[27m y\033[0m\n"), always.out.constData());
    // Auto: not on a terminal, so plain.
    for (const QString &plain : {QStringLiteral("--color=never"), QStringLiteral("--color=auto")})
        QCOMPARE(preview(plain).out, QByteArray("--- a/a.htm\n+++ b/a.htm\n@@ -1,1 +1,1 @@\n-x ab y\n+x XY y\n"));
}

void TestPreviewCommand::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("colour unknown") << QStringList{QStringLiteral("run"), QStringLiteral("--preview"),
                                                   QStringLiteral("--color=sometimes")};
    QTest::newRow("preview and SAFE") << QStringList{QStringLiteral("run"), QStringLiteral("--preview"),
                                                     QStringLiteral("--safe")};
    QTest::newRow("preview and ask") << QStringList{QStringLiteral("run"), QStringLiteral("--preview"),
                                                    QStringLiteral("--ask")};
    QTest::newRow("undo has no preview") << QStringList{QStringLiteral("undo"), QStringLiteral("--preview")};
}

void TestPreviewCommand::badArguments()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    writePages(folder.path(), {{QStringLiteral("a.htm"), "ab"}});
    // The shared search and a path complete each command line, so a missing text or path cannot be
    // the cause of the refusal.
    const Result r = m_program.run(arguments + kSearch + QStringList{QStringLiteral(".")}, {}, folder.path());
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(readPages(folder.path()).value(QStringLiteral("a.htm")), QByteArray("ab"));
}

QTEST_GUILESS_MAIN(TestPreviewCommand)
#include "tst_previewcommand.moc"

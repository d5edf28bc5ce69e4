// Whole undo runs without a window, through a fake host: the replacement the other
// way round, its prompts, its comparison and its failures.
#include "FakeRunHost.h"

#include <QTest>

namespace {
const QString kConfirmUndo =
    QStringLiteral("You are about to Undo replacements in ALL the files on your list.\r\nContinue?");
using RunTexts::done;
using RunTexts::kNotFound;
} // namespace

class TestUndoCore : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void refusals_data();
    void refusals();
    void failures_data();
    void failures();
};

void TestUndoCore::steps_data()
{
    QTest::addColumn<QByteArrayList>("pages");
    QTest::addColumn<QString>("find"); // put back
    QTest::addColumn<QString>("replace"); // searched for
    QTest::addColumn<bool>("ignoreCase"); // the comparison the undo finds set
    QTest::addColumn<bool>("safeMode");
    QTest::addColumn<QString>("answers"); // c Change, s Skip, a Always, x close box
    QTest::addColumn<QByteArrayList>("after");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("prompts");

    const QString hello = QStringLiteral("hello");
    const QString hi = QStringLiteral("hi");
    // Change, once given, holds for every further hit of every file: no more prompts.
    QTest::newRow("change holds for the rest")
        << QByteArrayList{"hi, hi and hi", "say hi"} << hello << hi << false << false << "c"
        << QByteArrayList{"hello, hello and hello", "say hello"} << done(4) << 1;
    QTest::newRow("safe mode changes nothing")
        << QByteArrayList{"hi hi"} << hello << hi << false << true << "c" << QByteArrayList{"hi hi"}
        << QStringLiteral("Code found and 2 replacements would have been done!") << 1;
    // Skip before the search, Skip at the first hit; the second hit asks, Change holds.
    QTest::newRow("skip is asked at every hit")
        << QByteArrayList{"hi hi hi"} << hello << hi << false << false << "ssc"
        << QByteArrayList{"hi hello hello"} << done(2) << 3;
    // Closed before each search: the hit stays, the search goes on behind it.
    QTest::newRow("no answer leaves the hit and asks before the next search")
        << QByteArrayList{"hi hi"} << hello << hi << false << false << "xxx" << QByteArrayList{"hi hi"} << done(2)
        << 3;
    // One character on after each deletion: the occurrence right behind one stays.
    QTest::newRow("empty find deletes and steps one on")
        << QByteArrayList{"abab-ab"} << QString() << QStringLiteral("ab") << false << false << "a"
        << QByteArrayList{"ab-"} << done(2) << 1;
    QTest::newRow("empty replace matches nothing")
        << QByteArrayList{"abc"} << QStringLiteral("abc") << QString() << false << false << "a"
        << QByteArrayList{"abc"} << kNotFound << 1;
    // Asked before the search, so also for a page without a hit; rewritten unchanged.
    QTest::newRow("page without a hit is asked for")
        << QByteArrayList{"no match\r\n"} << hello << hi << false << false << "a" << QByteArrayList{"no match\r\n"}
        << kNotFound << 1;
    QTest::newRow("exact, as left by a text search")
        << QByteArrayList{"HI hi"} << hello << hi << false << false << "a" << QByteArrayList{"HI hello"} << done(1)
        << 1;
    QTest::newRow("ignoring case, as left by the check box")
        << QByteArrayList{"HI hi"} << hello << hi << true << false << "a" << QByteArrayList{"hello hello"}
        << done(2) << 1;
    QTest::newRow("multi-line, in an LF page")
        << QByteArrayList{"<p>\nnew\n</p>\n"} << QStringLiteral("<p>\r\nold") << QStringLiteral("<p>\r\nnew")
        << false << false << "a" << QByteArrayList{"<p>\nold\n</p>\n"} << done(1) << 1;
}

void TestUndoCore::steps()
{
    QFETCH(QByteArrayList, pages);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, safeMode);
    QFETCH(QString, answers);
    QFETCH(QByteArrayList, after);
    QFETCH(QString, closing);
    QFETCH(int, prompts);
    CoreRun c;
    c.addPages(pages);
    c.host.find = find;
    c.host.replace = replace;
    c.host.matchCase = ignoreCase; // the check box is not read by the undo
    c.host.record.compareMode = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    c.host.record.safeMode = safeMode;
    c.host.answers = answers;
    c.run.pressUndo();

    QCOMPARE(c.pages(pages.size()), after);
    QCOMPARE(c.host.asked.first(), kConfirmUndo);
    QCOMPARE(c.host.asked.last(), closing);
    QCOMPARE(c.host.messages.last().kind, RunMessageKind::Closing);
    QCOMPARE(int(c.host.asked.count(QStringLiteral("Form3"))), prompts);
    QCOMPARE(c.host.answers, QString());
    QCOMPARE(c.host.unanswered, 0);
    // The undo logs nothing and counts nothing in the status line.
    QCOMPARE(c.log(), QByteArray("<missing>"));
    QCOMPARE(c.host.replacementsMade, qint64(-1));
    QCOMPARE(c.host.filesScanned, qint64(-1));
}

void TestUndoCore::refusals_data()
{
    QTest::addColumn<bool>("boxes");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("asked");
    // The undo checks the boxes after its question, the run before.
    QTest::newRow("both boxes empty")
        << false << true << false << true
        << QStringList{kConfirmUndo, QStringLiteral("No Search and Replace text entered!")};
    QTest::newRow("empty list") << true << false << false << true
                                << QStringList{kConfirmUndo, QStringLiteral("No files added to list!.")};
    QTest::newRow("no at the question") << true << true << false << false << QStringList{kConfirmUndo};
    QTest::newRow("regular expressions") << true << true << true << true
                                         << QStringList{QStringLiteral("Undo puts plain text back: turn off Regular "
                                                                       "Expressions to undo a run.")};
}

void TestUndoCore::refusals()
{
    QFETCH(bool, boxes);
    QFETCH(bool, withPage);
    QFETCH(bool, regex);
    QFETCH(bool, yes);
    QFETCH(QStringList, asked);
    CoreRun c;
    if (withPage)
        c.add(QStringLiteral("a.htm"), "b");
    if (boxes) {
        c.host.find = QStringLiteral("a");
        c.host.replace = QStringLiteral("b");
    }
    c.host.options.regex = regex;
    c.host.yesAtQuestions = yes;
    c.run.pressUndo();
    QCOMPARE(c.host.asked, asked);
    for (const RunMessage &message : std::as_const(c.host.messages))
        QCOMPARE(message.kind, RunMessageKind::Note);
    if (withPage)
        QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("b"));
}

void TestUndoCore::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    // Any failure ends the undo there, and is told: the files after it stay as they were.
    QTest::newRow("file gone") << "gone" << "Error #: 53 has occured";
    QTest::newRow("a folder in the list") << "folder" << "Error #: 75 has occured";
    QTest::newRow("latin-1 page, wider text to put back") << "latin-1" << "Error #: 5 has occured";
}

void TestUndoCore::failures()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "hi");
    if (fault == QLatin1String("gone"))
        c.host.entries << c.path(QStringLiteral("gone.htm"));
    else if (fault == QLatin1String("folder"))
        c.host.entries << c.files.path();
    else
        c.add(QStringLiteral("b.htm"), "\xE9 hi");
    c.add(QStringLiteral("c.htm"), "hi");
    c.host.find = QString::fromUtf8("\u20AC");
    c.host.replace = QStringLiteral("hi");
    c.host.answers = QStringLiteral("a");
    c.run.pressUndo();
    QCOMPARE(c.host.asked, (QStringList{kConfirmUndo, QStringLiteral("Form3"), told}));
    QCOMPARE(c.host.kindOf(told), RunMessageKind::FileFailure);
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("\xE2\x82\xAC"));
    QCOMPARE(c.content(QStringLiteral("c.htm")), QByteArray("hi"));
    if (fault == QLatin1String("latin-1"))
        QCOMPARE(c.content(QStringLiteral("b.htm")), QByteArray("\xE9 hi"));
}

QTEST_GUILESS_MAIN(TestUndoCore)
#include "tst_undocore.moc"

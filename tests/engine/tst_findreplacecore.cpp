// Whole find/replace runs without a window, through a fake host: how the search steps
// on, what the held answers do, line breaks and codecs, refusals and failures.
#include "FakeRunHost.h"
#include "LogRecords.h"

#include "../storage/FaultFixtures.h"

#include <QDir>
#include <QTest>

namespace {
const QString kConfirmRun =
    QStringLiteral("You are about to find/replace code in ALL your files on your list.\r\nContinue?");
using RunTexts::done;
using RunTexts::kNotFound;

QString wouldHaveBeenDone(int count)
{
    return QStringLiteral("Code found and %1 replacements would have been done!").arg(count);
}

QByteArray fileRecord(const QString &path, const QString &find, const QString &replace)
{
    return RunLog::fileRecord(path, find, replace);
}

QByteArray hit(qsizetype position)
{
    return LogRecords::replaced(position);
}

// The log a case expects, with "[n]" standing for the file record of the n-th page.
QByteArray expectedLog(QByteArray pattern, const CoreRun &c)
{
    for (int i = 0; i < c.host.entries.size(); ++i)
        pattern.replace("[" + QByteArray::number(i) + "]",
                        fileRecord(c.host.entries.at(i), c.host.find, c.host.replace));
    return pattern;
}
} // namespace

class TestFindReplaceCore : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void refusals_data();
    void refusals();
    void heldAnswerLastsTheRunNotTheNext();
    void boxesAreReadAfreshAtEveryHit();
    void promptSelectsTheHit();
    void stopEndsAfterTheCurrentFile();
    void endingAtAPromptLeavesTheFileAsItWas();
    void logGrowsAndStaysAwayWhenOff();
    void failures_data();
    void failures();
    void safeModeCountsWhatItWouldHaveDone_data();
    void safeModeCountsWhatItWouldHaveDone();
    void writeFailuresAreToldInListOrder();
    void regularExpressionsStepAsPerlDoes_data();
    void regularExpressionsStepAsPerlDoes();
    void patternTooComplexLeavesThePage_data();
    void patternTooComplexLeavesThePage();
    void logFollowsTheQuestions_data();
    void logFollowsTheQuestions();
};

void TestFindReplaceCore::steps_data()
{
    QTest::addColumn<QByteArrayList>("pages");
    QTest::addColumn<QString>("find"); // the boxes as the window hands them over (CR LF)
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("safeMode");
    QTest::addColumn<QString>("answers"); // c Change, s Skip, a Always, x close box
    QTest::addColumn<QByteArrayList>("after");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<int>("made"); // the count as last shown
    QTest::addColumn<QByteArray>("log"); // "[n]": the n-th page's file record

    const QString ab = QStringLiteral("ab");
    const QString xy = QStringLiteral("xy");
    // Behind a replaced hit the search goes on one character past the replacement.
    QTest::newRow("always: next hit right behind is not found")
        << QByteArrayList{"abab"} << ab << xy << false << false << "a" << QByteArrayList{"xyab"} << done(1) << 1 << 1
        << QByteArray("[0]" + hit(1));
    QTest::newRow("always: both hits apart")
        << QByteArrayList{"ab-ab"} << ab << xy << false << false << "a" << QByteArrayList{"xy-xy"} << done(2) << 1
        << 2 << QByteArray("[0]" + hit(1) + hit(4));
    // A skipped hit resumes the search right behind it; it is uncounted without the
    // count being shown again.
    QTest::newRow("skip twice resumes behind the hit")
        << QByteArrayList{"abab"} << ab << xy << false << false << "sss" << QByteArrayList{"abab"} << kNotFound << 3
        << 1 << QByteArray("[0]" + LogRecords::skipped(1) + LogRecords::skipped(3));
    QTest::newRow("change asks again at every hit")
        << QByteArrayList{"ab-ab-ab"} << ab << QStringLiteral("XY") << false << false << "cccss"
        << QByteArrayList{"XY-XY-ab"} << done(2) << 5 << 3
        << QByteArray("[0]" + hit(1) + hit(4) + LogRecords::skipped(7));
    QTest::newRow("three prompts for one hit: change, skip, skip")
        << QByteArrayList{"ab"} << ab << xy << false << false << "css" << QByteArrayList{"ab"} << kNotFound << 3 << 1
        << QByteArray("[0]" + LogRecords::skipped(1));
    // No answer: counted, left as it was, logged without an action, asked again.
    QTest::newRow("close box counts but leaves the hit")
        << QByteArrayList{"ab ab"} << ab << QStringLiteral("x") << false << false << "xa" << QByteArrayList{"ab x"}
        << done(2) << 2 << 2 << QByteArray("[0]" + LogRecords::unanswered(1) + hit(4));
    QTest::newRow("all skipped reports not found")
        << QByteArrayList{"one ab"} << ab << xy << false << false << "ss" << QByteArrayList{"one ab"} << kNotFound << 2
        << 1 << QByteArray("[0]" + LogRecords::skipped(5));
    // The decision is logged, not the change; positions of an unchanged text.
    QTest::newRow("safe mode counts and changes nothing")
        << QByteArrayList{"needle\r\nNeedle needle", "nothing"} << QStringLiteral("needle") << QStringLiteral("pin")
        << true << true << "a" << QByteArrayList{"needle\r\nNeedle needle", "nothing"} << wouldHaveBeenDone(2) << 1
        << 2 << QByteArray("[0]" + hit(1) + hit(16) + "[1]");
    // A hit left as it was still advances by the replacement's length plus one: with a
    // shorter replacement an overlapping occurrence is found and counted.
    QTest::newRow("unreplaced hit: safe mode")
        << QByteArrayList{"aaa"} << QStringLiteral("aa") << QString() << false << true << "a"
        << QByteArrayList{"aaa"} << wouldHaveBeenDone(2) << 1 << 2 << QByteArray("[0]" + hit(1) + hit(2));
    QTest::newRow("unreplaced hit: close box")
        << QByteArrayList{"aaa"} << QStringLiteral("aa") << QString() << false << false << "xx" << QByteArrayList{"aaa"}
        << done(2) << 2 << 2 << QByteArray("[0]" + LogRecords::unanswered(1) + LogRecords::unanswered(2));
    QTest::newRow("empty replace deletes and steps one on")
        << QByteArrayList{"aab"} << QStringLiteral("a") << QString() << false << false << "a" << QByteArrayList{"ab"}
        << done(1) << 1 << 1 << QByteArray("[0]" + hit(1));
    QTest::newRow("empty find matches nothing")
        << QByteArrayList{"abc"} << QString() << QStringLiteral("x") << false << false << "" << QByteArrayList{"abc"}
        << kNotFound << 0 << -1 << QByteArray("[0]");
    QTest::newRow("always carries across the files")
        << QByteArrayList{"ab", "ab ab"} << ab << QStringLiteral("c") << false << false << "a"
        << QByteArrayList{"c", "c c"} << done(3) << 1 << 3 << QByteArray("[0]" + hit(1) + "[1]" + hit(1) + hit(3));

    // Case: the comparison comes from the check box at the press.
    QTest::newRow("match case misses")
        << QByteArrayList{"ABC"} << QStringLiteral("abc") << QStringLiteral("x") << true << false << ""
        << QByteArrayList{"ABC"} << kNotFound << 0 << -1 << QByteArray("[0]");
    QTest::newRow("ignoring case finds")
        << QByteArrayList{"ABC"} << QStringLiteral("abc") << QStringLiteral("x") << false << false << "a"
        << QByteArrayList{"x"} << done(1) << 1 << 1 << QByteArray("[0]" + hit(1));
    QTest::newRow("latin-1 and utf-8 letters fold")
        << QByteArrayList{"CAF\xC9 caf\xE9 \xFF", "CAF\xC3\x89 caf\xC3\xA9"} << QString::fromUtf8("caf\u00E9")
        << QStringLiteral("tea") << false << false << "a" << QByteArrayList{"tea tea \xFF", "tea tea"} << done(4) << 1
        << 4 << QByteArray("[0]" + hit(1) + hit(5) + "[1]" + hit(1) + hit(5));

    // Line breaks: a box's CR LF becomes LF in a document of LF lines only.
    QTest::newRow("multi-line texts follow the document's line breaks")
        << QByteArrayList{"<p>\nold\n</p>\n", "<p>\r\nold\r\n</p>\r\n"} << QStringLiteral("<p>\r\nold")
        << QStringLiteral("<p>\r\nnew\r\nline") << false << false << "a"
        << QByteArrayList{"<p>\nnew\nline\n</p>\n", "<p>\r\nnew\r\nline\r\n</p>\r\n"} << done(2) << 1 << 2
        << QByteArray("[0]" + hit(1) + "[1]" + hit(1));

    // Every byte no replacement touched comes back as it was.
    const QString needle = QStringLiteral("needle");
    const QString pin = QStringLiteral("pin");
    const auto exact = [&](const char *name, const QByteArray &before, const QString &find, const QByteArray &after,
                           int position) {
        QTest::newRow(name) << QByteArrayList{before} << find << pin << false << false << (position ? "a" : "")
                            << QByteArrayList{after} << (position ? done(1) : kNotFound) << (position ? 1 : 0)
                            << (position ? 1 : -1) << QByteArray("[0]" + (position ? hit(position) : QByteArray()));
    };
    exact("bytes: crlf, no final break", "<p>\r\nneedle\r\n</p>", needle, "<p>\r\npin\r\n</p>", 6);
    exact("bytes: lone cr", "a\rneedle\r", needle, "a\rpin\r", 3);
    exact("bytes: nul", QByteArray("\0needle\0", 8), needle, QByteArray("\0pin\0", 5), 2);
    exact("bytes: bom", "\xEF\xBB\xBF\xC3\xA9 needle", needle, "\xEF\xBB\xBF\xC3\xA9 pin", 3);
    exact("bytes: second bom is text", "\xEF\xBB\xBF\xEF\xBB\xBF" "ab", ab, "\xEF\xBB\xBF\xEF\xBB\xBF" "pin", 2);
    exact("bytes: hit behind zwnbsp", "a\xEF\xBB\xBF" "ab", QStringLiteral("AB"), "a\xEF\xBB\xBF" "pin", 3);
    exact("bytes: invalid utf-8", "\xED\xA0\x80 needle \xC0\xAF", needle, "\xED\xA0\x80 pin \xC0\xAF", 5);
    exact("bytes: latin-1", "\xE9t\xE9 needle", needle, "\xE9t\xE9 pin", 5);
    exact("bytes: no hit", QByteArray("\r\n\r\0\xFF", 5), needle, QByteArray("\r\n\r\0\xFF", 5), 0);
}

void TestFindReplaceCore::steps()
{
    QFETCH(QByteArrayList, pages);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, matchCase);
    QFETCH(bool, safeMode);
    QFETCH(QString, answers);
    QFETCH(QByteArrayList, after);
    QFETCH(QString, closing);
    QFETCH(int, prompts);
    QFETCH(int, made);
    QFETCH(QByteArray, log);
    CoreRun c;
    c.addPages(pages);
    c.host.find = find;
    c.host.replace = replace;
    c.host.matchCase = matchCase;
    c.host.record.safeMode = safeMode;
    // Only the press decides the comparison.
    c.host.record.compareMode = matchCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    c.host.answers = answers;
    c.run.pressFindReplace();

    QCOMPARE(c.pages(pages.size()), after);
    QCOMPARE(c.host.asked.first(), kConfirmRun);
    QCOMPARE(c.host.asked.last(), closing);
    QCOMPARE(c.host.messages.last().kind, RunMessageKind::Closing);
    QCOMPARE(int(c.host.asked.count(QStringLiteral("Form3"))), prompts);
    QCOMPARE(c.host.answers, QString()); // every answer was asked for
    QCOMPARE(c.host.unanswered, 0);
    QCOMPARE(c.host.replacementsMade, qint64(made));
    QCOMPARE(c.host.filesScanned, qint64(pages.size()));
    QCOMPARE(c.log(), expectedLog(log, c));
    QCOMPARE(c.host.record.compareMode, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QVERIFY(!c.host.stopCaption);
    QVERIFY(c.host.undoEnabled);
}

void TestFindReplaceCore::refusals_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("undoEnabled");
    QTest::addColumn<bool>("stopCaption"); // the caption left at "&Stop"
    QTest::newRow("both boxes empty: refused before the question")
        << QString() << true << true << QStringList{QStringLiteral("No Search and Replace entered!")} << false << false;
    QTest::newRow("no at the question")
        << QStringLiteral("abc") << false << true << QStringList{kConfirmRun} << false << true;
    QTest::newRow("empty list: warned, undo enabled all the same")
        << QStringLiteral("abc") << true << false
        << QStringList{kConfirmRun, QStringLiteral("No files added to list!.")} << true << false;
}

void TestFindReplaceCore::refusals()
{
    QFETCH(QString, find);
    QFETCH(bool, yes);
    QFETCH(bool, withPage);
    QFETCH(QStringList, asked);
    QFETCH(bool, undoEnabled);
    QFETCH(bool, stopCaption);
    CoreRun c;
    if (withPage)
        c.add(QStringLiteral("a.htm"), "abc");
    c.host.find = find;
    c.host.yesAtQuestions = yes;
    c.host.stopCaption = true; // as a caption left at "&Stop" would be
    c.run.pressFindReplace();
    QCOMPARE(c.host.asked, asked);
    for (const RunMessage &message : std::as_const(c.host.messages))
        QCOMPARE(message.kind, RunMessageKind::Note);
    QCOMPARE(c.host.undoEnabled, undoEnabled);
    QCOMPARE(c.host.stopCaption, stopCaption);
    if (withPage)
        QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("abc"));
    QCOMPARE(c.log(), QByteArray("<missing>"));
}

void TestFindReplaceCore::heldAnswerLastsTheRunNotTheNext()
{
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "ab");
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("ab");
    c.host.answers = QStringLiteral("aa");
    c.run.pressFindReplace();
    c.run.pressFindReplace();
    // Always Change held from the first run is cleared at the second one's start.
    QCOMPARE(int(c.host.asked.count(QStringLiteral("Form3"))), 2);
    QCOMPARE(c.host.answers, QString());
}

void TestFindReplaceCore::boxesAreReadAfreshAtEveryHit()
{
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "ab ab ab");
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("1");
    c.host.answers = QStringLiteral("cca");
    // At the third showing (the second hit's) the user edits the Replace box first.
    c.host.atPrompt = [&c](int showing) {
        if (showing == 3)
            c.host.replace = QStringLiteral("2");
    };
    c.run.pressFindReplace();
    // The second hit's replacement was read before its prompt; the third one's after.
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("1 1 2"));
}

void TestFindReplaceCore::promptSelectsTheHit()
{
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "Needle needle");
    c.host.find = QStringLiteral("needle");
    c.host.replace = QStringLiteral("pin");
    c.host.answers = QStringLiteral("ccc");
    c.run.pressFindReplace();
    // Every showing has its hit selected, in the text as it stands (the first replaced).
    QCOMPARE(c.host.selections,
             (QStringList{QStringLiteral("Needle"), QStringLiteral("Needle"), QStringLiteral("needle")}));
    QCOMPARE(int(c.host.asked.count(QStringLiteral("Form3"))), 3);
}

void TestFindReplaceCore::stopEndsAfterTheCurrentFile()
{
    CoreRun c;
    for (int i = 0; i < 10; ++i)
        c.add(QStringLiteral("f%1.htm").arg(i), "ab");
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("c");
    c.host.answers = QStringLiteral("cccccc");
    // Change at every hit (twice at the first); Stop is pressed at the third file's.
    c.host.atPrompt = [&c](int showing) {
        if (showing == 4)
            c.run.pressFindReplace();
    };
    c.run.pressFindReplace();
    for (int i = 0; i < 10; ++i)
        QCOMPARE(c.content(QStringLiteral("f%1.htm").arg(i)), QByteArray(i < 3 ? "c" : "ab"));
    QCOMPARE(c.host.filesScanned, qint64(3));
    QCOMPARE(c.host.asked.last(), done(3));
    QVERIFY(!c.host.record.stopRun);
    QVERIFY(!c.host.stopCaption);
}

void TestFindReplaceCore::endingAtAPromptLeavesTheFileAsItWas()
{
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "ab ab");
    c.add(QStringLiteral("b.htm"), "ab");
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("c");
    c.host.answers = QStringLiteral("cc");
    c.host.atPrompt = [&c](int showing) { c.host.programEnding = showing == 3; };
    c.run.pressFindReplace();
    QCOMPARE(c.host.asked.size(), 4); // nothing told once the program ends
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("ab ab"));
    QCOMPARE(c.content(QStringLiteral("b.htm")), QByteArray("ab"));
}

void TestFindReplaceCore::logGrowsAndStaysAwayWhenOff()
{
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "ab");
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("ab");
    c.host.logging = false;
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    QCOMPARE(c.log(), QByteArray("<missing>"));
    c.host.logging = true;
    c.host.answers = QStringLiteral("aa");
    c.run.pressFindReplace();
    c.run.pressFindReplace();
    QCOMPARE(c.log(), expectedLog("[0]" + hit(1) + "[0]" + hit(1), c)); // appended to, never rewritten
}

void TestFindReplaceCore::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    QTest::addColumn<RunMessageKind>("kind");
    QTest::addColumn<QByteArray>("log"); // "[n]": the n-th entry's file record
    // The faulty entry is the second of three; the run goes on with the third.
    QTest::newRow("file gone") << "gone" << "Error #: 53 has occured" << RunMessageKind::FileFailure
                               << QByteArray("[0]" + hit(1) + "[2]" + hit(1));
    QTest::newRow("a folder in the list") << "folder" << "Error #: 75 has occured" << RunMessageKind::FileFailure
                                          << QByteArray("[0]" + hit(1) + "[2]" + hit(1));
    // The file's codec cannot hold the replacement: the hit is logged without an action.
    QTest::newRow("latin-1 page, wider replacement")
        << "latin-1"
        << "Error #: 5 has occured" << RunMessageKind::FileFailure
        << QByteArray("[0]" + hit(1) + "[1]" + LogRecords::unanswered(3) + "[2]" + hit(1));
    QTest::newRow("log cannot be written")
        << "log" << "Error #: 75 has occured\r\nThe logfile cannot be written: logging stops for this run."
        << RunMessageKind::LogFailure << QByteArray();
}

void TestFindReplaceCore::failures()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    QFETCH(RunMessageKind, kind);
    QFETCH(QByteArray, log);
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "ab");
    if (fault == QLatin1String("gone"))
        c.host.entries << c.path(QStringLiteral("gone.htm"));
    else if (fault == QLatin1String("folder"))
        c.host.entries << c.files.path();
    else if (fault == QLatin1String("latin-1"))
        c.add(QStringLiteral("b.htm"), "\xE9 ab");
    else
        c.add(QStringLiteral("b.htm"), "ab");
    c.add(QStringLiteral("c.htm"), "ab");
    if (fault == QLatin1String("log"))
        QVERIFY(QDir().mkpath(RunLog::path())); // a folder where the log belongs
    c.host.find = QStringLiteral("ab");
    c.host.replace = QString::fromUtf8("\u20AC");
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();

    QCOMPARE(c.host.asked.count(told), 1);
    QCOMPARE(c.host.kindOf(told), kind);
    QCOMPARE(c.host.messages.last().kind, RunMessageKind::Closing);
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("\xE2\x82\xAC"));
    QCOMPARE(c.content(QStringLiteral("c.htm")), QByteArray("\xE2\x82\xAC"));
    if (fault == QLatin1String("latin-1"))
        QCOMPARE(c.content(QStringLiteral("b.htm")), QByteArray("\xE9 ab"));
    if (!log.isEmpty())
        QCOMPARE(c.log(), expectedLog(log, c));
}

void TestFindReplaceCore::safeModeCountsWhatItWouldHaveDone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("told");
    QTest::newRow("immutable page") << "immutable" << "Error #: 70 has occured";
    QTest::newRow("page changed meanwhile") << "changed" << QStringLiteral("Error #: 75 has occured\r\nf1.htm was changed by another program since it was read; it is left as that program saved it.");
}

// SAFE mode writes nothing, so a page whose write-back check fails takes nothing from
// what the run says it would have done: the count and the log's actions stay.
void TestFindReplaceCore::safeModeCountsWhatItWouldHaveDone()
{
    QFETCH(QString, fault);
    QFETCH(QString, told);
    CoreRun c;
    c.addPages({"ab", "ab ab", "ab"});
    const QString second = c.path(CoreRun::pageName(1));
    if (fault == QLatin1String("immutable")) {
        if (const int err = FaultFixtures::setImmutable(second, true))
            QSKIP(qPrintable(QStringLiteral("chattr +i is not allowed here: ") + FaultFixtures::systemError(err)));
    }
    c.host.record.safeMode = true;
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("xy");
    // Change at every hit: two showings a hit; the third is the second page's first hit.
    c.host.answers = QStringLiteral("cccccccc");
    c.host.atPrompt = [&](int showing) {
        if (showing == 3 && fault == QLatin1String("changed"))
            QVERIFY(FaultFixtures::put(second, "saved elsewhere"));
    };
    c.run.pressFindReplace();
    FaultFixtures::setImmutable(second, false);
    QCOMPARE(c.host.asked.count(told), 1);
    QCOMPARE(c.host.asked.last(), wouldHaveBeenDone(4));
    QCOMPARE(c.host.replacementsMade, qint64(4));
    QCOMPARE(c.log(), expectedLog("[0]" + hit(1) + "[1]" + hit(1) + hit(4) + "[2]" + hit(1), c));
}

void TestFindReplaceCore::regularExpressionsStepAsPerlDoes_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("safeMode");
    QTest::addColumn<QByteArray>("after"); // as perl -pe 's/find/replace/g' leaves it
    QTest::addColumn<int>("made");
    // Behind a hit the search goes on right at the end of what was put in.
    QTest::newRow("a hit right behind the last") << QByteArray("aaa") << "a" << "b" << false << QByteArray("bbb") << 3;
    QTest::newRow("a shorter replacement") << QByteArray("aaaa") << "aa" << "a" << false << QByteArray("aa") << 2;
    QTest::newRow("hits taken out") << QByteArray("aaa") << "a" << "" << false << QByteArray() << 3;
    // An empty hit moves one character on, also right behind a hit that was not empty.
    QTest::newRow("empty hits between the letters")
        << QByteArray("xab") << "x*" << "-" << false << QByteArray("--a-b-") << 4;
    QTest::newRow("a group in the replacement")
        << QByteArray("a1a2a3") << "a(\\d)" << "$1a" << false << QByteArray("1a2a3a") << 3;
    // SAFE mode counts the hits the run would have replaced.
    QTest::newRow("safe: every hit counted") << QByteArray("aaa") << "a" << "b" << true << QByteArray("aaa") << 3;
}

// A regular expression's run replaces what perl's s///g does (plain text keeps the
// designed step one character past the replacement: steps).
void TestFindReplaceCore::regularExpressionsStepAsPerlDoes()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, safeMode);
    QFETCH(QByteArray, after);
    QFETCH(int, made);
    CoreRun c;
    c.addPages({page});
    c.host.options.regex = true;
    c.host.record.safeMode = safeMode;
    c.host.find = find;
    c.host.replace = replace;
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    QCOMPARE(c.content(CoreRun::pageName(0)), after);
    QCOMPARE(c.host.replacementsMade, qint64(made));
    QCOMPARE(c.host.asked.last(), safeMode ? wouldHaveBeenDone(made) : done(made));
}

// A regular expression that the library gives up on for a page (its backtracking goes
// past the match limit) is no "not found": that page fails, untouched, and the others
// are still done.
void TestFindReplaceCore::patternTooComplexLeavesThePage_data()
{
    QTest::addColumn<bool>("safeMode");
    QTest::newRow("replacing") << false;
    QTest::newRow("safe mode") << true;
}

void TestFindReplaceCore::patternTooComplexLeavesThePage()
{
    QFETCH(bool, safeMode);
    // (The "y" at its end keeps the library from seeing at once that nothing can match.)
    const QByteArray hopeless = "xy " + QByteArray(30, 'x') + " y";
    CoreRun c;
    c.addPages({"xy", hopeless, "xy"});
    c.host.options.regex = true;
    c.host.record.safeMode = safeMode;
    c.host.find = QStringLiteral("(x|x)*y");
    c.host.replace = QStringLiteral("z");
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    const QString told = QStringLiteral("The pattern is too complex for this page; it is left as it was.");
    QCOMPARE(c.host.asked.count(told), 1);
    QCOMPARE(c.host.kindOf(told), RunMessageKind::FileFailure);
    QCOMPARE(c.pages(3), safeMode ? (QByteArrayList{"xy", hopeless, "xy"}) : (QByteArrayList{"z", hopeless, "z"}));
    QCOMPARE(c.host.replacementsMade, qint64(2));
    QCOMPARE(c.host.asked.last(), safeMode ? wouldHaveBeenDone(2) : done(2));
}

// The write-backs finish in any order; their failures are told in the list's. The
// first page fails late (its disk fills up halfway through its 16 MB), the second at
// once (it is immutable).
void TestFindReplaceCore::writeFailuresAreToldInListOrder()
{
    FaultFixtures::TmpfsMount fs(24 * 1024 * 1024);
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    CoreRun c;
    const QString big = fs.file(QStringLiteral("big.htm"));
    QVERIFY(FaultFixtures::put(big, "ab" + QByteArray(16 * 1024 * 1024, 'z')));
    c.host.entries << big;
    const QString locked = c.add(QStringLiteral("locked.htm"), "ab");
    c.add(QStringLiteral("last.htm"), "ab");
    if (const int err = FaultFixtures::setImmutable(locked, true))
        QSKIP(qPrintable(QStringLiteral("chattr +i is not allowed here: ") + FaultFixtures::systemError(err)));
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("xy");
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    FaultFixtures::setImmutable(locked, false);
    QCOMPARE(c.host.asked, (QStringList{kConfirmRun, QStringLiteral("Form3"), QStringLiteral("Error #: 61 has occured"),
                                        QStringLiteral("Error #: 70 has occured"), done(1)}));
    QCOMPARE(c.content(QStringLiteral("last.htm")), QByteArray("xy"));
}

void TestFindReplaceCore::logFollowsTheQuestions_data()
{
    QTest::addColumn<bool>("safeMode");
    QTest::addColumn<QByteArrayList>("seen"); // the log at each showing of Form3
    const QByteArray skipped = "[0]" + LogRecords::skipped(1);
    // A replacement waits for its file's write-back; what was decided before it does not.
    QTest::newRow("replace mode") << false
                                  << QByteArrayList{"[0]", "[0]", skipped, skipped,
                                                    skipped + hit(4) + hit(7) + "[1]"};
    // A run that writes nothing logs each decision as it is made.
    QTest::newRow("safe mode") << true
                               << QByteArrayList{"[0]", "[0]", skipped, skipped + hit(4),
                                                 skipped + hit(4) + hit(7) + "[1]"};
}

// While the run asks, the log already holds the earlier files and the current file's
// records as far as they claim no replacement still unwritten; the end is as always.
void TestFindReplaceCore::logFollowsTheQuestions()
{
    QFETCH(bool, safeMode);
    QFETCH(QByteArrayList, seen);
    CoreRun c;
    c.addPages({"ab ab ab", "ab"});
    c.host.record.safeMode = safeMode;
    c.host.find = QStringLiteral("ab");
    c.host.replace = QStringLiteral("xy");
    // Skip the first hit (asked twice), Change the second and third, Change in the next file.
    c.host.answers = QStringLiteral("sscccc");
    QByteArrayList logs;
    c.host.atPrompt = [&](int) { logs << c.log(); };
    c.run.pressFindReplace();
    QByteArrayList expected;
    for (const QByteArray &pattern : seen)
        expected << expectedLog(pattern, c);
    QCOMPARE(logs.mid(0, 5), expected);
    QCOMPARE(c.log(), expectedLog(seen.last() + hit(1), c));
}

QTEST_GUILESS_MAIN(TestFindReplaceCore)
#include "tst_findreplacecore.moc"

// What the replace list's preview leaves of a run: the copy webpg.html holds the page
// selected at a prompt, and at the end the last page as it was before the run
// rewrote it.
#include "RunFixture.h"

#include "app/SearchOptions.h"
#include "platform/AppFolder.h"

using namespace RunTest;
using Questions::Answer;

class TestRunPreview : public QObject
{
    Q_OBJECT
private slots:
    void copyHoldsThePageAsItWasSelected();
    void largePageRunFromTheBytesItsCopyWasMadeOf();
    void pageRunAsItStandsAtItsTurn();
};

void TestRunPreview::copyHoldsThePageAsItWasSelected()
{
    Fixture f;
    f.add(QStringLiteral("p0.htm"), "page 0"); // no hit: the first question is at p1
    for (int i = 1; i < 5; ++i)
        f.add(QStringLiteral("p%1.htm").arg(i), "page " + QByteArray::number(i) + " needle");
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    const QString webpg = AppFolder::scratchFile(QStringLiteral("webpg.html"));
    QList<QByteArray> copyAtPrompts;
    QuestionScript s;
    s.watch([&](const Questions::Asked &asked) {
         if (asked.kind == Questions::Asked::Kind::Dialog) // Form3 at a hit
             copyAtPrompts << TestSupport::readAll(webpg);
     })
        .answer(Answer::Yes)
        .answerDialog(press(Always))
        .answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 4 replacements have been done!"));
    QCOMPARE(copyAtPrompts, QList<QByteArray>{"page 1 needle\r\n"});
    QCOMPARE(f.content(QStringLiteral("p4.htm")), QByteArray("page 4 pin"));
    QCOMPARE(TestSupport::readAll(webpg), QByteArray("page 4 needle\r\n"));
}

// A page too large to hold for later is copied beside the run, from the bytes the run
// works on: the copy is there at the question, and the run's result and log are those
// of the page as it stood.
void TestRunPreview::largePageRunFromTheBytesItsCopyWasMadeOf()
{
    Fixture f;
    const QByteArray filler(2 << 20, 'x');
    const QByteArray page = "needle " + filler + " needle";
    f.add(QStringLiteral("big.htm"), page);
    f.add(QStringLiteral("small.htm"), "small needle");
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    const QString webpg = AppFolder::scratchFile(QStringLiteral("webpg.html"));
    QList<QByteArray> copyAtPrompts;
    QuestionScript s;
    s.watch([&](const Questions::Asked &asked) {
         if (asked.kind == Questions::Asked::Kind::Dialog)
             copyAtPrompts << TestSupport::readAll(webpg);
     })
        .answer(Answer::Yes)
        .answerDialog(press(Always))
        .answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 3 replacements have been done!"));
    QCOMPARE(copyAtPrompts, QList<QByteArray>{page + "\r\n"});
    QCOMPARE(f.content(QStringLiteral("big.htm")), "pin " + filler + " pin");
    QCOMPARE(f.content(QStringLiteral("small.htm")), QByteArray("small pin"));
    QCOMPARE(TestSupport::readAll(webpg), QByteArray("small needle\r\n"));
}

// What a selection read goes to the run for that selection only: a page skipped as
// binary, rewritten and run again while it is still the selected entry (no new
// selection, no new preview) is read as it then stands.
void TestRunPreview::pageRunAsItStandsAtItsTurn()
{
    Fixture f;
    f.form->searchOptions->item(&RunSearchOptions::skipBinary)->setChecked(true);
    const QString page = f.add(QStringLiteral("p.htm"), QByteArray("\x1a\x1a binary"));
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    {
        QuestionScript s;
        s.answer(Answer::Yes).answer(Answer::Ok);
        f.run();
        QCOMPARE(f.content(QStringLiteral("p.htm")), QByteArray("\x1a\x1a binary"));
    }
    TestSupport::writeAll(page, "a needle");
    QuestionScript s;
    answerAlways(s);
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 1 replacements have been done!"));
    QCOMPARE(f.content(QStringLiteral("p.htm")), QByteArray("a pin"));
}

QTEST_MAIN(TestRunPreview)
#include "tst_runpreview.moc"

// What the replace list's preview leaves of a run: the copy webpg.html holds the page
// selected at a prompt, and at the end the last page as it was before the run
// rewrote it.
#include "RunFixture.h"

#include "platform/AppFolder.h"

using namespace RunTest;
using Questions::Answer;

class TestRunPreview : public QObject
{
    Q_OBJECT
private slots:
    void copyHoldsThePageAsItWasSelected();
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

QTEST_MAIN(TestRunPreview)
#include "tst_runpreview.moc"

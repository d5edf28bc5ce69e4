// Undo runs through the real main window: the replacement the other way round.
#include "RunFixture.h"

#include "platform/AppState.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>

using namespace RunTest;
using Questions::Answer;

class TestUndoRun : public QObject
{
    Q_OBJECT
private slots:
    void undoReversesARunWithoutFurtherPrompts();
    void safeModeUndoChangesNothing();
    void skipIsAskedAtEveryHit();
    void noAnswerLeavesTheHitAndAsksBeforeTheNextSearch();
    void emptyFindBoxDeletesAndSteps();
    void emptyReplaceBoxMatchesNothingAndEnds();
    void refusalsComeAfterTheConfirmation();
    void fileWithoutHitIsAskedForBeforeItsSearch();
    void usesTheCompareModeItFinds();
    void failureInTheMiddleIsReported();
    void documentBoxIsEmptyAfterTheUndo();
    void exitDuringAPromptEndsTheUndo();
};

void TestUndoRun::exitDuringAPromptEndsTheUndo()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "hi");
    f.add(QStringLiteral("b.htm"), "hi hi");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    Form1 *form = f.form.get();
    QuestionScript s;
    // Skip before the search and at a.htm's hit; at b.htm's first hit the program ends.
    s.answer(Answer::Yes).answerDialog(press(Skip)).answerDialog(press(Skip))
        .answerDialog([form](QDialog *d) {
            form->exitProgram();
            d->close();
        });
    f.undo();
    QVERIFY(f.form->isClosing());
    QCOMPARE(s.askedTexts().size(), 4); // no message after the exit
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("hi"));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("hi hi"));
}

void TestUndoRun::undoReversesARunWithoutFurtherPrompts()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "hello, hello and hi");
    f.add(QStringLiteral("b.htm"), "say hello");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    {
        QuestionScript s;
        answerAlways(s);
        f.run();
    }
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("hi, hi and hi"));
    QVERIFY(f.form->cmdUndo->isEnabled());
    const QByteArray logBefore = f.log();
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog(press(Change));
    f.undo();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmUndo, QStringLiteral("Form3"),
                                          QStringLiteral("Code found and 4 replacements have been done!")}));
    // Also the "hi" that was there before the run.
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("hello, hello and hello"));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("say hello"));
    QCOMPARE(f.log(), logBefore);                              // the undo logs nothing
    QCOMPARE(f.label(2), QStringLiteral("# Replacements made: 3")); // nor counts in the status line
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
    QVERIFY(f.form->cmdUndo->isEnabled());
    QVERIFY(f.form->Text1->toPlainText().isEmpty());
    QVERIFY(f.form->List1->updatesEnabled());
}

void TestUndoRun::safeModeUndoChangesNothing()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "hi hi");
    f.form->mnuSafeMode->trigger();
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog(press(Change));
    f.undo();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("hi hi"));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements would have been done!"));
}

void TestUndoRun::skipIsAskedAtEveryHit()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "hi hi hi");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    QuestionScript s;
    // Before the search: Skip. First hit: asked, Skip. Second: asked, Change, which then holds.
    s.answer(Answer::Yes).answerDialog(press(Skip)).answerDialog(press(Skip)).answerDialog(press(Change));
    f.undo();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("hi hello hello"));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));
    QCOMPARE(s.askedTexts().count(QStringLiteral("Form3")), 3);
}

void TestUndoRun::noAnswerLeavesTheHitAndAsksBeforeTheNextSearch()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "hi hi");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    QuestionScript s;
    // Closed before each search; a hit with no answer advances by the pattern's length.
    s.answer(Answer::Yes).answerDialog(closeBox()).answerDialog(closeBox()).answerDialog(closeBox());
    f.undo();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("hi hi"));
    QCOMPARE(s.askedTexts().count(QStringLiteral("Form3")), 3);
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));
}

void TestUndoRun::emptyFindBoxDeletesAndSteps()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "abab-ab");
    f.boxes(QString(), QStringLiteral("ab"));
    QuestionScript s;
    answerAlways(s);
    f.undo();
    // The occurrence right behind a deleted one stays.
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("ab-"));
}

void TestUndoRun::emptyReplaceBoxMatchesNothingAndEnds()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "abc");
    f.boxes(QStringLiteral("abc"), QString());
    QuestionScript s;
    answerAlways(s);
    f.undo();
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code not found. No replacements have been done!"));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("abc"));
}

void TestUndoRun::refusalsComeAfterTheConfirmation()
{
    Fixture f;
    f.form->cmdUndo->setEnabled(true);
    {
        QuestionScript s;
        s.answer(Answer::Yes);
        f.undo();
        QCOMPARE(s.askedTexts(), (QStringList{kConfirmUndo, QStringLiteral("No Search and Replace text entered!")}));
    }
    f.boxes(QStringLiteral("a"), QStringLiteral("b"));
    {
        QuestionScript s;
        s.answer(Answer::Yes);
        f.undo();
        QCOMPARE(s.askedTexts(), (QStringList{kConfirmUndo, QStringLiteral("No files added to list!.")}));
        QCOMPARE(s.asked().last().icon, Questions::Icon::Warning);
    }
    f.add(QStringLiteral("a.htm"), "b");
    {
        QuestionScript s;
        s.answer(Answer::No);
        f.undo();
        QCOMPARE(s.askedTexts(), QStringList{kConfirmUndo});
        QCOMPARE(s.asked().first().buttons, Questions::Buttons::YesNoCancel);
        QCOMPARE(s.asked().first().icon, Questions::Icon::Question);
        QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("b"));
    }
}

void TestUndoRun::fileWithoutHitIsAskedForBeforeItsSearch()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "no match\r\n");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    QString label;
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog([&label](QDialog *d) {
        label = d->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        press(Always)(d);
    });
    f.undo();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmUndo, QStringLiteral("Form3"),
                                          QStringLiteral("Code not found. No replacements have been done!")}));
    QCOMPARE(label, QStringLiteral("Found code in: ") + f.path(QStringLiteral("a.htm")));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("no match\r\n"));
}

void TestUndoRun::usesTheCompareModeItFinds()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "HI hi");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    f.form->Check1->setChecked(false); // would mean: ignore case
    appState().compareMode = Qt::CaseSensitive;        // left exact by a text-search dialog
    QuestionScript s;
    answerAlways(s);
    f.undo();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("HI hello"));
}

void TestUndoRun::failureInTheMiddleIsReported()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "hi");
    f.addEntry(f.path(QStringLiteral("gone.htm")));
    f.add(QStringLiteral("c.htm"), "hi");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog(press(Always)).answer(Answer::Ok);
    f.undo();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmUndo, QStringLiteral("Form3"),
                                          QStringLiteral("Error #: 53 has occured")}));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("hello"));
    QCOMPARE(f.content(QStringLiteral("c.htm")), QByteArray("hi")); // the undo ended there
}

// The undo lets no events through, so the previews of its selections wait; none may
// fill the box once the undo has emptied it.
void TestUndoRun::documentBoxIsEmptyAfterTheUndo()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "hi");
    const QString last = f.add(QStringLiteral("b.htm"), "hi there");
    f.boxes(QStringLiteral("hello"), QStringLiteral("hi"));
    QuestionScript s;
    answerAlways(s);
    f.undo();
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));
    QTest::qWait(500); // longer than the previews wait between two showings
    QVERIFY2(f.form->Text1->toPlainText().isEmpty(), qPrintable(f.form->Text1->toPlainText()));
    QCOMPARE(f.form->Frame3->title(), QStringLiteral("Document text: (") + last + QLatin1Char(')'));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("hello there"));
}

QTEST_MAIN(TestUndoRun)
#include "tst_undorun.moc"

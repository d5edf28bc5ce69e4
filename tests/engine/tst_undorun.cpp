// Undo runs through the real main window: the replacement the other way round, as the
// window shows it. How the undo steps and fails is tested without a window in
// tst_undocore.
#include "RunFixture.h"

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
    void refusalsComeAfterTheConfirmation();
    void fileWithoutHitIsAskedForBeforeItsSearch();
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
    QCOMPARE(TestSupport::titleInFull(f.form->Frame3), QStringLiteral("Document text: (") + last + QLatin1Char(')'));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("hello there"));
}

QTEST_MAIN(TestUndoRun)
#include "tst_undorun.moc"

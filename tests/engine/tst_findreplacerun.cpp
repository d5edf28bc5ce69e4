// Whole find/replace runs through the real main window and Form3, answered through
// the question layer: what the window adds to the run (its controls, captions, boxes,
// menus, Stop and Exit). How the run steps, answers and fails is tested without a
// window in tst_findreplacecore.
#include "RunFixture.h"

#include "session/ProgramState.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>

using namespace RunTest;
using Questions::Answer;

// Qt Test runs the private slots one by one, and a slot whose name ends in _data fills the rows
// for its namesake. A test builds a Fixture, puts its files on disk, sets the boxes, and scripts
// the answers in a QuestionScript before f.run(), because the questions come up while that call is
// still going on. Answers are used in the order they were scripted. Afterwards the test compares
// the questions asked, the file contents, the captions and the log.
class TestFindReplaceRun : public QObject
{
    Q_OBJECT
private slots:
    void refusesBothBoxesEmptyBeforeAsking();
    void noOrCancelTouchesNothing_data();
    void noOrCancelTouchesNothing();
    void emptyListWarnsAndStillEnablesUndo();
    void alwaysChangeAdvancesPastTheReplacement_data();
    void alwaysChangeAdvancesPastTheReplacement();
    void safeModeCountsAndChangesNothing();
    void caseModeComesFromCheck1AtEveryPress();
    void heldAlwaysCarriesAcrossFilesNotRuns();
    void loggingOffLeavesNoLog();
    void multiLineTextsFollowTheDocumentsLineBreaks();
    void promptShowsTheDocumentWithTheHitSelected();
    void promptTellsTheHitsLine_data();
    void promptTellsTheHitsLine();
    void stopEndsAfterTheCurrentFile();
    void pressDuringRunNeverStartsASecondRun();
    void exitDuringRunAbandonsIt();
    void exitDuringPromptLeavesTheFileAsItWas();
    void clearLogfile();
};

void TestFindReplaceRun::refusesBothBoxesEmptyBeforeAsking()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "abc");
    // The caption is set to the wrong text first, so the check after the press proves that a
    // refused press writes the caption back, not just that nothing touched it.
    f.form->Command1->setText(QStringLiteral("&Stop"));
    QuestionScript s;
    f.run();
    // A list of exactly one text also shows that the confirmation did not come up before the
    // refusal.
    QCOMPARE(s.askedTexts(), QStringList{QStringLiteral("No Search and Replace entered!")});
    QCOMPARE(s.asked().first().icon, Questions::Icon::None);
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
    QVERIFY(!f.form->cmdUndo->isEnabled());
}

void TestFindReplaceRun::noOrCancelTouchesNothing_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("no") << Answer::No;
    QTest::newRow("cancel") << Answer::Cancel;
}

void TestFindReplaceRun::noOrCancelTouchesNothing()
{
    QFETCH(Answer, answer);
    Fixture f;
    f.add(QStringLiteral("a.htm"), "abc");
    f.boxes(QStringLiteral("abc"), QStringLiteral("x"));
    f.form->Check1->setChecked(true);
    // The record is given the opposite of what a checked Check1 means. Finding Qt::CaseSensitive
    // after the run shows that the press copies the check box before the user has agreed to
    // anything.
    programState().run.compareMode = Qt::CaseInsensitive;
    QuestionScript s;
    s.answer(answer);
    f.run();
    QCOMPARE(s.askedTexts(), QStringList{kConfirmRun});
    QCOMPARE(s.asked().first().buttons, Questions::Buttons::YesNoCancel);
    QCOMPARE(s.asked().first().icon, Questions::Icon::Question);
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("abc"));
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
    QCOMPARE(programState().run.compareMode, Qt::CaseSensitive); // taken from Check1 all the same
    QVERIFY(!f.form->cmdUndo->isEnabled());
    QVERIFY(f.log().isEmpty());
}

void TestFindReplaceRun::emptyListWarnsAndStillEnablesUndo()
{
    Fixture f;
    // An empty Replace box alone is accepted; the refusal needs both boxes empty. So this press
    // gets as far as the confirmation, and the empty list is noticed only after the Yes.
    f.boxes(QStringLiteral("abc"), QString());
    QuestionScript s;
    s.answer(Answer::Yes).answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("No files added to list!.")}));
    QCOMPARE(s.asked().at(1).icon, Questions::Icon::Warning);
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
    // Undo becomes available once the confirmation is answered with Yes, even though no file was
    // scanned. After No or Cancel it stays disabled.
    QVERIFY(f.form->cmdUndo->isEnabled());
}

void TestFindReplaceRun::alwaysChangeAdvancesPastTheReplacement_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("count");
    // The search goes on one character past the replacement. In "abab" the first hit becomes "xy"
    // and the search resumes at the final "b", so the second "ab" is missed and the count is 1. In
    // "ab-ab" the skipped character is the hyphen, so both hits are found.
    QTest::newRow("abab") << QByteArray("abab") << QByteArray("xyab") << 1;
    QTest::newRow("ab-ab") << QByteArray("ab-ab") << QByteArray("xy-xy") << 2;
}

void TestFindReplaceRun::alwaysChangeAdvancesPastTheReplacement()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, count);
    Fixture f;
    f.add(QStringLiteral("a.htm"), before);
    f.boxes(QStringLiteral("ab"), QStringLiteral("xy"));
    QuestionScript s;
    // The three answers go to the confirmation, to Form3 at the first hit and to the closing
    // message. The "ab-ab" row has two hits but needs one dialog answer, because Always Change is
    // held for the second.
    s.answer(Answer::Yes).answerDialog(press(Always)).answer(Answer::Ok);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), after);
    const QString message = QStringLiteral("Code found and %1 replacements have been done!").arg(count);
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Form3"), message}));
    QCOMPARE(f.label(2), QStringLiteral("# Replacements made: %1").arg(count));
    QCOMPARE(f.label(4), QStringLiteral("# Files scanned: 1"));
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
    QVERIFY(f.form->cmdUndo->isEnabled());
    // The text box, the list and its repainting are back in their idle state once the run is over.
    // While a run goes on the list is disabled, as stopEndsAfterTheCurrentFile checks.
    QVERIFY(f.form->Text1->toPlainText().isEmpty());
    QVERIFY(f.form->List1->isEnabled());
    QVERIFY(f.form->List1->updatesEnabled());
    // The held answer stays in the record after the run. That it does not leak into the next run
    // is checked in heldAlwaysCarriesAcrossFilesNotRuns.
    QCOMPARE(programState().run.heldAnswer, HitAnswer::AlwaysChange);
}

void TestFindReplaceRun::safeModeCountsAndChangesNothing()
{
    Fixture f;
    const QByteArray before("needle\r\nNeedle needle");
    const QString file = f.add(QStringLiteral("a.htm"), before);
    const QString other = f.add(QStringLiteral("b.htm"), "nothing");
    f.form->mnuSafeMode->trigger();
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    // With Check1 on, "Needle" is no hit, so the file has two hits and not three.
    f.form->Check1->setChecked(true);
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), before);
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("nothing"));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements would have been done!"));
    // The decision is logged, not the change; positions of an unchanged text.
    QCOMPARE(f.log(), fileRecord(file, "needle", "pin") + LogRecords::replaced(1) + LogRecords::replaced(16)
                          + fileRecord(other, "needle", "pin"));
    QCOMPARE(f.label(4), QStringLiteral("# Files scanned: 2"));
}

void TestFindReplaceRun::caseModeComesFromCheck1AtEveryPress()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ABC");
    f.boxes(QStringLiteral("abc"), QStringLiteral("x"));
    f.form->Check1->setChecked(true);
    {
        // The script lives in its own block, so the second run gets a fresh one and its
        // askedTexts() holds nothing from the first.
        QuestionScript s;
        s.answer(Answer::Yes);
        f.run();
        QCOMPARE(s.askedTexts().last(), QStringLiteral("Code not found. No replacements have been done!"));
        QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("ABC"));
    }
    f.form->Check1->setChecked(false);
    programState().run.compareMode = Qt::CaseSensitive; // only the press decides
    {
        QuestionScript s;
        // The same page and the same Find text now give a hit, since the box is off. If the run
        // trusted the record set above, "ABC" would again not be found.
        answerAlways(s);
        f.run();
        QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("x"));
        QCOMPARE(programState().run.compareMode, Qt::CaseInsensitive);
    }
}

void TestFindReplaceRun::heldAlwaysCarriesAcrossFilesNotRuns()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ab");
    f.add(QStringLiteral("b.htm"), "ab ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    QStringList labels;
    // The label is read before the button is pressed, while the dialog is certain to be open. The
    // list it goes into is declared outside both blocks, so it gathers the prompts of both runs.
    const auto always = [&labels](QDialog *d) {
        labels << d->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        press(Always)(d);
    };
    {
        QuestionScript s;
        s.answer(Answer::Yes).answerDialog(always);
        f.run();
        QCOMPARE(s.askedTexts().count(QStringLiteral("Form3")), 1);
        // One prompt covers three replacements, one in a.htm and two in b.htm.
        QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 3 replacements have been done!"));
    }
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("c c"));
    // After the first run neither file contains "ab" any more. Only b.htm gets a new hit, which is
    // why the second label names b.htm and not a.htm.
    TestSupport::writeAll(f.path(QStringLiteral("b.htm")), "ab");
    {
        QuestionScript s;
        s.answer(Answer::Yes).answerDialog(always);
        f.run();
        QCOMPARE(s.askedTexts().count(QStringLiteral("Form3")), 1); // asked again at the first hit
    }
    QCOMPARE(labels, (QStringList{QStringLiteral("Found code in: ") + f.path(QStringLiteral("a.htm")),
                                  QStringLiteral("Found code in: ") + f.path(QStringLiteral("b.htm"))}));
}

void TestFindReplaceRun::loggingOffLeavesNoLog()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    // Logging is on in a new Fixture, as other tests rely on, so a single trigger turns it off.
    f.form->mnuLog->trigger();
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("c"));
    // The log must not exist at all; an empty file would fail here.
    QVERIFY(!QFile::exists(RunLog::path()));
}

void TestFindReplaceRun::multiLineTextsFollowTheDocumentsLineBreaks()
{
    Fixture f;
    f.add(QStringLiteral("lf.htm"), "<p>\nold\n</p>\n");
    f.add(QStringLiteral("crlf.htm"), "<p>\r\nold\r\n</p>\r\n");
    const QString lf = f.path(QStringLiteral("lf.htm"));
    // The boxes use bare LF. For crlf.htm both texts are taken with CR LF, so "<p>\nold" matches
    // "<p>\r\nold", and the break inside the replacement is written as CR LF too. Otherwise the
    // page would miss its hit or end up with mixed line breaks.
    f.boxes(QStringLiteral("<p>\nold"), QStringLiteral("<p>\nnew\nline"));
    QuestionScript s;
    answerAlways(s);
    f.run();
    QCOMPARE(f.content(QStringLiteral("lf.htm")), QByteArray("<p>\nnew\nline\n</p>\n"));
    QCOMPARE(f.content(QStringLiteral("crlf.htm")), QByteArray("<p>\r\nnew\r\nline\r\n</p>\r\n"));
    // The log shows the boxes as they hold their texts, with CR LF.
    QVERIFY(f.log().startsWith(fileRecord(lf, "<p>\r\nold", "<p>\r\nnew\r\nline")));
}

void TestFindReplaceRun::promptShowsTheDocumentWithTheHitSelected()
{
    Fixture f;
    // The length must be given: without it the byte array would end at the NUL and lose the
    // needle. 18 bytes are "line" with CR LF (6), "x", NUL, "y" and a space (4), "needle" (6) and
    // CR LF (2).
    f.add(QStringLiteral("a.htm"), QByteArray("line\r\nx\0y needle\r\n", 18));
    f.boxes(QStringLiteral("needle"), QStringLiteral("pin"));
    QString selected;
    QString shown;
    Form1 *form = f.form.get();
    QuestionScript s;
    // Text1 is read from inside the prompt because the run empties it before it ends.
    s.answer(Answer::Yes).answerDialog([&, form](QDialog *d) {
        selected = form->Text1->textCursor().selectedText();
        shown = form->Text1->toPlainText();
        press(Always)(d);
    });
    f.run();
    QCOMPARE(selected, QStringLiteral("needle"));
    // CR LF shows as one line break and NUL as the visible sign U+2400. The hit starts at offset
    // 10 in the file but at 9 in the box, so the selection has to allow for the dropped CR.
    QCOMPARE(shown, QString::fromUtf8("line\nx\u2400y needle\n"));
    QVERIFY(f.form->Text1->toPlainText().isEmpty());
}

void TestFindReplaceRun::promptTellsTheHitsLine_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("description");
    QTest::newRow("CR LF") << QByteArray("<html>\r\n  <p>Hello old world</p>\r\n</html>")
                           << "line 2: <p>Hello old world</p>";
    QTest::newRow("LF and lone CR") << QByteArray("a\nb\rold c") << "line 3: old c";
    QTest::newRow("first line, no break") << QByteArray("old") << "line 1: old";
}

// What a screen reader says of the question: the line the hit is on, and its number.
void TestFindReplaceRun::promptTellsTheHitsLine()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, description);
    Fixture f;
    f.add(QStringLiteral("a.htm"), page);
    f.boxes(QStringLiteral("old"), QStringLiteral("new"));
    QString told;
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog([&](QDialog *d) {
        told = d->accessibleDescription();
        press(Always)(d);
    });
    f.run();
    QCOMPARE(told, description);
}

void TestFindReplaceRun::stopEndsAfterTheCurrentFile()
{
    Fixture f;
    for (int i = 0; i < 10; ++i)
        f.add(QStringLiteral("f%1.htm").arg(i), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    Form1 *form = f.form.get();
    int prompts = 0;
    QuestionScript s;
    // Six dialog answers are scripted below, but a run that stops in time uses four of them.
    s.answer(Answer::Yes);
    // Change at every hit (asked twice at the first); during the third file the user presses Stop.
    for (int i = 0; i < 6; ++i)
        s.answerDialog([form, &prompts](QDialog *d) {
            // The first hit takes prompts 1 and 2, the second file prompt 3 and the third file
            // prompt 4.
            if (++prompts == 4) {
                // A failed check here leaves just the lambda, so the press below it would not
                // happen.
                QCOMPARE(form->Command1->text(), QStringLiteral("&Stop"));
                QVERIFY(!form->List1->isEnabled());
                QVERIFY(!form->cmdUndo->isEnabled());
                // The click is queued, not made on the spot, so it is delivered when events are
                // next handled and not in the middle of this callback. The button reads Stop now,
                // so the same button that started the run ends it.
                QTimer::singleShot(0, form->Command1, &QPushButton::click);
            }
            press(Change)(d);
        });
    f.run();
    for (int i = 0; i < 10; ++i)
        QCOMPARE(f.content(QStringLiteral("f%1.htm").arg(i)), QByteArray(i < 3 ? "c" : "ab"));
    QCOMPARE(f.label(4), QStringLiteral("# Files scanned: 3"));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 3 replacements have been done!"));
    // The stop request must not outlive the run, or it could reach the next one.
    QVERIFY(!programState().run.stopRun);
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
}

void TestFindReplaceRun::pressDuringRunNeverStartsASecondRun()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ab");
    // Two files are needed: the first shows when the Replace box is read, the second when the Find
    // box is read.
    f.add(QStringLiteral("b.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    Form1 *form = f.form.get();
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog([form](QDialog *d) {
        // Both boxes emptied, then the button pressed: refused, the run goes on, and
        // the Replace box is read after the prompt.
        form->Text2->clear();
        form->Text3->clear();
        QTimer::singleShot(0, form->Command1, &QPushButton::click);
        press(Always)(d);
    });
    // This Ok belongs to the refusal, which comes up while the run is still going on.
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Form3"),
                                          QStringLiteral("No Search and Replace entered!"),
                                          QStringLiteral("Code found and 1 replacements have been done!")}));
    // The hit was found with "ab" but replaced by the emptied box, so the file ends up empty and
    // does not become "c".
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray(""));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("ab")); // the Find box was empty by then
}

void TestFindReplaceRun::exitDuringRunAbandonsIt()
{
    Fixture f;
    for (int i = 0; i < 5; ++i)
        f.add(QStringLiteral("f%1.htm").arg(i), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    Form1 *form = f.form.get();
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog([form](QDialog *d) {
        QTimer::singleShot(0, form->Command2, &QPushButton::click); // Exit, seen at the next pass
        press(Always)(d);
    });
    f.run();
    QVERIFY(f.form->isClosing());
    // No closing message follows an exit, unlike a run ended by Stop.
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Form3")}));
    QCOMPARE(f.content(QStringLiteral("f0.htm")), QByteArray("ab")); // abandoned before its write
    for (int i = 1; i < 5; ++i)
        QCOMPARE(f.content(QStringLiteral("f%1.htm").arg(i)), QByteArray("ab"));
    // Hidden files are listed too, so a temporary file left behind by an abandoned write would
    // make the count 6.
    QDir dir(f.files.path());
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden).size(), 5); // no temporary left
}

void TestFindReplaceRun::exitDuringPromptLeavesTheFileAsItWas()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ab ab");
    f.add(QStringLiteral("b.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("c"));
    Form1 *form = f.form.get();
    QuestionScript s;
    // The first hit is asked about twice, so the third prompt is for the second "ab" of a.htm. The
    // first change is already decided by then, yet a.htm must keep both, since nothing is written
    // before the whole file is done.
    s.answer(Answer::Yes).answerDialog(press(Change)).answerDialog(press(Change))
        .answerDialog([form](QDialog *d) {
            form->exitProgram(); // closes Form3 with everything else
            d->close();
        });
    f.run();
    // The confirmation and three prompts; b.htm is never reached and no closing message comes.
    QCOMPARE(s.askedTexts().size(), 4);
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("ab ab"));
    QCOMPARE(f.content(QStringLiteral("b.htm")), QByteArray("ab"));
}

void TestFindReplaceRun::clearLogfile()
{
    Fixture f;
    TestSupport::writeAll(RunLog::path(), "x");
    QuestionScript s;
    f.form->mnuClearLogf->trigger();
    // The first trigger deletes the file written above, so the second finds none and has to say so
    // instead of reporting success.
    f.form->mnuClearLogf->trigger();
    QCOMPARE(s.askedTexts(), (QStringList{QStringLiteral("Logfile has been deleted!"),
                                          QStringLiteral("Logfile does not exist so can not be deleted!")}));
    QVERIFY(!QFile::exists(RunLog::path()));
}

QTEST_MAIN(TestFindReplaceRun)
#include "tst_findreplacerun.moc"

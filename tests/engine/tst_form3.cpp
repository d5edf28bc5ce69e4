// The confirmation window on its own, and one run answered through the real message
// boxes and the real Form3.
#include "RunFixture.h"

#include "session/ProgramState.h"
#include "engine/Form3.h"

#include <QMessageBox>

using namespace RunTest;

// Most tests here build a Form3 directly and hand it an optional that the test owns. The window
// writes the chosen answer into that variable, so it must be declared before the window and
// outlive it. The last test drives a complete run, where Form3 is opened by the program itself.
class TestForm3 : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after every test function and data row, so no program
    // state carries over between them.
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup() { m_program.reset(); }
    void looksAsDesigned();
    void oneAnswerAtATime();
    void closeBoxKeepsTheHeldAnswer();
    void accessKeys_data();
    void accessKeys();
    void wholeRunThroughTheRealWindows();

private:
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

void TestForm3::looksAsDesigned()
{
    std::optional<HitAnswer> answer;
    // The path contains tags on purpose. As plain text they show as typed; read as rich text, the
    // file name would lose them and turn bold.
    Form3 form(QStringLiteral("/srv/www/<b>index</b>.htm"), answer);
    QCOMPARE(form.windowTitle(), QStringLiteral("Codefinder..."));
    QCOMPARE(form.Label1->text(), QStringLiteral("Found code in: /srv/www/<b>index</b>.htm"));
    QCOMPARE(form.Label1->textFormat(), Qt::PlainText);
    QCOMPARE(form.Label2->text(), QStringLiteral("Select Action."));
    QCOMPARE(form.Command1[0]->text(), QStringLiteral("&Change"));
    QCOMPARE(form.Command1[1]->text(), QStringLiteral("&Skip"));
    QCOMPARE(form.Command1[2]->text(), QStringLiteral("&Always Change"));
    QCOMPARE(form.objectName(), QStringLiteral("Form3"));
    QCOMPARE(form.Label1->objectName(), QStringLiteral("Label1"));
    QCOMPARE(form.Label2->objectName(), QStringLiteral("Label2"));
    for (int index = 0; index < 3; ++index)
        QCOMPARE(form.Command1[index]->objectName(), QStringLiteral("Command1(%1)").arg(index));
    QVERIFY(form.isModal());
    // The picture is taken only when the environment variable names a file. An ordinary run never
    // shows this window.
    if (const QByteArray out = qgetenv("VX_SCREENSHOT_FORM3"); !out.isEmpty()) {
        form.show();
        form.grab().save(QString::fromLocal8Bit(out));
    }
}

void TestForm3::oneAnswerAtATime()
{
    std::optional<HitAnswer> answer;
    Form3 first(QStringLiteral("a"), answer);
    first.Command1[0]->click();
    QCOMPARE(first.result(), int(QDialog::Accepted));
    QCOMPARE(answer, HitAnswer::Change);
    // The variable still holds Change from the first window, so reading Skip afterwards proves
    // that a new answer replaces an old one.
    Form3 second(QStringLiteral("a"), answer);
    second.Command1[1]->click();
    QCOMPARE(answer, HitAnswer::Skip);
    Form3 third(QStringLiteral("a"), answer);
    third.Command1[2]->click();
    QCOMPARE(answer, HitAnswer::AlwaysChange);
    // The answer goes where the opener said, not into the program's record.
    QVERIFY(!programState().run.answerHeld());
}

void TestForm3::closeBoxKeepsTheHeldAnswer()
{
    // Starting from a held Skip shows both kinds of mistake: closing must neither clear the answer
    // nor put another in its place.
    std::optional<HitAnswer> answer = HitAnswer::Skip;
    Form3 form(QStringLiteral("a"), answer);
    form.show();
    form.close();
    QCOMPARE(answer, HitAnswer::Skip);
}

void TestForm3::accessKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<HitAnswer>("answer");
    // The letters come from the ampersands in the captions &Change, &Skip and &Always Change, so a
    // new caption can break a row here.
    QTest::newRow("Alt+C") << int(Qt::Key_C) << HitAnswer::Change;
    QTest::newRow("Alt+S") << int(Qt::Key_S) << HitAnswer::Skip;
    QTest::newRow("Alt+A") << int(Qt::Key_A) << HitAnswer::AlwaysChange;
}

void TestForm3::accessKeys()
{
    QFETCH(int, key);
    QFETCH(HitAnswer, answer);
    std::optional<HitAnswer> held;
    Form3 form(QStringLiteral("a"), held);
    form.show();
    // Access keys work only in the active window, so a key sent too early would be lost.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(!form.isVisible()); // an access key clicks the button after a short flash
    QCOMPARE(held, answer);
}

void TestForm3::wholeRunThroughTheRealWindows()
{
    // The program made by init goes before the Fixture is built, so the two never exist together.
    // cleanup later resets an empty pointer, which does nothing.
    m_program.reset();
    Fixture f;
    f.add(QStringLiteral("a.htm"), "ab-ab\r\n");
    f.boxes(QStringLiteral("ab"), QStringLiteral("xy"));
    QStringList seen;
    Form1 *form = f.form.get();
    // The answerer must exist before the click below, because that call does not return until the
    // run is over, and the windows have to be answered in the meantime.
    TestSupport::ModalAnswerer answerer([&seen, form](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->text();
            // Only the confirmation starts with these words and needs a Yes; other boxes get Ok.
            box->button(box->text().startsWith(QStringLiteral("You are about")) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        } else if (auto *confirm = qobject_cast<Form3 *>(modal)) {
            if (const QByteArray out = qgetenv("VX_SCREENSHOT_RUN"); !out.isEmpty())
                form->grab().save(QString::fromLocal8Bit(out));
            // Label and selection are noted before the key is sent, as the key closes the prompt
            // and lets the run go on.
            seen << confirm->Label1->text() + QStringLiteral(" | ") + form->Text1->textCursor().selectedText();
            QTest::keyClick(confirm, Qt::Key_A, Qt::AltModifier);
        }
    });
    form->Command1->click(); // returns when the run and its last message are over
    // Checked first, so that trouble in answering is reported as such and not as a puzzling
    // difference in the list below.
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
    QVERIFY(!QApplication::activeModalWidget());
    // Two hits but one prompt: Alt+A holds the answer for the second.
    QCOMPARE(seen, (QStringList{kConfirmRun,
                                QStringLiteral("Found code in: ") + f.path(QStringLiteral("a.htm")) + QStringLiteral(" | ab"),
                                QStringLiteral("Code found and 2 replacements have been done!")}));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("xy-xy\r\n"));
}

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"

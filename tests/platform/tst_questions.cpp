#include "platform/Questions.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real message boxes, answered the way a person would.
class TestQuestions : public QObject
{
    Q_OBJECT
private slots:
    void yesNoNeedsAnAnswer();
    void escapeCancelsWhereThereIsACancel_data();
    void escapeCancelsWhereThereIsACancel();
};

namespace {
// Runs `act` on the message box once it is shown.
void whenShown(const std::function<void(QMessageBox *)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
}
} // namespace

void TestQuestions::yesNoNeedsAnAnswer()
{
    bool stillShown = false;
    Qt::WindowFlags flags;
    whenShown([&](QMessageBox *box) {
        flags = box->windowFlags();
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        QCoreApplication::processEvents();
        stillShown = box->isVisible();
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Yes)->click();
    });
    const auto answer = Questions::ask(nullptr, QStringLiteral("Would you like to Add to your current list?"),
                                       Questions::Buttons::YesNo);
    QVERIFY2(stillShown, "Escape or the close control dismissed a Yes/No question");
    // Its frame offers no close control, only its title.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(answer, Questions::Answer::Yes);
}

void TestQuestions::escapeCancelsWhereThereIsACancel_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes/no/cancel") << int(Questions::Buttons::YesNoCancel) << int(Questions::Answer::Cancel);
    QTest::newRow("ok") << int(Questions::Buttons::Ok) << int(Questions::Answer::Ok);
}

void TestQuestions::escapeCancelsWhereThereIsACancel()
{
    QFETCH(int, buttons);
    QFETCH(int, expected);
    bool closeControl = false;
    whenShown([&](QMessageBox *box) {
        closeControl = !box->windowFlags().testFlag(Qt::CustomizeWindowHint)
            || box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const auto answer = Questions::ask(nullptr, QStringLiteral("<b>x</b>"), Questions::Buttons(buttons));
    QCOMPARE(int(answer), expected);
    QVERIFY(closeControl); // the close control means what Escape means
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"

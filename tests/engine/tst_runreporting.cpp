// What a run tells about files it could not write: the count, the status field and the
// log leave their replacements out, and the failure is shown beside the file it is about.
#include "RunFixture.h"

#include <QGroupBox>

using namespace RunTest;
using Questions::Answer;

namespace {
QString caption(const QString &path)
{
    return QStringLiteral("Document text: (") + path + QLatin1Char(')');
}

// Presses a button of Form3 after another program has saved the file meanwhile: the
// run's write-back of it then fails.
Questions::DialogAction pressAfterSaving(Button button, const QString &file)
{
    return [button, file](QDialog *dialog) {
        if (!TestSupport::writeAll(file, "saved elsewhere"))
            qFatal("cannot write %s", qPrintable(file));
        press(button)(dialog);
    };
}
} // namespace

class TestRunReporting : public QObject
{
    Q_OBJECT
private slots:
    void unwrittenReplacementsAreNotClaimed_data();
    void unwrittenReplacementsAreNotClaimed();
    void failedWriteIsShownBesideItsFile();
    void failedPageIsCopiedAsRead();
};

void TestRunReporting::unwrittenReplacementsAreNotClaimed_data()
{
    QTest::addColumn<bool>("codecFault");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("hits"); // the failing file's hit records
    QTest::newRow("changed meanwhile") << false
                                       << QStringLiteral(
                                              "Error #: 75 has occured\r\na.htm was changed by another program since "
                                              "it was read; it is left as that program saved it.")
                                       << LogRecords::unanswered(1) + LogRecords::skipped(3)
                                              + LogRecords::unanswered(6);
    QTest::newRow("codec cannot hold it")
        << true << QStringLiteral("Error #: 5 has occured") << LogRecords::unanswered(1);
}

// The failing file's hits came first and were counted as they were decided; once its
// write is known to have failed they leave the count, and its records in the log keep
// their positions but claim no replacement (a skipped hit stays skipped).
void TestRunReporting::unwrittenReplacementsAreNotClaimed()
{
    QFETCH(bool, codecFault);
    QFETCH(QString, error);
    QFETCH(QByteArray, hits);
    Fixture f;
    const QString failing = f.add(QStringLiteral("a.htm"), codecFault ? "ab caf\xE9" : "ab ab ab");
    const QString good = f.add(QStringLiteral("b.htm"), "ab");
    const QString replacement = codecFault ? QString::fromUtf8("\u20AC") : QStringLiteral("c");
    f.boxes(QStringLiteral("ab"), replacement);
    QuestionScript s;
    s.answer(Answer::Yes);
    if (codecFault) {
        s.answerDialog(press(Always)).answer(Answer::Ok);
    } else {
        // Change, Skip (asked twice), then Always: two hits replaced, one skipped.
        s.answerDialog(press(Change)).answerDialog(pressAfterSaving(Change, failing))
            .answerDialog(press(Skip)).answerDialog(press(Skip)).answerDialog(press(Always)).answer(Answer::Ok);
    }
    f.run();
    QVERIFY(s.askedTexts().contains(error));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 1 replacements have been done!"));
    QCOMPARE(f.label(2), QStringLiteral("# Replacements made: 1"));
    QCOMPARE(f.log(), fileRecord(failing, "ab", replacement.toUtf8()) + hits
                          + fileRecord(good, "ab", replacement.toUtf8()) + LogRecords::replaced(1));
    QCOMPARE(f.content(QStringLiteral("b.htm")), replacement.toUtf8());
}

// The write-back runs behind the run, so its failure is found while the run is on a
// later file: while the box shows, the list and the frame name the failed file; then
// the run goes on at its own file.
void TestRunReporting::failedWriteIsShownBesideItsFile()
{
    Fixture f;
    const QString failing = f.add(QStringLiteral("a.htm"), "ab");
    f.add(QStringLiteral("b.htm"), "none here");
    const QString current = f.add(QStringLiteral("c.htm"), "ab");
    f.boxes(QStringLiteral("ab"), QStringLiteral("x"));
    Form1 *form = f.form.get();
    QStringList seen;
    QuestionScript s;
    s.watch([&](const Questions::Asked &asked) {
        const QListWidgetItem *item = form->List1->currentItem();
        seen << asked.text + " | " + (item ? item->text() : QString()) + " | " + TestSupport::titleInFull(form->Frame3);
    });
    QString namedByForm3;
    s.answer(Answer::Yes).answerDialog(pressAfterSaving(Change, failing)).answerDialog(press(Change))
        .answer(Answer::Ok).answerDialog([&](QDialog *d) {
            namedByForm3 = d->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            press(Change)(d);
        });
    f.run();
    const QString error = QStringLiteral("Error #: 75 has occured\r\na.htm was changed by another program since it was read; it is left as that program saved it.");
    QCOMPARE(seen.size(), 6);
    QCOMPARE(seen.at(3), error + " | " + failing + " | " + caption(failing));
    QCOMPARE(seen.at(4), QStringLiteral("Form3 | ") + current + " | " + caption(current));
    QCOMPARE(s.askedTexts(), (QStringList{kConfirmRun, QStringLiteral("Form3"), QStringLiteral("Form3"), error,
                                          QStringLiteral("Form3"),
                                          QStringLiteral("Code found and 1 replacements have been done!")}));
    QCOMPARE(namedByForm3, QStringLiteral("Found code in: ") + current);
    QCOMPARE(f.form->List1->currentRow(), 2);
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("saved elsewhere"));
    QCOMPARE(f.content(QStringLiteral("c.htm")), QByteArray("x"));
}

// While the box tells a failed write-back, the copy webpg.html holds the page as the
// run read it, not what the disk holds by then.
void TestRunReporting::failedPageIsCopiedAsRead()
{
    Fixture f;
    const QString failing = f.add(QStringLiteral("a.htm"), "ab one");
    f.add(QStringLiteral("b.htm"), "ab two");
    f.boxes(QStringLiteral("ab"), QStringLiteral("xy"));
    const QString copy = AppFolder::scratchFile(QStringLiteral("webpg.html"));
    QByteArray copiedAtTheBox;
    QuestionScript s;
    s.watch([&](const Questions::Asked &asked) {
        if (asked.text.startsWith(QStringLiteral("Error #")))
            copiedAtTheBox = TestSupport::readAll(copy);
    });
    s.answer(Answer::Yes).answerDialog(press(Change)).answerDialog(pressAfterSaving(Change, failing))
        .answer(Answer::Ok).answerDialog(press(Always));
    f.run();
    QCOMPARE(s.askedTexts().at(3), QStringLiteral("Error #: 75 has occured\r\na.htm was changed by another program since "
                                                  "it was read; it is left as that program saved it."));
    QCOMPARE(copiedAtTheBox, QByteArray("ab one\r\n"));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("saved elsewhere"));
}

QTEST_MAIN(TestRunReporting)
#include "tst_runreporting.moc"

// What a question on the terminal shows of a hit, and the answers it takes. Without
// windows: only the libraries the command line links.
#include "cli/HitQuestion.h"
#include "document/RunDocument.h"

#include <QTest>

// Runs two functions of the terminal question over tables of cases: one turns a hit in a loaded
// document into marked text and a line number, the other turns typed words into an answer or none.
// Qt Test calls each _data slot first and then the slot of the same name once for each row. Rows
// share no state, because the hit test loads a new document every time.
class TestHitQuestion : public QObject
{
    Q_OBJECT
private slots:
    void hitLines_data();
    void hitLines();
    void answers_data();
    void answers();
};

void TestHitQuestion::hitLines_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("pattern"); // its first occurrence is the hit
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineNumber");
    const QByteArray a(200, 'a');
    const QByteArray b(200, 'b');
    QTest::newRow("the hit's line alone") << QByteArray("one\r\ntwo X two\r\nthree") << "X"
                                          << "two [X] two" << 2;
    // The document has 201 characters before the end of the hit and 200 after it. 80 are kept on
    // either side, and three dots stand for each part cut off.
    QTest::newRow("a long line is cut around the hit")
        << a + "X" + b << "X"
        << "..." + QString(80, 'a') + "[X]" + QString(80, 'b') + "..." << 1;
    QTest::newRow("lone CR and LF end lines too") << QByteArray("a\rb\nc X") << "X"
                                                  << "c [X]" << 3;
    QTest::newRow("a hit over two lines keeps its break") << QByteArray("one\r\ntwo") << "e\r\nt"
                                                          << "on[e\nt]wo" << 1;
    QTest::newRow("at the very end") << QByteArray("end X") << "X"
                                     << "end [X]" << 1;
    // The length 4 must be given: taken from the pointer alone, the array would end at the NUL in
    // front and the row would hold an empty document.
    QTest::newRow("a NUL and an escape are shown") << QByteArray("\0\x1b X", 4) << "X"
                                                   << "^@^[ [X]" << 1;
    QTest::newRow("a tab stays, a DEL is shown") << QByteArray("a\tb\x7f X") << "X"
                                                 << "a\tb^? [X]" << 1;
}

void TestHitQuestion::hitLines()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(int, lineNumber);
    RunDocument run;
    run.load(document);
    // The search counts positions from 1 and hitLines takes an offset from 0, hence hit - 1 below.
    // The check between them keeps a row without its pattern from passing on a negative offset.
    const qsizetype hit = run.find(1, pattern, false);
    QVERIFY(hit > 0);
    const HitQuestion::HitLines lines =
        HitQuestion::hitLines(run, hit - 1, pattern.size(), QStringLiteral("["), QStringLiteral("]"));
    QCOMPARE(lines.text, text);
    QCOMPARE(lines.lineNumber, qsizetype(lineNumber));
}

void TestHitQuestion::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: not an answer
    QTest::newRow("c") << "c" << int(HitAnswer::Change);
    QTest::newRow("Change, blanks around") << "  Change " << int(HitAnswer::Change);
    QTest::newRow("s") << "S" << int(HitAnswer::Skip);
    QTest::newRow("always change") << "always   change" << int(HitAnswer::AlwaysChange);
    QTest::newRow("a") << "a" << int(HitAnswer::AlwaysChange);
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("two answers") << "c s" << -1;
}

void TestHitQuestion::answers()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    const std::optional<HitAnswer> parsed = HitQuestion::parseAnswer(typed);
    // No answer becomes -1, so that refusals and answers share one int column.
    QCOMPARE(parsed ? int(*parsed) : -1, answer);
}

QTEST_GUILESS_MAIN(TestHitQuestion)
#include "tst_hitquestion.moc"

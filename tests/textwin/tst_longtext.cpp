// A long text goes into a plain-text box in parts: all of it arrives, in order, with
// no line or character cut in two, while the box stays usable and readable whole.
#include "platform/EditBoxText.h"
#include "platform/LongText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

// The parts arrive from the event loop, so the tests look at the box right after show() and, where
// a filling matters, again once isFilling() turns false or a short wait has passed.
class TestLongText : public QObject
{
    Q_OBJECT
private slots:
    void allArrivesInOrder_data();
    void allArrivesInOrder();
    void editsWhileFillingStay();
    void anotherTextStopsTheParts();
    void shortTextKeepsTheUndo();
};

namespace {
// Taken from the code under test, so the rows below stay exactly on the boundary when the part
// size changes.
const qsizetype kPart = LongText::kPartChars;

// Adds whole numbered lines until there are at least `chars` UTF-16 units, so the result may
// overshoot by less than a line. The numbers make each line different: a lost, repeated or swapped
// part shows up in the comparison.
QString lines(qsizetype chars)
{
    QString text;
    for (int i = 0; text.size() < chars; ++i)
        text += QStringLiteral("File:\t\t/w/page%1.htm\n").arg(i);
    return text;
}
} // namespace

void TestLongText::allArrivesInOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one part") << QString(kPart, QLatin1Char('a'));
    QTest::newRow("one part and a character") << QString(kPart + 1, QLatin1Char('a'));
    QTest::newRow("many lines") << lines(5 * kPart);
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    // The pair's first half is the last unit of a part of exactly kPart units and its second half
    // would open the next, so a cut by count alone would split the character.
    QTest::newRow("no line break, a pair across the part's end")
        << QString(kPart - 1, QLatin1Char('b')) + pair + QString(kPart, QLatin1Char('c'));
    QTest::newRow("a line break at the part's end")
        << QString(kPart - 1, QLatin1Char('d')) + QLatin1Char('\n') + QString(kPart, QLatin1Char('e'));
    QTest::newRow("empty lines") << QString(3 * kPart, QLatin1Char('\n'));
}

void TestLongText::allArrivesInOrder()
{
    QFETCH(QString, text);
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("before"));
    LongText::show(&box, text);
    QVERIFY(!box.document()->isEmpty() || text.isEmpty());
    QCOMPARE(box.textCursor().position(), 0);
    QCOMPARE(boxPlainText(&box), text); // whole at once, for a command that needs it
    // Runs the event loop until the last part is in; from then on the box's own toPlainText() must
    // be complete too.
    QTRY_VERIFY_WITH_TIMEOUT(!LongText::isFilling(&box), 30000);
    QCOMPARE(box.toPlainText(), text);
    QCOMPARE(boxPlainText(&box), text);
    QCOMPARE(box.textCursor().position(), 0);
    QVERIFY(box.document()->isUndoRedoEnabled());
}

void TestLongText::editsWhileFillingStay()
{
    const QString text = lines(4 * kPart);
    QPlainTextEdit box;
    LongText::show(&box, text);
    QVERIFY(LongText::isFilling(&box));
    // The cursor stands at 0 after show(), so the typed text lands before the first part, and
    // later parts must still be added behind everything.
    box.insertPlainText(QStringLiteral("typed "));
    QTRY_VERIFY_WITH_TIMEOUT(!LongText::isFilling(&box), 30000);
    QCOMPARE(box.toPlainText(), QStringLiteral("typed ") + text);
}

void TestLongText::anotherTextStopsTheParts()
{
    QPlainTextEdit box;
    LongText::show(&box, lines(4 * kPart));
    QVERIFY(LongText::isFilling(&box));
    LongText::show(&box, QStringLiteral("new"));
    QVERIFY(!LongText::isFilling(&box));
    QTest::qWait(50); // a part that were still due would arrive now
    QCOMPARE(box.toPlainText(), QStringLiteral("new"));
    QCOMPARE(boxPlainText(&box), QStringLiteral("new"));

    LongText::show(&box, lines(4 * kPart));
    setBoxPlainText(&box, QString()); // any other setter stops them too
    QTest::qWait(50);
    QVERIFY(box.document()->isEmpty());
    // Undo must be on again even when a filling was broken off before its end.
    QVERIFY(box.document()->isUndoRedoEnabled());
}

void TestLongText::shortTextKeepsTheUndo()
{
    QPlainTextEdit box;
    LongText::show(&box, QStringLiteral("first"));
    LongText::show(&box, QStringLiteral("second"));
    // One undo must bring back the whole first text. QPlainTextEdit::setPlainText() clears the
    // undo history, so a short text set that way would fail here.
    box.undo();
    QCOMPARE(box.toPlainText(), QStringLiteral("first"));
}

QTEST_MAIN(TestLongText)
#include "tst_longtext.moc"

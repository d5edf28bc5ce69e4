// What the history window shows of a file's changes: the rows, their line numbers, the
// folds of unchanged lines, and the marked parts of a changed line.
#include "history/DiffRows.h"

#include <QTest>

using DiffRows::Row;

namespace {
// One row a line: "=3,3 text", "-2 text", "+2 text", "~5" (a fold of 5); marks in [].
QStringList describe(const std::vector<Row> &rows)
{
    QStringList lines;
    for (const Row &r : rows) {
        // Folds are finished here because they carry a count instead of a text. The Fold case in
        // the switch below is therefore not reached; it only completes the list of kinds.
        if (r.kind == Row::Kind::Fold) {
            lines << QStringLiteral("~%1").arg(r.folded);
            continue;
        }
        QString text;
        int at = 0;
        // Copies the text between marks and brackets each mark, with at holding the end of the
        // last one. Marks must be in rising order and must not overlap. For "x Old y Old z" they
        // start at 2 and 8, which gives "x [Old] y [Old] z".
        for (const DiffRows::Mark &m : r.marks) {
            text += r.text.mid(at, m.start - at) + QLatin1Char('[') + r.text.mid(m.start, m.length) + QLatin1Char(']');
            at = m.start + m.length;
        }
        text += r.text.mid(at);
        switch (r.kind) {
        case Row::Kind::Same: lines << QStringLiteral("=%1,%2 %3").arg(r.oldNumber).arg(r.newNumber).arg(text); break;
        case Row::Kind::Old: lines << QStringLiteral("-%1 %2").arg(r.oldNumber).arg(text); break;
        case Row::Kind::New: lines << QStringLiteral("+%1 %2").arg(r.newNumber).arg(text); break;
        case Row::Kind::Fold: break;
        }
    }
    return lines;
}

// Both ends are included: numbered(1, 20) gives 20 lines, each with its break, the last one too.
QByteArray numbered(int from, int to, const char *lineBreak = "\n")
{
    QByteArray text;
    for (int i = from; i <= to; ++i)
        text += "line " + QByteArray::number(i) + lineBreak;
    return text;
}
} // namespace

class TestDiffRows : public QObject
{
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<QByteArray>("oldText");
        QTest::addColumn<QByteArray>("newText");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("same texts: nothing") << QByteArray("a\nb\n") << QByteArray("a\nb\n") << QStringList();
        // Marks cover whole words: Ltd. is marked with its full stop, while the tags and the word
        // Company, equal on both sides, stay bare.
        QTest::newRow("a replaced word is marked, the markup is not")
            << QByteArray("<p>Old Company Ltd.</p>\r\n") << QByteArray("<p>New Company GmbH</p>\r\n")
            << QStringList{"-1 <p>[Old] Company [Ltd.]</p>", "+1 <p>[New] Company [GmbH]</p>"};
        QTest::newRow("two hits on a line: two marks")
            << QByteArray("x Old y Old z\n") << QByteArray("x New y New z\n")
            << QStringList{"-1 x [Old] y [Old] z", "+1 x [New] y [New] z"};
        QTest::newRow("far changes: context and folds")
            << numbered(1, 20) << numbered(1, 20).replace("line 2\n", "line two\n").replace("line 18\n", "line 18!\n")
            << QStringList{"=1,1 line 1", "-2 line [2]", "+2 line [two]", "=3,3 line 3", "=4,4 line 4",
                           "=5,5 line 5", "~9", "=15,15 line 15", "=16,16 line 16", "=17,17 line 17",
                           "-18 line 18", "+18 line 18[!]", "=19,19 line 19", "=20,20 line 20"};
        QTest::newRow("near changes: one stretch, no fold between")
            << numbered(1, 9) << numbered(1, 9).replace("line 2\n", "line II\n").replace("line 8\n", "line VIII\n")
            << QStringList{"=1,1 line 1", "-2 line [2]", "+2 line [II]", "=3,3 line 3", "=4,4 line 4",
                           "=5,5 line 5", "=6,6 line 6", "=7,7 line 7", "-8 line [8]", "+8 line [VIII]",
                           "=9,9 line 9"};
        QTest::newRow("only the line break changed: both breaks shown")
            << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\r\n")
            << QStringList{"-1 a[\u240D\u240A]", "+1 a[\u240A]", "=2,2 b"};
        QTest::newRow("lone CR breaks are lines")
            << QByteArray("a\rOld\rc\r") << QByteArray("a\rNew\rc\r")
            << QStringList{"=1,1 a", "-2 [Old]", "+2 [New]", "=3,3 c"};
        QTest::newRow("a line added and the last one without a break")
            << QByteArray("a\nb") << QByteArray("a\nnew\nb")
            << QStringList{"=1,1 a", "+2 new", "=2,3 b"};
        // The bytes FC DF are not valid UTF-8, so a decoder that insisted on it would lose both
        // letters.
        QTest::newRow("Latin-1 page decoded as Latin-1")
            << QByteArray("Gr\xfc\xdf Old\n") << QByteArray("Gr\xfc\xdf New\n")
            << QStringList{"-1 Gr\u00fc\u00df [Old]", "+1 Gr\u00fc\u00df [New]"};
    }
    void rows()
    {
        QFETCH(QByteArray, oldText);
        QFETCH(QByteArray, newText);
        QFETCH(QStringList, rows);
        QCOMPARE(describe(DiffRows::build(oldText, newText)), rows);
    }

    void lineBreaks_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("breaks");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "CR LF";
        QTest::newRow("LF") << QByteArray("a\nb") << "LF";
        QTest::newRow("CR") << QByteArray("a\rb\r") << "CR";
        // A single break of another kind is enough for this answer.
        QTest::newRow("mixed") << QByteArray("a\r\nb\n") << "mixed";
        // Without any break there is no kind to name, and the answer is an empty string.
        QTest::newRow("one line") << QByteArray("a") << "";
    }
    void lineBreaks()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, breaks);
        QCOMPARE(DiffRows::lineBreaks(text), breaks);
    }
};

QTEST_GUILESS_MAIN(TestDiffRows)
#include "tst_diffrows.moc"

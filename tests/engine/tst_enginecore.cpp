// The run's plain search, its byte-exact document buffer, what the document box is
// given of it, and the log records, without any window.
#include "LogRecords.h"
#include "document/FindText.h"
#include "document/RunDocument.h"
#include "document/ShownText.h"

#include <QTest>

// Checks the document buffer, the excerpt built from it and the log format by exact values, each
// test loading its own RunDocument from raw bytes. The usual path is load, find, replace at the
// hit found, then finish, which hands back the bytes and whether they changed. Positions passed to
// find and replace count characters from 1, with 0 meaning no hit, while currentText and shownText
// take offsets from 0. Qt Test runs each slot ending in _data first and then calls its partner
// once per row, so column names and types must agree between the two.
class TestEngineCore : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void foldingKeepsPositions();
    void replacementsKeepUntouchedBytes_data();
    void replacementsKeepUntouchedBytes();
    void positionsFollowEarlierReplacements();
    void latin1DocumentRefusesWiderReplacement();
    void searchSwitchesCaseModeMidDocument();
    void lfOnlyRule_data();
    void lfOnlyRule();
    void shownTextMapsSelection();
    void shownTextOfHugeDocumentIsTheHitsSurroundings();
    void logRecordsAreByteExact_data();
    void logRecordsAreByteExact();
};

void TestEngineCore::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << "abab" << "ab" << 1 << false << 1;
    QTest::newRow("from start") << "abab" << "ab" << 2 << false << 3;
    QTest::newRow("start at hit") << "abab" << "ab" << 3 << false << 3;
    // A start past the end is an ordinary miss and gives 0, while a start of 0 in the row below is
    // taken as 1.
    QTest::newRow("past end") << "abab" << "ab" << 9 << false << 0;
    QTest::newRow("start below one") << "abab" << "ab" << 0 << false << 1;
    QTest::newRow("exact misses case") << "ABC" << "abc" << 1 << false << 0;
    QTest::newRow("folded ascii") << "xABC" << "abc" << 1 << true << 2;
    // The hit is at 4 because c, a and f come first. Both accented letters differ in case from the
    // pattern, so folding limited to ASCII would miss it.
    QTest::newRow("folded latin-1") << QString::fromUtf8("caf\u00C9 \u00C0") << QString::fromUtf8("\u00E9 \u00E0") << 1 << true << 4;
    QTest::newRow("folded latin-1 exact") << QString::fromUtf8("caf\u00C9") << QString::fromUtf8("\u00E9") << 1 << false << 0;
    // An empty pattern has to miss: a hit of no length at position 1 would otherwise turn up in
    // any text.
    QTest::newRow("empty pattern") << "abc" << "" << 1 << false << 0;
    QTest::newRow("empty pattern folded") << "abc" << "" << 1 << true << 0;
    QTest::newRow("empty text") << "" << "a" << 1 << false << 0;
}

void TestEngineCore::find()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, start);
    QFETCH(bool, fold);
    QFETCH(int, expected);
    // The same hits on a UTF-8 page and on a Latin-1 one.
    for (const QByteArray &page : {text.toUtf8(), text.toLatin1()}) {
        RunDocument doc;
        // For rows with accented letters the two pages hold different bytes: a lone 0xC9 is not
        // valid UTF-8, so the second page is only found right if it is read as Latin-1. For plain
        // ASCII rows both pages are identical.
        doc.load(page);
        QCOMPARE(doc.find(start, pattern, fold), qsizetype(expected));
    }
}

void TestEngineCore::foldingKeepsPositions()
{
    // Letters whose folding changes their UTF-8 length must not move later positions.
    const QString text = QString::fromUtf8("\u212A \u017F \u00DF \u00C5 end");
    const QString folded = foldedCase(text);
    // Folding must be one character to one character. The sharp s would become two letters under
    // full case folding, and every later position would be off by one.
    QCOMPARE(folded.size(), text.size());
    // The text has 11 characters and "end" starts at offset 8, so both sides are 9.
    QCOMPARE(folded.indexOf(QStringLiteral("end")) + 1, qsizetype(text.size() - 2));

    RunDocument doc;
    doc.load(text.toUtf8());
    const qsizetype hit = doc.find(1, QStringLiteral("END"), true);
    QCOMPARE(hit, qsizetype(text.size() - 2));
    QVERIFY(doc.replace(hit, 3, QStringLiteral("fin")));
    // The letters before the hit come back in their original form: folding serves the comparison
    // and must not leak into the output.
    QCOMPARE(doc.finish().bytes, QString::fromUtf8("\u212A \u017F \u00DF \u00C5 fin").toUtf8());
}

void TestEngineCore::replacementsKeepUntouchedBytes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("crlf") << QByteArray("a\r\nneedle\r\nb\r\n") << QByteArray("a\r\npin\r\nb\r\n");
    QTest::newRow("lone cr") << QByteArray("a\rneedle\rb") << QByteArray("a\rpin\rb");
    // The explicit lengths are needed because a QByteArray built from a bare literal stops at its
    // first NUL. Here 10 bytes go in and 7 come out, as "pin" is three shorter than "needle".
    QTest::newRow("nul") << QByteArray("a\0needle\0b", 10) << QByteArray("a\0pin\0b", 7);
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBFneedle x") << QByteArray("\xEF\xBB\xBFpin x");
    QTest::newRow("invalid utf-8") << QByteArray("\xC3( needle \xFF") << QByteArray("\xC3( pin \xFF");
    QTest::newRow("latin-1") << QByteArray("caf\xE9 needle cr\xE8me") << QByteArray("caf\xE9 pin cr\xE8me");
    // Characters of three and four bytes stand before the hits, so a character position used as a
    // byte offset would cut in the wrong place.
    QTest::newRow("utf-8 around") << QByteArray("\xE2\x82\xAC needle \xF0\x9F\x98\x80 needle")
                                  << QByteArray("\xE2\x82\xAC pin \xF0\x9F\x98\x80 pin");
    QTest::newRow("no final newline") << QByteArray("x\nneedle") << QByteArray("x\npin");
    QTest::newRow("no hit") << QByteArray("a\r\n\0\xFF", 5) << QByteArray("a\r\n\0\xFF", 5);
}

void TestEngineCore::replacementsKeepUntouchedBytes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    RunDocument doc;
    doc.load(input);
    qsizetype start = 1;
    // The loop ends when find returns 0, which no real hit can be, since positions start at 1.
    while (const qsizetype hit = doc.find(start, QStringLiteral("needle"), false)) {
        QVERIFY(doc.replace(hit, 6, QStringLiteral("pin")));
        // Goes on one character past the three letters of "pin". In the "crlf" row the hit is at
        // 4, so the next search starts at 8.
        start = hit + 3 + 1;
    }
    const RunDocument::Outcome outcome = doc.finish();
    QCOMPARE(outcome.bytes, expected);
    // The changed flag must be false for the "no hit" row, where the bytes come back equal.
    QCOMPARE(outcome.changed, input != expected);
}

void TestEngineCore::positionsFollowEarlierReplacements()
{
    RunDocument doc;
    doc.load("ab-ab-ab");
    QCOMPARE(doc.find(1, QStringLiteral("ab"), false), qsizetype(1));
    QVERIFY(doc.replace(1, 2, QStringLiteral("xyz")));
    // Eight characters, less the two of "ab", plus the three of "xyz", make 9.
    QCOMPARE(doc.length(), qsizetype(9));
    // The second hit is counted in the changed text.
    QCOMPARE(doc.find(5, QStringLiteral("ab"), false), qsizetype(5));
    QCOMPARE(doc.currentText(0, doc.length()), QStringLiteral("xyz-ab-ab"));
    QVERIFY(doc.replace(5, 2, QString()));
    // The second argument is an end offset, not a length: in "xyz--ab", offsets 2 up to but not
    // including 6 give the four characters "z--a".
    QCOMPARE(doc.currentText(2, 6), QStringLiteral("z--a"));
    QCOMPARE(doc.find(6, QStringLiteral("ab"), false), qsizetype(6));
    QCOMPARE(doc.finish().bytes, QByteArray("xyz--ab"));
}

void TestEngineCore::latin1DocumentRefusesWiderReplacement()
{
    RunDocument doc;
    doc.load("caf\xE9 needle");
    const qsizetype hit = doc.find(1, QStringLiteral("needle"), false);
    QCOMPARE(hit, qsizetype(6));
    // The euro sign has no Latin-1 byte, so replace returns false. It must leave the document as
    // it was, because the next line replaces the same hit at the same position.
    QVERIFY(!doc.replace(hit, 6, QString::fromUtf8("\u20AC")));
    QVERIFY(doc.replace(hit, 6, QString::fromUtf8("\u00E9")));
    QCOMPARE(doc.finish().bytes, QByteArray("caf\xE9 \xE9"));
}

void TestEngineCore::searchSwitchesCaseModeMidDocument()
{
    RunDocument doc;
    doc.load("Needle needle NEEDLE");
    // The exact search passes over "Needle" at 1 and finds the lower-case word at 8.
    QCOMPARE(doc.find(1, QStringLiteral("needle"), false), qsizetype(8));
    QVERIFY(doc.replace(8, 6, QStringLiteral("pin")));
    // Once "pin" has shortened the text by three, "NEEDLE" has moved from 15 to 12. The switch to
    // folding must apply to the changed text, not to a folded copy of the old one.
    QCOMPARE(doc.find(12, QStringLiteral("needle"), true), qsizetype(12));
    QVERIFY(doc.replace(12, 6, QStringLiteral("pin")));
    // The start of 16 is the last hit 12, plus 3, plus 1. It lies beyond the 14 characters left,
    // so the result is 0.
    QCOMPARE(doc.find(1 + 15, QStringLiteral("needle"), false), qsizetype(0));
    QCOMPARE(doc.finish().bytes, QByteArray("Needle pin pin"));
}

void TestEngineCore::lfOnlyRule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lfOnly");
    QTest::newRow("lf") << QByteArray("a\nb\n") << true;
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << false;
    // A single CR LF is enough to make the answer false, and so is having no line break at all, as
    // in the row below.
    QTest::newRow("mixed") << QByteArray("a\nb\r\n") << false;
    QTest::newRow("one line") << QByteArray("ab") << false;
}

void TestEngineCore::lfOnlyRule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lfOnly);
    RunDocument doc;
    doc.load(bytes);
    QCOMPARE(doc.lfOnly(), lfOnly);
}

void TestEngineCore::shownTextMapsSelection()
{
    RunDocument doc;
    doc.load(QByteArray("a\r\nb\0\r\nneedle\r\n", 15));
    const qsizetype hit = doc.find(1, QStringLiteral("needle"), false);
    QCOMPARE(hit, qsizetype(8));
    // shownText takes an offset from 0, hence the hit less one; 6 is the hit's length and 1000 the
    // limit on characters shown.
    const ShownText shown = shownText(doc, hit - 1, 6, 1000);
    // Each CR LF is shown as one LF and the NUL as the visible symbol U+2400. Two CRs vanish
    // before the hit, so the selection must start at 5 although the document offset is 7.
    QCOMPARE(shown.text, QString::fromUtf8("a\nb\u2400\nneedle\n"));
    QCOMPARE(shown.text.mid(shown.selectionStart, shown.selectionLength), QStringLiteral("needle"));

    // Behind a replacement the rest of the document begins with a U+FEFF, which stays.
    RunDocument changed;
    // The literal is split because the hex escape would otherwise take the following "a" and "b"
    // as further digits.
    changed.load("ab\xEF\xBB\xBF" "ab");
    QVERIFY(changed.replace(changed.find(1, QStringLiteral("ab"), false), 2, QStringLiteral("x")));
    const qsizetype next = changed.find(2, QStringLiteral("ab"), false);
    // The hit is at 3 because "x" and the U+FEFF each count as one character; were the latter
    // dropped as a byte order mark, it would be 2.
    QCOMPARE(next, qsizetype(3));
    const ShownText again = shownText(changed, next - 1, 2, 1000);
    QCOMPARE(again.text, QString::fromUtf8("x\uFEFFab"));
    QCOMPARE(again.text.mid(again.selectionStart, again.selectionLength), QStringLiteral("ab"));
}

void TestEngineCore::shownTextOfHugeDocumentIsTheHitsSurroundings()
{
    QByteArray bytes(100000, 'x');
    // Six bytes replace six, so the size stays 100000 and the hit is at 70001.
    bytes.replace(70000, 6, "needle");
    RunDocument doc;
    doc.load(bytes);
    const qsizetype hit = doc.find(1, QStringLiteral("needle"), false);
    const ShownText shown = shownText(doc, hit - 1, 6, 1000);
    QCOMPARE(shown.text.size(), qsizetype(1000));
    // The selection counts from the start of the excerpt, not of the document; an offset near
    // 70000 would select nothing in 1000 characters.
    QCOMPARE(shown.text.mid(shown.selectionStart, shown.selectionLength), QStringLiteral("needle"));
}

// Each row: what the run logs, and the bytes that stand for it in the log. The bytes
// are spelled out here so that logs written before still read as they did.
void TestEngineCore::logRecordsAreByteExact_data()
{
    using namespace LogRecords;
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QByteArray>("stored");
    // Each file entry brings this header with it, so rows made only of hits or texts expect none.
    const QByteArray header("*************************** Valdrix Logfile Begins **************************\r\n");
    QTest::newRow("file, a Find of two lines, an empty Replace")
        << QList{fileEntry(QStringLiteral("/w/a b.htm")), textsEntry(QStringLiteral("x\r\ny"), QString())}
        << header + "File:\t\t/w/a b.htm\r\nFind:\t\tx\r\ny\r\nReplace:\t\t\r\n";
    QTest::newRow("replaced") << QList{hitEntry(12, HitAction::Replaced)}
                              << QByteArray("Position:\t12\r\nAction:\t\tReplaced\r\n");
    QTest::newRow("skipped") << QList{hitEntry(3, HitAction::Skipped)}
                             << QByteArray("Position:\t3\r\nAction:\t\tSkipped\r\n");
    QTest::newRow("no answer") << QList{hitEntry(7, HitAction::None)} << QByteArray("Position:\t7\r\n");
    QTest::newRow("a template's replacement")
        << QList{hitEntry(4, HitAction::Replaced, QStringLiteral("href=\"one.html\"")),
                 hitEntry(29, HitAction::Skipped)}
        << QByteArray("Position:\t4\r\nAction:\t\tReplaced\r\nReplacement:\thref=\"one.html\"\r\n"
                      "Position:\t29\r\nAction:\t\tSkipped\r\n");
    QTest::newRow("a file left alone")
        << QList{skippedFileEntry(QStringLiteral("/w/logo.png"),
                                  QStringLiteral("binary file, the control byte 0x1a at offset 6")),
                 fileEntry(QStringLiteral("/w/b.htm"))}
        << header + "File:\t\t/w/logo.png\r\nSkipped:\tbinary file, the control byte 0x1a at offset 6\r\n" + header
               + "File:\t\t/w/b.htm\r\n";
    // The Replace text's own line breaks are followed by the one that ends the record. Reading
    // must strip only that last one, or the text would come back with a different number of lines.
    QTest::newRow("an empty Find, a Replace ending in a line break, then a hit")
        << QList{fileEntry(QStringLiteral("/w/a.htm")), textsEntry(QString(), QStringLiteral("b\r\n\r\n")),
                 hitEntry(1, HitAction::Replaced)}
        << header
               + "File:\t\t/w/a.htm\r\nFind:\t\t\r\nReplace:\t\tb\r\n\r\n\r\nPosition:\t1\r\nAction:\t\tReplaced\r\n";
    // Label words inside a text must not start a new record on reading: here "File:" follows a
    // tab, and "Find:" begins a line but lacks its tabs.
    QTest::newRow("lone CR and LF stay in their lines, tabs and labels in a text")
        << QList{textsEntry(QStringLiteral("a\nb\rc\tFile:\t\t"), QString::fromUtf8("\u20AC\r\nFind:"))}
        << QByteArray("Find:\t\ta\nb\rc\tFile:\t\t\r\nReplace:\t\t\xE2\x82\xAC\r\nFind:\r\n");
    // The name holds a byte that is not valid UTF-8, and the log must store that same byte rather
    // than a substitute character.
    const QString longPath = QStringLiteral("/w/") + QString(300, QLatin1Char('d')) + QStringLiteral("/caf")
                             + FileNames::nameFromNative("\xE9") + QStringLiteral(".htm");
    QTest::newRow("a long path with a byte that is no UTF-8")
        << QList{fileEntry(longPath), textsEntry(QStringLiteral("a"), QStringLiteral("b"))}
        << header + "File:\t\t/w/" + QByteArray(300, 'd') + "/caf\xE9.htm\r\nFind:\t\ta\r\nReplace:\t\tb\r\n";
    QTest::newRow("a replace set's pairs, each before its hits")
        << QList{fileEntry(QStringLiteral("/w/a.htm")), textsEntry(QStringLiteral("a"), QStringLiteral("b")),
                 hitEntry(1, HitAction::Replaced), textsEntry(QStringLiteral("b"), QStringLiteral("c")),
                 hitEntry(3, HitAction::None)}
        << header
               + "File:\t\t/w/a.htm\r\nFind:\t\ta\r\nReplace:\t\tb\r\nPosition:\t1\r\nAction:\t\tReplaced\r\n"
                 "Find:\t\tb\r\nReplace:\t\tc\r\nPosition:\t3\r\n";
}

void TestEngineCore::logRecordsAreByteExact()
{
    QFETCH(QList<LogRecords::Entry>, entries);
    QFETCH(QByteArray, stored);
    QCOMPARE(LogRecords::bytesOf(entries), stored);
    // Reading back must give equal entries, so a change to the format has to be made in both the
    // writer and the reader.
    QCOMPARE(LogRecords::read(stored), entries);
}

// The guiless main creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestEngineCore)
#include "tst_enginecore.moc"

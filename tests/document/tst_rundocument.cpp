// The run's document searched in its bytes gives the hits, the positions and the new
// bytes that searching its decoded text gives: checked against a plain search of the
// decoded (and folded) text, on pages where a byte search could go wrong.
#include "document/BytePattern.h"
#include "document/RunDocument.h"
#include "document/FindText.h"
#include "platform/DocumentCodec.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// Runs one find and replace in two ways and compares the outcomes. expectedRun decodes the page
// and works on a plain QString; documentRun loads the same bytes into a RunDocument and drives it
// with find, replace and finishInPieces, in that order. Both fill a RunResult, and the tests
// require equal positions and bytes for fixed rows, for pages built at random and for a hit moved
// through pages of many lengths. The last tests check RunDocument alone: where a search starts,
// and what carries over from one page or one search to the next.
struct RunResult
{
    // Counted from 1 in UTF-16 units, in the text as it stood when the hit was found, so earlier
    // replacements shift the later positions.
    QList<qsizetype> positions;
    // The page after the run; the bytes as read when nothing is replaced or when encoded is false.
    QByteArray bytes;
    bool encoded = true; // false: a replacement the codec could not hold stopped the run
};

// True when a hit begins at the second half of a surrogate pair or ends at the first half. U+1F600
// is D83D DE00, so a search for D83D alone ends on a high half and is cut. The length must be at
// least 1, since the last unit is read at hit + length - 1.
bool cutsPair(const QString &text, qsizetype hit, qsizetype length)
{
    return text.at(hit).isLowSurrogate() || text.at(hit + length - 1).isHighSurrogate();
}

// What the run makes of the page, worked out on its decoded text.
RunResult expectedRun(const QByteArray &bytes, const QString &find, bool fold, const QString &replacement,
                      bool replaces)
{
    RunResult r;
    DocumentText doc = decodeDocument(bytes);
    QString text = doc.text;
    const QString pattern = fold ? foldedCase(find) : find;
    // The replacement goes into the middle of the page, so a page with a BOM is tested as plain
    // UTF-8: the BOM belongs to the start of the page alone.
    const DocumentText::Codec segment =
        doc.codec == DocumentText::Codec::Latin1 ? DocumentText::Codec::Latin1 : DocumentText::Codec::Utf8;
    qsizetype from = 0;
    for (;;) {
        // Folded again in each round because the replacement changes the text. A hit in the folded
        // copy is used as a place in text itself, so this relies on foldedCase keeping each unit
        // where it was.
        const QString searched = fold ? foldedCase(text) : text;
        qsizetype hit = searched.indexOf(pattern, from);
        while (hit >= 0 && cutsPair(searched, hit, pattern.size()))
            hit = searched.indexOf(pattern, hit + 1);
        if (hit < 0)
            break;
        r.positions << hit + 1;
        if (!replaces) {
            // One unit on, not one hit on, so overlapping hits count: aa in aaa gives the
            // positions 1 and 2. documentRun steps the same way.
            from = hit + 1;
            continue;
        }
        // Tested at a hit, after its position is noted: a page without hits cannot fail here, and
        // a failing run still lists the hit that stopped it.
        if (!encodeDocument(replacement, segment)) {
            r.encoded = false;
            r.bytes = bytes;
            return r;
        }
        text.replace(hit, pattern.size(), replacement);
        // The search goes on behind the replacement, so what was just written is not searched.
        // With an empty replacement from stays at the hit: neneedleedle loses its middle, becomes
        // needle and is left so, because the search resumes at its third letter.
        from = hit + replacement.size();
    }
    // The optional can be read without a test: the text came from this codec, and each replacement
    // passed the check above.
    r.bytes = replaces ? *encodeDocument(text, doc.codec) : bytes;
    return r;
}

// The same run through RunDocument, checking what the document box would be shown.
RunResult documentRun(const QByteArray &bytes, const QString &find, bool fold, const QString &replacement,
                      bool replaces)
{
    RunResult r;
    RunDocument doc;
    doc.load(bytes);
    const QString pattern = fold ? foldedCase(find) : find;
    // RunDocument counts from 1, which leaves 0 free to mean that there is no hit and to end the
    // loop.
    qsizetype start = 1;
    while (const qsizetype hit = doc.find(start, find, fold)) {
        r.positions << hit;
        // currentText takes a range counted from 0 with its end left out, hence hit - 1.
        const QString shown = doc.currentText(hit - 1, hit - 1 + find.size());
        if ((fold ? foldedCase(shown) : shown) != pattern) {
            qWarning() << "the text at" << hit << "is" << shown;
            // QVERIFY cannot be used in a function that returns a value, so a mismatch gives a
            // warning and an empty result.
            return {};
        }
        if (!replaces) {
            start = hit + 1;
            continue;
        }
        if (!doc.replace(hit, find.size(), replacement)) {
            r.encoded = false;
            break;
        }
        // Both are counted from 1: a hit at 4 replaced by pin goes on at 7.
        start = hit + replacement.size();
    }
    const qsizetype length = doc.length();
    const QString whole = doc.currentText(0, length);
    // The run writes the pieces; they are the bytes, and "changed" says whether they differ.
    RunDocument::PiecedOutcome outcome = doc.finishInPieces();
    r.bytes = r.encoded ? outcome.bytes.toByteArray() : bytes;
    if (r.encoded && whole.size() != length)
        qWarning() << "length" << length << "but the text holds" << whole.size();
    // A run without a hit must report no change, and a run that altered a byte must report one.
    if (r.encoded && outcome.changed != (r.bytes != bytes)) {
        qWarning() << "changed" << outcome.changed << "for" << r.bytes;
        return {};
    }
    return r;
}

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}
} // namespace

// A slot whose name ends in _data fills the table for the test of the same name, and Qt Test calls
// it first; the test then runs once for each row.
class TestRunDocument : public QObject
{
    Q_OBJECT
private slots:
    void sameAsDecodedSearch_data();
    void sameAsDecodedSearch();
    void sameAsDecodedSearchOnMixedPages_data();
    void sameAsDecodedSearchOnMixedPages();
    void searchFromInsideAPair();
    void hitsAtEveryPlaceOfAPage_data();
    void hitsAtEveryPlaceOfAPage();
    void replacementInEachPagesCodec();
    void searchAgainFromTheStart_data();
    void searchAgainFromTheStart();
};

void TestRunDocument::sameAsDecodedSearch_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QList<qsizetype>>("positions"); // in the text as it stands, as logged
    QTest::addColumn<QByteArray>("expected"); // empty: the page stays as it was

    const QString pin = QStringLiteral("pin");
    using P = QList<qsizetype>;
    // The first needle follows a, CR and LF, so it is at 4. With pin in its place the last one
    // stands at 16; in the page as read it would be at 19.
    QTest::newRow("crlf and lf") << QByteArray("a\r\nneedle\nNeedle\r\nneedle") << QStringLiteral("needle") << false
                                 << pin << P{4, 16} << QByteArray("a\r\npin\nNeedle\r\npin");
    QTest::newRow("find text with a line break")
        << QByteArray("x\r\nab\r\ncd ab\ncd") << QStringLiteral("ab\r\ncd") << false << pin << P{4}
        << QByteArray("x\r\npin ab\ncd");
    QTest::newRow("ascii folded") << QByteArray("Needle nEEDLE needles") << QStringLiteral("NEEDLE") << true << pin
                                  << P{1, 5, 9} << QByteArray("pin pin pins");
    // The emoji takes four bytes but two UTF-16 units, so the first needle is at byte offset 5 and
    // position 4. The two emoji behind it take four units, which puts the second hit at 12.
    QTest::newRow("surrogate pairs before the hits")
        << QByteArray("\xF0\x9F\x98\x80 needle \xF0\x9F\x98\x80\xF0\x9F\x98\x80needle") << QStringLiteral("needle")
        << false << pin << P{4, 12} << QByteArray("\xF0\x9F\x98\x80 pin \xF0\x9F\x98\x80\xF0\x9F\x98\x80pin");
    QTest::newRow("pairs and accents folded")
        << QByteArray("\xC3\xA9\xF0\x9F\x98\x80NEEDLE\xE2\x82\xAC needle") << QStringLiteral("needle") << true << pin
        << P{4, 9} << QByteArray("\xC3\xA9\xF0\x9F\x98\x80pin\xE2\x82\xAC pin");
    QTest::newRow("the pair itself") << QByteArray("a\xF0\x9F\x98\x80 \xF0\x9F\x98\x80") << fromUtf8("\U0001F600")
                                     << false << pin << P{2, 6} << QByteArray("apin pin");
    // The first BOM is no part of the text, so needle is at 1. The second one is a character: pin,
    // a space and that character put the next hit at 6.
    QTest::newRow("bom, and a second one as text")
        << QByteArray("\xEF\xBB\xBFneedle \xEF\xBB\xBFneedle") << QStringLiteral("needle") << false << pin << P{1, 6}
        << QByteArray("\xEF\xBB\xBFpin \xEF\xBB\xBFpin");
    // The last byte is not valid UTF-8, so the page is Latin-1 and its first three bytes are three
    // characters: the hit is at 4, not at 1.
    QTest::newRow("bom-like start of a latin-1 page")
        << QByteArray("\xEF\xBB\xBFneedle caf\xE9") << QStringLiteral("needle") << false << pin << P{4}
        << QByteArray("\xEF\xBB\xBFpin caf\xE9");
    QTest::newRow("hit at the very end") << QByteArray("x needle") << QStringLiteral("NEEDLE") << true << pin << P{3}
                                         << QByteArray("x pin");
    QTest::newRow("the whole page") << QByteArray("needle") << QStringLiteral("needle") << false << pin << P{1}
                                    << QByteArray("pin");
    QTest::newRow("latin-1 high bytes") << QByteArray("\x80\xFF needle \xE9\xC9 NEEDLE\xA0")
                                        << QStringLiteral("needle") << true << pin << P{4, 11}
                                        << QByteArray("\x80\xFF pin \xE9\xC9 pin\xA0");
    QTest::newRow("latin-1 accent folded") << QByteArray("CAF\xC9 caf\xE9") << fromUtf8("caf\u00E9") << true << pin
                                           << P{1, 5} << QByteArray("pin pin");
    // The mu of the find text does not exist in Latin-1, yet it must hit, because the micro sign
    // folds to it.
    QTest::newRow("latin-1 micro sign folds to mu")
        << QByteArray("1 \xB5m") << fromUtf8("\u03BCm") << true << pin << P{3} << QByteArray("1 pin");
    QTest::newRow("beyond latin-1 in a latin-1 page")
        << QByteArray("caf\xE9 \x80") << fromUtf8("\u20AC") << false << pin << P{} << QByteArray("caf\xE9 \x80");
    // Only the first hit is listed, since the run stops there; the empty last column stands for
    // the unchanged page.
    QTest::newRow("replacement the latin-1 page cannot hold")
        << QByteArray("caf\xE9 needle needle") << QStringLiteral("needle") << false << fromUtf8("\u20AC") << P{6}
        << QByteArray();
    QTest::newRow("kelvin sign folds to k") << QByteArray("\xE2\x84\xAA k K") << QStringLiteral("k") << true << pin
                                            << P{1, 5, 9} << QByteArray("pin pin pin");
    QTest::newRow("long s folds to s") << QByteArray("ma\xC5\xBF mas MAS") << QStringLiteral("mas") << true << pin
                                       << P{1, 5, 9} << QByteArray("pin pin pin");
    QTest::newRow("non-ascii text folded in utf-8")
        << QByteArray("CAF\xC3\x89 caf\xC3\xA9") << fromUtf8("caf\u00E9") << true << pin << P{1, 5}
        << QByteArray("pin pin");
    // Both forms of sharp s fold to one letter, so STRASSE with its two S is passed over and the
    // first hit is at 9. The literals are split before e and E, which are hex digits and would
    // otherwise be read into the escape.
    QTest::newRow("sharp s and its capital, not ss")
        << QByteArray("STRASSE stra\xC3\x9F" "e STRA\xE1\xBA\x9E" "E") << fromUtf8("Stra\u00DF" "e") << true << pin
        << P{9, 13} << QByteArray("STRASSE pin pin");
    QTest::newRow("kelvin sign in the find text")
        << QByteArray("k \xE2\x84\xAA K") << fromUtf8("\u212A") << true << pin << P{1, 5, 9}
        << QByteArray("pin pin pin");
    QTest::newRow("long s in the find text") << QByteArray("MAS ma\xC5\xBF") << fromUtf8("ma\u017F") << true
                                             << pin << P{1, 5} << QByteArray("pin pin");
    QTest::newRow("ohm sign and omega")
        << QByteArray("\xE2\x84\xA6 \xCF\x89 \xCE\xA9") << fromUtf8("\u03C9") << true << pin << P{1, 5, 9}
        << QByteArray("pin pin pin");
    QTest::newRow("final sigma") << QByteArray("\xCE\xA3\xCE\x91\xCE\xA3 \xCF\x83\xCE\xB1\xCF\x82")
                                 << fromUtf8("\u03C3\u03B1\u03C2") << true << pin << P{1, 5}
                                 << QByteArray("pin pin");
    QTest::newRow("pair in a folded find text")
        << QByteArray("x\xF0\x9F\x98\x80\xC3\x89 \xF0\x9F\x98\x80\xC3\xA9") << fromUtf8("\U0001F600\u00E9") << true
        << pin << P{2, 6} << QByteArray("xpin pin");
    // These two characters are a capital and its small letter outside the 16-bit range. Folding
    // leaves them apart, so only the second is hit, behind two units and a space.
    QTest::newRow("pairs are not folded")
        << QByteArray("\xF0\x90\x90\x80 \xF0\x90\x90\xA8") << fromUtf8("\U00010428") << true << pin << P{4}
        << QByteArray("\xF0\x90\x90\x80 pin");
    // The find text is the first half of the pair in the page; a hit there would cut the pair.
    QTest::newRow("lone surrogate finds nothing")
        << QByteArray("\xF0\x9F\x98\x80 x") << QString(QChar(0xD83D)) << false << pin << P{} << QByteArray();
}

void TestRunDocument::sameAsDecodedSearch()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, find);
    QFETCH(bool, fold);
    QFETCH(QString, replacement);
    QFETCH(QList<qsizetype>, positions);
    QFETCH(QByteArray, expected);
    if (expected.isEmpty())
        expected = bytes;
    // The reference is held against the table first, so that a mistake in expectedRun cannot pass
    // as agreement between the two ways.
    const RunResult reference = expectedRun(bytes, find, fold, replacement, true);
    QCOMPARE(reference.positions, positions);
    QCOMPARE(reference.bytes, expected);

    const RunResult replaced = documentRun(bytes, find, fold, replacement, true);
    QCOMPARE(replaced.positions, positions);
    QCOMPARE(replaced.encoded, reference.encoded);
    QCOMPARE(replaced.bytes, expected);
    // Without replacing (SAFE mode), every hit in the page as read.
    QCOMPARE(documentRun(bytes, find, fold, replacement, false).positions,
             expectedRun(bytes, find, fold, replacement, false).positions);
}

// Pages made of pieces where a byte count could slip: runs of ASCII longer than a word,
// two- to four-byte characters, BOMs as text, CR LF, and letters that fold across.
void TestRunDocument::sameAsDecodedSearchOnMixedPages_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<bool>("latin1");
    QTest::newRow("exact utf-8") << QStringLiteral("needle") << false << false;
    QTest::newRow("folded utf-8") << QStringLiteral("Needle") << true << false;
    QTest::newRow("folded utf-8, kelvin in the page") << QStringLiteral("k") << true << false;
    QTest::newRow("folded utf-8, accents") << fromUtf8("N\u00C9") << true << false;
    QTest::newRow("folded utf-8, long s and sharp s") << fromUtf8("\u017F\u00DF") << true << false;
    // This hits both forms of sharp s, so the piece that holds the two side by side gives two hits
    // with nothing between them.
    QTest::newRow("folded utf-8, capital sharp s") << fromUtf8("\u1E9E") << true << false;
    QTest::newRow("exact latin-1") << QStringLiteral("needle") << false << true;
    QTest::newRow("folded latin-1") << fromUtf8("N\u00C9") << true << true;
}

void TestRunDocument::sameAsDecodedSearchOnMixedPages()
{
    QFETCH(QString, find);
    QFETCH(bool, fold);
    QFETCH(bool, latin1);
    const QStringList utf8Pieces = {QStringLiteral("lorem ipsum dolor "), QStringLiteral("needle"),
                                    QStringLiteral("NEEDLE"), QStringLiteral("\r\n"), fromUtf8("\u00E9"),
                                    fromUtf8("\u20AC"), fromUtf8("\U0001F600"), fromUtf8("\uFEFF"),
                                    fromUtf8("\u212A"), fromUtf8("\u017F"), QStringLiteral("k"),
                                    fromUtf8("n\u00C9"), fromUtf8("\u00DF\u1E9E"), QStringLiteral("S")};
    const QStringList latin1Pieces = {QStringLiteral("lorem ipsum dolor "), QStringLiteral("needle"),
                                      QStringLiteral("NEEDLE"), QStringLiteral("\r\n"), fromUtf8("\u00E9\u00C9"),
                                      fromUtf8("\u00B5\u00FF"), fromUtf8("n\u00E9")};
    const QStringList &pieces = latin1 ? latin1Pieces : utf8Pieces;
    // A fixed seed builds the same pages in each run, so the page number in a failure message is
    // enough to find the page again.
    QRandomGenerator random(15);
    for (int page = 0; page < 40; ++page) {
        QString text;
        const int count = random.bounded(1, 120);
        for (int i = 0; i < count; ++i)
            text += pieces.at(random.bounded(int(pieces.size())));
        // 0xFF occurs in no valid UTF-8, so the page is read as Latin-1 even when the pieces drawn
        // were plain ASCII.
        const QByteArray bytes = latin1 ? text.toLatin1() + "\xFF\xFE" : text.toUtf8();
        // The pages take turns: the hit is removed, replaced by two characters of two and four
        // bytes, or replaced by a single letter.
        const QString replacement = page % 3 == 0 ? QString() : fromUtf8(page % 3 == 1 ? "\u00E9\U0001F600" : "x");
        if (latin1 && page % 3 == 1)
            continue; // the replacement is beyond Latin-1: the table above has that case
        const RunResult expected = expectedRun(bytes, find, fold, replacement, true);
        const RunResult actual = documentRun(bytes, find, fold, replacement, true);
        QVERIFY2(actual.positions == expected.positions, qPrintable(QStringLiteral("page %1").arg(page)));
        QVERIFY2(actual.bytes == expected.bytes, qPrintable(QStringLiteral("page %1").arg(page)));
    }
}

// A search asked to begin at the second half of a pair begins behind the pair.
void TestRunDocument::searchFromInsideAPair()
{
    RunDocument doc;
    // The emoji holds positions 1 and 2, the first needle 3 to 8, the space 9 and the second
    // needle 10 to 15. A start at 4 is already past the first hit's beginning and finds the
    // second; 11 is past the second's, and 100 is past the end, so both give 0.
    doc.load("\xF0\x9F\x98\x80needle needle");
    QCOMPARE(doc.find(2, QStringLiteral("needle"), false), qsizetype(3));
    QCOMPARE(doc.find(4, QStringLiteral("needle"), false), qsizetype(10));
    QCOMPARE(doc.find(11, QStringLiteral("needle"), false), qsizetype(0));
    QCOMPARE(doc.find(100, QStringLiteral("needle"), false), qsizetype(0));
    QCOMPARE(doc.length(), qsizetype(15));
}

// The scan takes a page sixteen places at a time and leaves the last few to a loop: a
// hit at any place of a page of any length, among bytes that begin or end a hit.
void TestRunDocument::hitsAtEveryPlaceOfAPage_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<bool>("latin1");
    QTest::newRow("one letter") << QStringLiteral("n") << false << false;
    QTest::newRow("two letters folded") << QStringLiteral("nE") << true << false;
    QTest::newRow("word") << QStringLiteral("needle") << false << false;
    QTest::newRow("word folded, latin-1") << fromUtf8("NÉedle") << true << true;
    QTest::newRow("longer than a block") << QStringLiteral("needle in a haystack") << false << false;
    QTest::newRow("accent folded, utf-8") << fromUtf8("n\u00E9") << true << false;
    QTest::newRow("kelvin sign first, utf-8") << fromUtf8("\u212Ae") << true << false;
}

void TestRunDocument::hitsAtEveryPlaceOfAPage()
{
    QFETCH(QString, find);
    QFETCH(bool, fold);
    QFETCH(bool, latin1);
    const qsizetype m = find.size();
    const auto codec = latin1 ? DocumentText::Codec::Latin1 : DocumentText::Codec::Utf8;
    QVERIFY(BytePattern::make(find, fold, codec)); // searched in the bytes, not decoded
    // The lengths run from the find text alone to 40 units more, with the hit at each place that
    // has room for it: 861 pages for each row, enough to put the hit into full blocks, across
    // their borders and into the rest.
    for (qsizetype size = m; size <= m + 40; ++size) {
        for (qsizetype at = 0; at + m <= size; ++at) {
            QString text;
            for (qsizetype i = 0; i < size; ++i) // first and last letters, but no hit
                text += QChar(u"nxeNE"[i % 5]);
            // In folded rows the hit is in capitals at odd places, so both spellings are tried.
            // The capitals of these find texts are as long as the texts, so m still fits.
            text.replace(at, m, fold && at % 2 ? find.toUpper() : find);
            // The extra byte makes the page invalid as UTF-8, so that it is read as Latin-1.
            const QByteArray bytes = latin1 ? text.toLatin1() + "\xFF" : text.toUtf8();
            // The hits are counted on the finished page, so a filler letter that matches a short
            // find text, as n does in the first row, is expected too.
            const RunResult expected = expectedRun(bytes, find, fold, QString(), false);
            const RunResult actual = documentRun(bytes, find, fold, QString(), false);
            QVERIFY2(actual.positions == expected.positions, qPrintable(QStringLiteral("hit at %1 of %2").arg(at).arg(size)));
        }
    }
}

// One document loaded with page after page writes the same replacement in each page's codec.
void TestRunDocument::replacementInEachPagesCodec()
{
    RunDocument doc;
    const QString accent = fromUtf8("\u00E9");
    // The order matters: plain ASCII counts as UTF-8, so the last page must get two bytes for the
    // accent although the page before it was Latin-1. A codec kept from that page would write one
    // byte.
    const QList<QPair<QByteArray, QByteArray>> pages = {{"caf\xC3\xA9 x", "caf\xC3\xA9 \xC3\xA9"},
                                                        {"caf\xE9 x", "caf\xE9 \xE9"},
                                                        {"x", "\xC3\xA9"}};
    for (const auto &[page, expected] : pages) {
        doc.load(page);
        const qsizetype hit = doc.find(1, QStringLiteral("x"), false);
        QVERIFY(hit > 0);
        QVERIFY(doc.replace(hit, 1, accent));
        QCOMPARE(doc.finish().bytes, expected);
    }
}

// A second search from the start (the next pair of a replace set) sees the text as the
// first left it, in the page's own codec, and the page still counts as changed.
void TestRunDocument::searchAgainFromTheStart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("firstReplacement");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondReplacement");
    QTest::addColumn<QByteArray>("expected");
    // The first search makes the text b b b, so the second has three hits, two of them on letters
    // the first one wrote.
    QTest::newRow("the second finds what the first wrote") << QByteArray("a b a") << "a" << "b" << "b" << "c"
                                                           << QByteArray("c c c");
    QTest::newRow("a latin-1 page whose rest is valid UTF-8")
        << QByteArray("Ã©ÿ") << fromUtf8("ÿ") << "" << fromUtf8("Ã©") << "x" << QByteArray("x");
    QTest::newRow("no hit for the second: the first's change stays")
        << QByteArray("ï»¿old") << "old" << "new" << "zzz" << "y" << QByteArray("ï»¿new");
}

void TestRunDocument::searchAgainFromTheStart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, first);
    QFETCH(QString, firstReplacement);
    QFETCH(QString, second);
    QFETCH(QString, secondReplacement);
    QFETCH(QByteArray, expected);
    RunDocument document;
    document.load(bytes);
    const auto replaceAll = [&](const QString &find, const QString &replacement) {
        FindPattern pattern(find, FindOptions{});
        for (qsizetype start = 1;;) {
            // The hit brings its own length, and replace takes that rather than the length of the
            // find text.
            const RunDocument::Found hit = document.find(start, pattern);
            if (hit.position == 0)
                return;
            // A failure here leaves only the lambda; the test goes on but counts as failed.
            QVERIFY(document.replace(hit.position, hit.length, replacement));
            start = hit.position + replacement.size() + 1;
        }
    };
    replaceAll(first, firstReplacement);
    replaceAll(second, secondReplacement);
    // Called once, after both searches, so changed has to cover the first one even when the second
    // found nothing.
    const RunDocument::Outcome outcome = document.finish();
    QCOMPARE(outcome.bytes, expected);
    QVERIFY(outcome.changed);
}

QTEST_GUILESS_MAIN(TestRunDocument)
#include "tst_rundocument.moc"

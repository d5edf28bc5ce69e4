/*
 * Feeds byte strings to the RTF reader and compares the plain text, run formats and paragraph
 * alignments it returns. Cases with the same shape are table rows, so a _data slot fills the rows
 * and the slot it is named after runs once for each. Format checks first find a run or paragraph
 * by the text it holds and then look at its fields. One real document is read as it stands, then
 * damaged at random many times to show that the reader still comes back.
 */
#include "platform/RtfReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using Alignment = RtfParagraph::Alignment;

namespace {
QByteArray fixture(const char *name)
{
    // VX_FIXTURES must be a string literal, since it is joined to the slash at compile time.
    QFile f(QStringLiteral(VX_FIXTURES "/") + QLatin1String(name));
    // A file that cannot be opened gives an empty array, so both callers test the bytes before
    // relying on them.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The run holding the text, or nullptr.
const RtfRun *runWith(const RtfDocument &doc, const QString &text)
{
    // Document order decides and the first match wins, so a search text must not occur in an
    // earlier run. The pointer leads into doc and is good only while doc lives.
    for (const RtfParagraph &p : doc.paragraphs)
        for (const RtfRun &r : p.runs)
            if (r.text.contains(text))
                return &r;
    return nullptr;
}

// The text has to lie within one run. A phrase split by a format change is not found, even if the
// paragraph reads that way.
const RtfParagraph *paragraphWith(const RtfDocument &doc, const QString &text)
{
    for (const RtfParagraph &p : doc.paragraphs)
        for (const RtfRun &r : p.runs)
            if (r.text.contains(text))
                return &p;
    return nullptr;
}
} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void characterFormats();
    void fontsColoursAndAlignment();
    void codePages();
    void libreOfficeFile();
    void malformedInputEnds_data();
    void malformedInputEnds();
    void mutatedFilesNeverHang();
};

void TestRtfReader::text_data()
{
    // Column names and types have to match the QFETCH lines in text().
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // The space ending a control word is a delimiter and is swallowed, while the spaces outside
    // the inner group are text: "Hello " + "bold" + " world".
    QTest::newRow("groups") << QByteArray("{\\rtf1 Hello {\\b bold} world}") << "Hello bold world";
    // Paragraphs are joined by a newline, and the last \par adds none, so two \par give one
    // newline.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\par}") << "a\nb";
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << "a\nb\tc";
    QTest::newRow("source line breaks are not text") << QByteArray("{\\rtf1 a\r\nb}") << "ab";
    // Control symbols take no delimiter, so the space after the escaped backslash stays as text in
    // front of the no-break space.
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 \\{x\\}\\\\ \\~y}") << "{x}\\ \u00A0y";
    // Bytes 0x80 to 0x9f are where cp1252 and Latin-1 differ, so the euro sign and the quote show
    // which one is used.
    QTest::newRow("hex in cp1252") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'80\\'93}") << "caf\u00e9 \u20ac\u201c";
    QTest::newRow("unicode, one fallback") << QByteArray("{\\rtf1 caf\\u233?s}") << "caf\u00e9s";
    // A whole hex escape counts as one fallback character, not as four.
    QTest::newRow("unicode, hex fallback") << QByteArray("{\\rtf1 \\u8364\\'80x}") << "\u20acx";
    QTest::newRow("unicode, uc2") << QByteArray("{\\rtf1\\uc2 x\\u8364\\'80\\'80y}") << "x\u20acy";
    QTest::newRow("unicode, uc0") << QByteArray("{\\rtf1\\uc0 \\u8364 y}") << "\u20acy";
    // The parameter is a signed 16-bit number: 65536 - 3913 = 61623, which is 0xF0B7.
    QTest::newRow("unicode, negative") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(0xF0B7));
    // The count falls back to one when the group closes. If 2 leaked out, both "?" and "b" would
    // be skipped.
    QTest::newRow("uc is scoped to its group")
        << QByteArray("{\\rtf1 {\\uc2 a}\\u233?b}") << "a\u00e9b";
    // \* marks a destination that may be ignored when unknown. \info, \stylesheet and \pict carry
    // no such mark, so the reader has to know them by name.
    QTest::newRow("skipped destinations")
        << QByteArray("{\\rtf1{\\*\\unknown hidden}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}"
                      "{\\pict\\pngblip 89504e47}{\\*\\generator Writer;}visible}")
        << "visible";
    QTest::newRow("font table is not text")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier{\\*\\falt Mono};}}\\f1 x}") << "x";
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}") << "link";
    // The three bytes after the delimiter are braces. Parsed as syntax they would close groups, so
    // they must be counted off before parsing goes on.
    QTest::newRow("binary data passed over") << QByteArray("{\\rtf1 a{\\bin3 }}}b}c}") << "abc";
    QTest::newRow("named symbols")
        << QByteArray("{\\rtf1 \\lquote a\\rquote \\emdash \\bullet}") << "\u2018a\u2019\u2014\u2022";
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}}b") << "ab";
    QTest::newRow("empty") << QByteArray("{\\rtf1}") << "";
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(readRtf(rtf).plainText(), text);
}

void TestRtfReader::characterFormats()
{
    // After \b0 the first space is the delimiter and the second is text. The zero parameter turns
    // bold off and leaves italic on.
    const RtfDocument doc = readRtf(
        "{\\rtf1 {\\b B}{\\i I}{\\ul U}{\\ulnone N}{\\uldb D}{\\strike S}{\\fs40 F}"
        "{\\b\\i both\\b0  italic}\\plain plain}");
    QVERIFY(runWith(doc, "B")->format.bold);
    QVERIFY(runWith(doc, "I")->format.italic);
    QVERIFY(runWith(doc, "U")->format.underline);
    QVERIFY(!runWith(doc, "N")->format.underline);
    QVERIFY(runWith(doc, "D")->format.underline);
    QVERIFY(runWith(doc, "S")->format.strike);
    // \fs counts half points, so 40 means 20 points.
    QCOMPARE(runWith(doc, "F")->format.pointSize, 20.0);
    QVERIFY(runWith(doc, "both")->format.bold && runWith(doc, "both")->format.italic);
    QVERIFY(!runWith(doc, "italic")->format.bold && runWith(doc, "italic")->format.italic);
    const RtfCharFormat plain = runWith(doc, "plain")->format;
    QVERIFY(!plain.bold && !plain.italic && !plain.underline && !plain.strike);
    QCOMPARE(plain.pointSize, 12.0);
}

void TestRtfReader::fontsColoursAndAlignment()
{
    // The empty first entry of the colour table is index 0, the automatic colour, so \cf1 is red
    // and \cf2 dark blue. \pard sets the alignment back to left before the next paragraph.
    const RtfDocument doc = readRtf(
        "{\\rtf1\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fmodern Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
        "\\qc default {\\f1\\cf2 mono}\\par\\pard\\qr {\\cf1 red}\\par\\pard plain {\\cf0 auto}\\par}");
    QCOMPARE(runWith(doc, "default")->format.fontFamily, QStringLiteral("Times New Roman"));
    QCOMPARE(runWith(doc, "mono")->format.fontFamily, QStringLiteral("Courier New"));
    QVERIFY(runWith(doc, "mono")->format.hasColor);
    QCOMPARE(runWith(doc, "mono")->format.rgb, 0x000080u);
    QCOMPARE(runWith(doc, "red")->format.rgb, 0xFF0000u);
    // \cf0 is told apart by hasColor, since an rgb value alone could not separate automatic from
    // black.
    QVERIFY(!runWith(doc, "auto")->format.hasColor);
    QCOMPARE(paragraphWith(doc, "default")->alignment, Alignment::Center);
    QCOMPARE(paragraphWith(doc, "red")->alignment, Alignment::Right);
    QCOMPARE(paragraphWith(doc, "plain")->alignment, Alignment::Left);
    // Three \par close three paragraphs, and no empty fourth one follows the last.
    QCOMPARE(doc.paragraphs.size(), 3);
}

void TestRtfReader::codePages()
{
    // \ansicpg names the document's code page; a font's \fcharset overrides it.
    QCOMPARE(readRtf("{\\rtf1\\ansi\\ansicpg1252 \\'e9\\'9c}").plainText(), QString::fromUtf8("é\u0153"));
    const QString cyrillic = readRtf("{\\rtf1\\ansi\\ansicpg1251 \\'c6\\'e6}").plainText();
    // \f0 has no charset of its own, so switching back to it returns to the document's code page
    // and 0xe9 reads as é.
    const QString byCharset = readRtf(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'c6\\f0 \\'e9}").plainText();
    // Read as cp1252, the bytes 0xc6 0xe6 become Æ and æ, the sign of a missing converter. The
    // check stands before the comparisons that need one.
    if (cyrillic == QString::fromLatin1("\xc6\xe6"))
        QSKIP("this Qt has no converter for windows-1251; cp1252 is read without one");
    QCOMPARE(cyrillic, QString::fromUtf8("Жж"));
    QCOMPARE(byCharset, QString::fromUtf8("Жé"));
}

// Written by LibreOffice Writer 7.4 (converted from a small HTML page): its font and
// colour tables, style sheet, \info, \*\generator, page styles and pictures in hex.
void TestRtfReader::libreOfficeFile()
{
    const QByteArray bytes = fixture("libreoffice-sample.rtf");
    QVERIFY(looksLikeRtf(bytes));
    const RtfDocument doc = readRtf(bytes);
    const QString text = doc.plainText();
    // The literal's no-break space is replaced before comparing, so the line after the picture has
    // to begin with an ordinary space.
    QCOMPARE(text,
             QString::fromUtf8("Plain start. Bold words, italic words, underlined words and struck words.\n"
                               "Red centred Big text\n"
                               "Right: café crème über — dash “quoted”\n"
                               "Greek αβγ and Cyrillic Жж\nsecond line after break\n"
                               "\u00a0after picture\n"
                               "Mono {braces} and back\\slash")
                 .replace(QChar(0xa0), QLatin1Char(' ')));
    QVERIFY(runWith(doc, "Bold words")->format.bold);
    QVERIFY(runWith(doc, "italic words")->format.italic);
    QVERIFY(runWith(doc, "underlined words")->format.underline);
    QVERIFY(runWith(doc, "struck words")->format.strike);
    QVERIFY(!runWith(doc, "Plain start")->format.bold);
    QCOMPARE(runWith(doc, "Plain start")->format.fontFamily, QStringLiteral("DejaVu Serif"));
    QCOMPARE(runWith(doc, "Red centred")->format.rgb, 0xFF0000u);
    QCOMPARE(runWith(doc, "Big text")->format.pointSize, 20.0);
    QCOMPARE(runWith(doc, "Mono")->format.fontFamily, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(paragraphWith(doc, "Red centred")->alignment, Alignment::Center);
    QCOMPARE(paragraphWith(doc, "Right:")->alignment, Alignment::Right);
}

void TestRtfReader::malformedInputEnds_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {\\b open") << "open";
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}}b") << "ab";
    QTest::newRow("cut after backslash") << QByteArray("{\\rtf1 a\\") << "a";
    // Only the \' is dropped and the lone digit stays as text.
    QTest::newRow("cut in a hex escape") << QByteArray("{\\rtf1 a\\'4") << "a4";
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 \\'zz b}") << "zz b";
    QTest::newRow("huge font size") << QByteArray("{\\rtf1\\fs9999999999 a}") << "a";
    // A number ends after ten digits. The remaining "12" is text, and so is the space after it.
    QTest::newRow("overlong number") << QByteArray("{\\rtf1\\fs123456789012 a}") << "12 a";
    // A value beyond 16 bits gives no character, and its fallback is not skipped either.
    QTest::newRow("unicode out of range") << QByteArray("{\\rtf1\\u99999?x}") << "?x";
    // The skip is capped at eight characters: a to h go, "ij" stays.
    QTest::newRow("huge unicode skip") << QByteArray("{\\rtf1\\uc999999 \\u233 abcdefghij}") << "\u00e9ij";
    QTest::newRow("bin longer than the file") << QByteArray("{\\rtf1 a\\bin999999 bcd") << "a";
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    // Depth must not exhaust the stack, and the z shows that reading goes on after the closing
    // braces.
    QTest::newRow("deep nesting") << QByteArray(5000, '{') + "\\rtf1 deep" + QByteArray(5000, '}') + "z" << "deepz";
    // A control word takes at most 32 letters, so 100 - 32 = 68 are left as text.
    QTest::newRow("overlong control word") << "{\\rtf1 \\" + QByteArray(100, 'a') + " x}" << QString(QByteArray(68, 'a')) + " x";
}

void TestRtfReader::malformedInputEnds()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(readRtf(rtf).plainText(), text);
}

// Random damage to a real file, a fixed number of times: the reader must come back
// every time (a crash or a hang fails the test; sanitizer builds catch overruns).
void TestRtfReader::mutatedFilesNeverHang()
{
    const QByteArray sample = fixture("libreoffice-sample.rtf");
    QVERIFY(!sample.isEmpty());
    // The fixed seed repeats the same damage in each run, so a failing round can be reproduced.
    QRandomGenerator random(20261220);
    const char special[] = "{}\\'*;0123456789- \x80\xff";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = sample;
        const int edits = 1 + random.bounded(8);
        // Cutting can leave nothing, and bounded() needs a range above zero, so an empty array
        // ends the edits early.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = random.bounded(int(bytes.size()));
            switch (random.bounded(4)) {
            // sizeof counts the closing NUL, and the - 1 keeps it from being picked.
            case 0: bytes[at] = special[random.bounded(int(sizeof special - 1))]; break;
            case 1: bytes.insert(at, special[random.bounded(int(sizeof special - 1))]); break;
            case 2: bytes.remove(at, random.bounded(64)); break;
            default: bytes.truncate(at); break;
            }
        }
        const RtfDocument doc = readRtf(bytes);
        // Plain bytes give one character each and control words cost more than they yield, so text
        // longer than its source means something was emitted repeatedly.
        QVERIFY(doc.plainText().size() <= bytes.size());
    }
}

QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"

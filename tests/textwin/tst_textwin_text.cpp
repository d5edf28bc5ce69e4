// Box text to file bytes and back, and the RTF the rich-text clipboard carries.
#include "platform/BoxText.h"
#include "textwin/RtfPlainText.h"

#include <QTest>

// Each test runs once per row of its _data function. The file rows fix both directions separately,
// since a text does not come back unchanged from a file: "a" is written as "a", CR, LF and read as
// "a\n".
class TestTextwinText : public QObject
{
    Q_OBJECT
private slots:
    void fileBytes_data();
    void fileBytes();
    void fromFileBytes_data();
    void fromFileBytes();
    void rtfRoundTrip_data();
    void rtfRoundTrip();
    void foreignRtf_data();
    void foreignRtf();
};

void TestTextwinText::fileBytes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("abc gives five bytes") << "abc" << QByteArray("abc\r\n");
    QTest::newRow("a final break gets a second") << "abc\n" << QByteArray("abc\r\n\r\n");
    QTest::newRow("empty box: the break alone") << "" << QByteArray("\r\n");
    QTest::newRow("lines end in CR LF") << "a\nb" << QByteArray("a\r\nb\r\n");
    // Both kinds of break count as one: the CR LF after a and the lone CR after b each come out as
    // a single CR LF, and a third is added at the end.
    QTest::newRow("CR LF is not doubled") << "a\r\nb\rc" << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("UTF-8 without BOM") << QString::fromUtf8("é€") << QByteArray("\xC3\xA9\xE2\x82\xAC\r\n");
}

void TestTextwinText::fileBytes()
{
    QFETCH(QString, box);
    QFETCH(QByteArray, bytes);
    QCOMPARE(BoxText::fileBytes(box), bytes);
}

void TestTextwinText::fromFileBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("box");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\nb\n";
    QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc") << "a\nb\nc";
    QTest::newRow("UTF-8") << QByteArray("\xC3\xA9") << QString::fromUtf8("é");
    // E9 opens a three-byte sequence in UTF-8 but nothing follows it, so the bytes are not valid
    // UTF-8 and are read as Latin-1.
    QTest::newRow("Latin-1 byte by byte") << QByteArray("caf\xE9") << QString::fromUtf8("café");
}

void TestTextwinText::fromFileBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, box);
    QCOMPARE(BoxText::fromFileBytes(bytes), box);
}

void TestTextwinText::rtfRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("plain") << "<p class=\"x\">Hello</p>";
    // Backslash and braces are RTF syntax, so they must be escaped; the typed "\par" must come
    // back as four characters, not as a line break.
    QTest::newRow("RTF's own characters") << "a\\b{c}d\\par";
    QTest::newRow("lines and tabs") << "one\n\ttwo\n\nthree\n";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("Grüße € — 日本 😀");
    // A blank right after a control word only ends that word and is dropped by a reader, so the
    // text's own blank after a break or tab must be written in addition.
    QTest::newRow("blank after a control word") << "x\n y\t z";
}

void TestTextwinText::rtfRoundTrip()
{
    QFETCH(QString, text);
    const QByteArray rtf = RtfPlainText::fromPlainText(text);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.endsWith('}'));
    // The cast matters where char is signed: a byte such as E9 would be negative there and pass
    // the comparison.
    for (char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF is 7-bit");
    QCOMPARE(RtfPlainText::toPlainText(rtf), text);
}

void TestTextwinText::foreignRtf_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("word processor")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer;}"
                      "\\pard\\plain \\f0\\fs24 caf\\'e9 {\\b bold}\\par\r\n\\cf1 \\u8364\\'80 end\\par }")
        << QString::fromUtf8("café bold\n€ end");
    QTest::newRow("cp1252 quotes and specials")
        << QByteArray("{\\rtf1 \\'93q\\'94 \\ldblquote x\\rdblquote\\~\\emdash\\tab y}")
        << QString::fromUtf8("“q” “x”\u00A0—\ty");
    QTest::newRow("picture and field instruction skipped")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt c}}}")
        << "abc";
    QTest::newRow("uc2 skips two stand-ins") << QByteArray("{\\rtf1\\uc2 \\u26085\\'93\\'fa!}")
                                             << QString::fromUtf8("日!");
    // The blank ends \bin3, the next three braces are data, and only the fourth closes the group;
    // counting braces alone would end the text before the b.
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }}}}b}") << "ab";
    QTest::newRow("not RTF: as it stands") << QByteArray("just text {x}") << "just text {x}";
}

void TestTextwinText::foreignRtf()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RtfPlainText::toPlainText(rtf), text);
}

QTEST_APPLESS_MAIN(TestTextwinText)
#include "tst_textwin_text.moc"

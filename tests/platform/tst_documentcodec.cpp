/*
 * Checks that decodeDocument and encodeDocument undo each other byte for byte, on a table of
 * awkward files and on random ones. Decoding chooses the codec: UTF-8 when the whole file is
 * valid, with a leading BOM recorded in the codec and dropped from the text, otherwise Latin-1,
 * where any byte is a character. The codec has to travel with the text, since encodeDocument needs
 * it to restore the BOM or the single bytes. When the text does not fit the codec, encoding
 * returns no value instead of altered bytes.
 */
#include "platform/DocumentCodec.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

using Codec = DocumentText::Codec;

class TestDocumentCodec : public QObject
{
    Q_OBJECT

private slots:
    void roundTripIsByteExact_data();
    void roundTripIsByteExact();
    void replacementChangesOnlyItsBytes();
    void piecesKeepLeadingByteOrderMark();
    void latin1DocumentCannotHoldWiderCharacters();
    void utf8CannotHoldLoneSurrogate();
    void randomBytesRoundTrip();
};

// The explicit size keeps NUL bytes, at which a QByteArray built from the bare pointer would end.
static QByteArray bytes(const char *data, int size)
{
    return QByteArray(data, size);
}

void TestDocumentCodec::roundTripIsByteExact_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Codec>("codec");
    QTest::addColumn<QString>("text"); // null: not checked

    // This has to be null, not just empty: the test skips the text check on isNull(), while
    // QString("") still demands an empty text.
    const QString any;
    QTest::newRow("empty file") << QByteArray() << Codec::Utf8 << QString("");
    QTest::newRow("no final line break") << QByteArray("a\nb") << Codec::Utf8 << QString("a\nb");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << Codec::Utf8 << QString("a\r\nb\r\n");
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << Codec::Utf8 << QString("a\rb\r");
    QTest::newRow("NUL bytes") << bytes("a\0b\0", 4) << Codec::Utf8 << QString::fromLatin1(bytes("a\0b\0", 4));
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << Codec::Utf8 << QString::fromUtf8("caf\xC3\xA9");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFh\xC3\xA9") << Codec::Utf8Bom
                                    << QString::fromUtf8("h\xC3\xA9");
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << Codec::Utf8Bom << QString("");
    // Only the first BOM is taken off; the second is content and stays as U+FEFF, or it would be
    // lost on saving.
    QTest::newRow("two BOMs") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << Codec::Utf8Bom
                              << QString(QChar(0xFEFF)) + "x";
    QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80") << Codec::Utf8 << any;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << Codec::Utf8 << any;
    QTest::newRow("noncharacters") << QByteArray("\xEF\xBF\xBF\xEF\xB7\x90") << Codec::Utf8
                                   << QString(QChar(0xFFFF)) + QChar(0xFDD0);
    QTest::newRow("Latin-1 bytes") << QByteArray("caf\xE9 \xFF") << Codec::Latin1
                                   << QString::fromLatin1("caf\xE9 \xFF");
    // One invalid byte turns the whole file into Latin-1, so the BOM is no longer a mark but three
    // ordinary characters, four in all.
    QTest::newRow("BOM then Latin-1") << QByteArray("\xEF\xBB\xBF\xE9") << Codec::Latin1
                                      << QString::fromLatin1("\xEF\xBB\xBF\xE9");
    // The only invalid byte comes after 100000 valid ones, so a decision made on the start of the
    // file would be wrong.
    QTest::newRow("Latin-1 far behind ASCII")
        << QByteArray(100000, 'a') + "\xE9" << Codec::Latin1 << any;
    // C0 AF would decode to 2F, a slash, and be written back as that one byte. Overlong forms must
    // therefore count as invalid for the file to survive.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << Codec::Latin1 << any;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << Codec::Latin1 << any;
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x80\x80\xAF") << Codec::Latin1 << any;
    // ED A0 80 works out to U+D800, a surrogate, and F4 90 80 80 in the next row to 110000 hex,
    // one past the last code point.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << Codec::Latin1 << any;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << Codec::Latin1 << any;
    QTest::newRow("F5 lead byte") << QByteArray("\xF5\x80\x80\x80") << Codec::Latin1 << any;
    QTest::newRow("sequence cut at the end") << QByteArray("ab\xE2\x82") << Codec::Latin1 << any;
    QTest::newRow("continuation alone") << QByteArray("a\x80z") << Codec::Latin1 << any;
    QTest::newRow("NUL inside a sequence") << bytes("\xC3\0", 2) << Codec::Latin1 << any;
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Bytes 00 to 7F are valid ASCII, but 80 then stands without a lead byte, which settles the
    // file as Latin-1.
    QTest::newRow("every byte value") << all << Codec::Latin1 << QString::fromLatin1(all);
}

void TestDocumentCodec::roundTripIsByteExact()
{
    QFETCH(QByteArray, file);
    QFETCH(Codec, codec);
    QFETCH(QString, text);

    const DocumentText doc = decodeDocument(file);
    QCOMPARE(doc.codec, codec);
    if (!text.isNull())
        QCOMPARE(doc.text, text);
    if (codec == Codec::Latin1)
        QCOMPARE(doc.text.size(), file.size()); // one character per byte
    const std::optional<QByteArray> back = encodeDocument(doc.text, doc.codec);
    QVERIFY(back.has_value());
    QCOMPARE(*back, file);
}

void TestDocumentCodec::replacementChangesOnlyItsBytes()
{
    // The 13 bytes are x, CR, LF, y, NUL, the six of needle, CR and z, which puts needle at index
    // 5 once the BOM is gone.
    const QByteArray file = QByteArray("\xEF\xBB\xBF") + bytes("x\r\ny\0needle\rz", 13) + "\xC3\xA9";
    DocumentText doc = decodeDocument(file);
    QCOMPARE(doc.codec, Codec::Utf8Bom);
    const qsizetype at = doc.text.indexOf(QLatin1String("needle"));
    QCOMPARE(at, 5); // positions count characters of the text, without the BOM
    // Six characters give way to three that take four bytes, so the middle part shrinks from 13 to
    // 11 bytes while the BOM, the NUL and the mixed line breaks stay.
    doc.text.replace(at, 6, QString::fromUtf8("p\xC3\xAEn"));
    QCOMPARE(*encodeDocument(doc.text, doc.codec),
             QByteArray("\xEF\xBB\xBF") + bytes("x\r\ny\0p\xC3\xAEn\rz", 11) + "\xC3\xA9");

    DocumentText latin = decodeDocument(QByteArray("\xE9t\xE9 needle\r\n"));
    QCOMPARE(latin.codec, Codec::Latin1);
    // U+00FF is the highest character Latin-1 has; it must come out as the single byte FF, not as
    // the two bytes of UTF-8.
    latin.text.replace(QLatin1String("needle"), QString::fromUtf8("\xC3\xBF"));
    QCOMPARE(*encodeDocument(latin.text, latin.codec), QByteArray("\xE9t\xE9 \xFF\r\n"));
}

// A piece of a document that begins with U+FEFF (a second BOM, or one in mid-text) keeps
// it, so positions counted on pieces agree with the whole text.
void TestDocumentCodec::piecesKeepLeadingByteOrderMark()
{
    // The literal is split around "a" because a is a hex digit and would be read as part of the
    // \xBF escape.
    const QByteArray file("\xEF\xBB\xBF\xEF\xBB\xBF" "a" "\xEF\xBB\xBF\xC3\xA9");
    const DocumentText doc = decodeDocument(file);
    QCOMPARE(doc.text.size(), 4);
    const QByteArrayView body = QByteArrayView(file).sliced(3);
    QCOMPARE(decodeText(body, doc.codec), doc.text);
    // Skipping four bytes passes over U+FEFF (three) and a (one), so the piece starts with the
    // second U+FEFF and must equal the text from index 2.
    QCOMPARE(decodeText(body.sliced(4), doc.codec), doc.text.mid(2));
    QCOMPARE(decodeText(QByteArrayView("\xEF\xBB\xBF"), Codec::Latin1), QString::fromLatin1("\xEF\xBB\xBF"));
}

void TestDocumentCodec::latin1DocumentCannotHoldWiderCharacters()
{
    // A4 without a lead byte is invalid UTF-8, which makes this a Latin-1 document.
    DocumentText doc = decodeDocument(QByteArray("prix: 10\xA4"));
    QCOMPARE(doc.codec, Codec::Latin1);
    doc.text += QChar(0x20AC); // the euro sign is beyond Latin-1
    QVERIFY(!encodeDocument(doc.text, doc.codec).has_value());
    QVERIFY(encodeDocument(doc.text, Codec::Utf8).has_value());
}

void TestDocumentCodec::utf8CannotHoldLoneSurrogate()
{
    // D800 is the first half of a surrogate pair, and b cannot complete it, so no valid UTF-8
    // exists for this text.
    const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    QVERIFY(!encodeDocument(text, Codec::Utf8).has_value());
    QVERIFY(!encodeDocument(text, Codec::Utf8Bom).has_value());
}

// Short random files made mostly of UTF-8 pieces, valid and broken: whatever the codec
// decides, the bytes come back, and a file taken for UTF-8 is what Qt's decoder reads.
void TestDocumentCodec::randomBytesRoundTrip()
{
    // Pieces can also join into something new: C3 followed by 80 is a valid two-byte character,
    // though each alone is broken.
    static const char *const pieces[] = {"a",        "\r\n",         "\xC3\xA9",     "\xE2\x82\xAC",
                                         "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\xC3",  "\x80",
                                         "\xED\xA0\x80",     "\xE0\x80\x80", "\xFF",  "\xF4\x90\x80\x80"};
    // The fixed seed gives the same files on each run, so a failure can be repeated.
    QRandomGenerator random(20261220);
    for (int round = 0; round < 3000; ++round) {
        QByteArray file;
        // Gives 0 to 7 pieces, so empty files occur too.
        const int count = random.bounded(8);
        for (int i = 0; i < count; ++i)
            file += pieces[random.bounded(int(std::size(pieces)))];
        const DocumentText doc = decodeDocument(file);
        const std::optional<QByteArray> back = encodeDocument(doc.text, doc.codec);
        QVERIFY2(back && *back == file, file.toHex().constData());
        if (doc.codec != Codec::Latin1) {
            // By default Qt's decoder also drops one leading BOM, so its result can be compared
            // with doc.text for both UTF-8 codecs.
            QStringDecoder strict(QStringDecoder::Utf8);
            const QString text = strict.decode(file); // decode() is lazy until taken
            QVERIFY2(!strict.hasError() && text == doc.text, file.toHex().constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestDocumentCodec)
#include "tst_documentcodec.moc"

// How a page is read (codec, BOM, line-break style): the page read whole, and read in
// blocks of every small size, so that every BOM, sequence and CR LF falls across a
// block's end somewhere, give the same reading and the same text.
#include "document/PageReading.h"

#include <QTest>

using Codec = DocumentText::Codec;

// Checks one table of pages in two readings: PageReading::of on the whole page, and PageInBlocks
// fed block by block. readInBlocks plays the caller of PageInBlocks: it carries the bytes held
// back into the next block and gives up when the guess fails, and the test then starts over with
// Latin-1. Codec, lfOnly and text must agree with the row either way.
class TestPageReading : public QObject
{
    Q_OBJECT
private slots:
    void wholeAndInBlocksAlike_data();
    void wholeAndInBlocksAlike();
};

namespace {
struct BlockReading
{
    Codec guess = Codec::Utf8;
    bool lfOnly = false;
    QByteArray text;
};

// One pass of blocks on a guess, as the content test makes it; nothing when the guess
// proves wrong.
std::optional<BlockReading> readInBlocks(const QByteArray &bytes, qsizetype blockBytes, Codec guess)
{
    PageInBlocks page(guess);
    BlockReading reading{guess, false, {}};
    QByteArray block;
    // The end is tested inside the loop, so an empty page still gets its one call with the last
    // flag set. For 5 bytes in blocks of 2, at becomes 2, 4 and 6, and the third call is the last.
    for (qsizetype at = 0;;) {
        block += bytes.mid(at, blockBytes);
        at += blockBytes;
        const std::optional<QByteArrayView> text = page.nextText(block, at >= bytes.size());
        if (!text)
            return std::nullopt;
        // text is a view, so its bytes are copied before block changes. What nextText held back,
        // such as the first byte of a sequence, stays at the front for the next round.
        reading.text += text->toByteArray();
        block.remove(0, text->size());
        if (at >= bytes.size())
            break;
    }
    // Asked after the last block, because a CR LF at the very end still turns the answer to false.
    reading.lfOnly = page.lfOnly();
    return reading;
}
} // namespace

void TestPageReading::wholeAndInBlocksAlike_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Codec>("codec");
    QTest::addColumn<bool>("lfOnly");
    // lfOnly needs at least one LF and no CR LF, so a page without line ends gives false.
    QTest::newRow("empty") << QByteArray() << Codec::Utf8 << false;
    QTest::newRow("LF") << QByteArray("a\nb\n") << Codec::Utf8 << true;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << Codec::Utf8 << false;
    QTest::newRow("LF, then one CR LF at the end") << QByteArray("a\nb\nc\r\n") << Codec::Utf8 << false;
    QTest::newRow("lone CR ends no line") << QByteArray("a\rb\r") << Codec::Utf8 << false;
    QTest::newRow("lone CR, then LF") << QByteArray("a\rb\n") << Codec::Utf8 << true;
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\n") << Codec::Utf8 << false;
    QTest::newRow("NUL is text") << QByteArray("a\0\nb", 4) << Codec::Utf8 << true;
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9\n") << Codec::Utf8 << true;
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBFh\xC3\xA9\r\n") << Codec::Utf8Bom << false;
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << Codec::Utf8Bom << false;
    QTest::newRow("two BOMs: the second is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << Codec::Utf8Bom << false;
    QTest::newRow("half a BOM") << QByteArray("\xEF\xBB") << Codec::Latin1 << false;
    // One invalid byte makes the whole page Latin-1, and then the three bytes of the BOM are text
    // too.
    QTest::newRow("BOM, then Latin-1") << QByteArray("\xEF\xBB\xBF\xE9\n") << Codec::Latin1 << true;
    QTest::newRow("Latin-1") << QByteArray("caf\xE9\r\n") << Codec::Latin1 << false;
    QTest::newRow("Latin-1 far behind UTF-8")
        << QByteArray("\xC3\xA9t\xC3\xA9 and then \xFF") << Codec::Latin1 << false;
    QTest::newRow("sequence cut at the end") << QByteArray("ab\xE2\x82") << Codec::Latin1 << false;
    QTest::newRow("NUL inside a sequence") << QByteArray("\xC3\0", 2) << Codec::Latin1 << false;
}

void TestPageReading::wholeAndInBlocksAlike()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Codec, codec);
    QFETCH(bool, lfOnly);
    const PageReading whole = PageReading::of(bytes);
    QCOMPARE(whole.codec, codec);
    QCOMPARE(whole.lfOnly, lfOnly);
    const QByteArray text = bytes.sliced(PageReading::textStart(codec));
    for (const qsizetype block : {1, 2, 3, 4, 7}) {
        // UTF-8 goes first because it can fail; Latin-1 has a character for each byte value, so
        // the second pass has to succeed.
        std::optional<BlockReading> read = readInBlocks(bytes, block, Codec::Utf8);
        if (!read)
            read = readInBlocks(bytes, block, Codec::Latin1);
        const QString where = QStringLiteral("in blocks of %1 bytes").arg(block);
        QVERIFY2(read, qPrintable(where));
        QVERIFY2(read->guess == PageReading::textCodec(codec), qPrintable(where));
        QVERIFY2(read->lfOnly == lfOnly, qPrintable(where));
        QVERIFY2(read->text == text, qPrintable(where));
    }
}

QTEST_GUILESS_MAIN(TestPageReading)
#include "tst_pagereading.moc"

// Names are bytes: every name turns back into exactly its bytes, UTF-8 or not.
#include "storage/FileNames.h"

#include <QTest>

// Feeds valid and malformed UTF-8 names from one table through the FileNames conversions. Each row
// gives the raw bytes, the index where decoding first fails (-1 if it never does) and, for valid
// names, the expected text. The test function runs once per row and checks that the separate
// functions agree with each other.
class TestFileNames : public QObject
{
    Q_OBJECT
private slots:
    void bytesComeBackAsTheyWere_data();
    void bytesComeBackAsTheyWere();
};

void TestFileNames::bytesComeBackAsTheyWere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("firstInvalid");
    QTest::addColumn<QString>("asText"); // what a UTF-8 name reads as; empty for the others
    QTest::newRow("ASCII") << QByteArray("page.htm") << qsizetype(-1) << "page.htm";
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9 \xF0\x9F\x98\x80.htm") << qsizetype(-1)
                           << QString::fromUtf8("café 😀.htm");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.htm") << qsizetype(3) << QString();
    // E9 opens a three-byte sequence, but C3 is no continuation byte, so the failure is at index 0
    // although C3 A9 after it is a valid pair.
    QTest::newRow("Latin-1 beside UTF-8") << QByteArray("\xE9\xC3\xA9\xE9") << qsizetype(0) << QString();
    // C0 AF would decode to 2F, a slash, in two bytes where one is enough.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << qsizetype(1) << QString();
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80x") << qsizetype(0) << QString();
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << qsizetype(0) << QString();
    // The index is that of the lead byte whose sequence stays incomplete, here 2, not the end of
    // the name.
    QTest::newRow("cut off at the end") << QByteArray("gr\xC3") << qsizetype(2) << QString();
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80z") << qsizetype(1) << QString();
}

void TestFileNames::bytesComeBackAsTheyWere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, firstInvalid);
    QFETCH(QString, asText);
    QCOMPARE(FileNames::firstInvalidUtf8(bytes), firstInvalid);
    const QString name = FileNames::nameFromNative(bytes);
    QCOMPARE(FileNames::nativeName(name), bytes);
    QCOMPARE(FileNames::hasForeignBytes(name), firstInvalid >= 0);
    if (!asText.isEmpty())
        QCOMPARE(name, asText);
    // Two names of different bytes never read the same.
    QVERIFY(FileNames::nameFromNative(bytes + "\xFF") != FileNames::nameFromNative(bytes + "\xFE"));
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"

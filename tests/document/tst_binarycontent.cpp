// Which files a search reads as text: real binary files, texts in every codec the
// program reads, and files that are no regular files.
#include "document/BinaryContent.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestBinaryContent : public QObject
{
    Q_OBJECT
private slots:
    void contents_data();
    void contents();
    void realBinaryFiles();
    void onlyTheFirst8KiBCount();
    void noRegularFileIsNeverBinary();
    void everyByteInEveryPlace();
};

void TestBinaryContent::contents_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << false << QString();
    QTest::newRow("page with CR LF, tab, FF") << QByteArray("<p>\tx</p>\r\n\f\v") << false << QString();
    QTest::newRow("utf-8 with BOM") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9") << false << QString();
    QTest::newRow("latin-1 and windows-1252") << QByteArray("caf\xE9 \x93quoted\x94 \x80") << false << QString();
    QTest::newRow("invalid utf-8 is latin-1") << QByteArray("\xC3\x28 \xFF\xFE") << false << QString();
    QTest::newRow("log with colours") << QByteArray("\x1B[31mred\x1B[0m\n") << false << QString();
    QTest::newRow("utf-16le with BOM") << QByteArray("\xFF\xFEh\0i\0", 6) << false << QString();
    QTest::newRow("utf-16be with BOM") << QByteArray("\xFE\xFF\0h\0i", 6) << false << QString();
    QTest::newRow("utf-16 without BOM") << QByteArray("h\0i\0", 4) << true << "a NUL byte at offset 1";
    QTest::newRow("control byte") << QByteArray("abc\x01") << true << "the control byte 0x01 at offset 3";
    QTest::newRow("DEL") << QByteArray("a\x7F") << true << "the control byte 0x7f at offset 1";
    QTest::newRow("DOS end of file") << QByteArray("text\x1A") << true << "the control byte 0x1a at offset 4";
}

void TestBinaryContent::contents()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, binary);
    QFETCH(QString, reason);
    const BinaryVerdict verdict = judgeContent(bytes);
    QCOMPARE(verdict.binary, binary);
    QCOMPARE(verdict.reason(), reason);
}

void TestBinaryContent::realBinaryFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(image.save(png, "PNG"));
    QVERIFY(judgeFile(png).binary);
    // This test program is an ELF file.
    QVERIFY(judgeFile(QCoreApplication::applicationFilePath()).binary);

    // A page written as UTF-16 with its BOM is text, although half its bytes are NUL.
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16 = toUtf16.encode(QStringLiteral("<html>\r\n\u00e9t\u00e9</html>\r\n"));
    QVERIFY(utf16.contains('\0'));
    const QString page = dir.filePath(QStringLiteral("page.htm"));
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(utf16);
    file.close();
    QVERIFY(!judgeFile(page).binary);
}

void TestBinaryContent::onlyTheFirst8KiBCount()
{
    QByteArray bytes(kBinaryTestBytes, 'a');
    QVERIFY(!judgeContent(bytes + '\0').binary);
    bytes[kBinaryTestBytes - 1] = '\0';
    QCOMPARE(judgeContent(bytes).offset, kBinaryTestBytes - 1);
}

void TestBinaryContent::noRegularFileIsNeverBinary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!judgeFile(dir.path()).binary);
    QVERIFY(!judgeFile(dir.filePath(QStringLiteral("missing"))).binary);
    // A FIFO would block whoever opens it for reading; it is not opened.
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QVERIFY(!judgeFile(QFile::decodeName(fifo)).binary);
}

// Each byte value at each place of a page longer than a few blocks of sixteen, and at
// its very end: judged as that one byte is, at its own offset.
void TestBinaryContent::everyByteInEveryPlace()
{
    for (int value = 0; value < 256; ++value) {
        const uchar byte = uchar(value);
        const bool control = (byte < 0x20 && !QByteArrayView("\t\n\v\f\r\x1B").contains(char(byte))) || byte == 0x7F;
        for (const qsizetype at : {0, 1, 15, 16, 17, 31, 47, 48, 49, 50}) {
            QByteArray page(51, 'x');
            page[at] = char(byte);
            page[2] = '\xE9'; // bytes from 0x80 up are text in every place
            if (at == 2)
                continue;
            const BinaryVerdict verdict = judgeContent(page.first(qMin<qsizetype>(at + 1 + value % 3, page.size())));
            if (verdict.binary != control || (control && verdict.offset != at))
                QFAIL(qPrintable(QStringLiteral("byte 0x%1 at %2").arg(value, 2, 16, QLatin1Char('0')).arg(at)));
        }
    }
}

QTEST_GUILESS_MAIN(TestBinaryContent)
#include "tst_binarycontent.moc"

// The content test of "Add all incl text" on files of any size: a file too big to
// read whole is read in blocks and gets the same answer as if it were read whole.
#include "document/DocumentLimits.h"
#include "gather/ContentTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestContentTest : public QObject
{
    Q_OBJECT
private slots:
    void blocksAnswerAsTheWholeFile_data();
    void blocksAnswerAsTheWholeFile();
    void fileOverTheDocumentLimit_data();
    void fileOverTheDocumentLimit();
    void unreadableFileNeverPasses();

private:
    QString write(const QByteArray &bytes);
    QTemporaryDir m_dir;
    int m_files = 0;
};

QString TestContentTest::write(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("f%1.htm").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestContentTest::blocksAnswerAsTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("compareMode");
    QTest::addColumn<bool>("passes");
    const QString e = QString(QChar(0xE9));
    QTest::newRow("hit") << QByteArray("some text, a needle, more") << "needle" << 0 << true;
    QTest::newRow("no hit") << QByteArray("some text, a needl") << "needle" << 0 << false;
    QTest::newRow("case differs, exact") << QByteArray("a Needle") << "needle" << 0 << false;
    QTest::newRow("case differs, folded") << QByteArray("a Needle") << "NEEDLE" << 1 << true;
    QTest::newRow("UTF-8 accent folded") << QByteArray("le caf\xC3\xA9 ici") << "CAF" + QString(QChar(0xC9)) << 1 << true;
    QTest::newRow("Latin-1 file") << QByteArray("le caf\xE9 ici") << "caf" + e << 0 << true;
    // One byte that is not UTF-8, far behind the hit, makes the whole file Latin-1.
    QTest::newRow("UTF-8 hit, a fault after it") << QByteArray("\xC3\xA9t\xC3\xA9 and then \xFF") << e << 0 << false;
    QTest::newRow("the same text as Latin-1") << QByteArray("\xC3\xA9t\xC3\xA9 and then \xFF")
                                             << QString::fromUtf8("\xC3\x83\xC2\xA9") << 0 << true;
    QTest::newRow("valid UTF-8 is not Latin-1") << QByteArray("\xC3\xA9t\xC3\xA9")
                                               << QString::fromUtf8("\xC3\x83\xC2\xA9") << 0 << false;
    QTest::newRow("a sequence cut at the end") << QByteArray("abc \xC3") << QString::fromUtf8("\xC3\x83") << 0 << true;
    QTest::newRow("BOM is no text") << QByteArray("\xEF\xBB\xBFneedle") << QString(QChar(0xFEFF)) + "needle" << 0
                                    << false;
    QTest::newRow("BOM, hit") << QByteArray("\xEF\xBB\xBFneedle") << "needle" << 0 << true;
    QTest::newRow("BOM of a Latin-1 file is text") << QByteArray("\xEF\xBB\xBFx\xFF")
                                                   << QString::fromLatin1("\xEF\xBB\xBFx") << 0 << true;
    QTest::newRow("CR LF file, two lines") << QByteArray("one\r\ntwo\r\n") << "one\ntwo" << 0 << true;
    QTest::newRow("LF file, two lines") << QByteArray("one\ntwo\n") << "one\ntwo" << 0 << true;
    QTest::newRow("mixed file takes CR LF") << QByteArray("one\ntwo\r\nthree") << "one\ntwo" << 0 << false;
    QTest::newRow("mixed file, CR LF hit") << QByteArray("one\ntwo\r\nthree") << "two\nthree" << 0 << true;
    QTest::newRow("no line break in the file") << QByteArray("one two") << "one\ntwo" << 0 << false;
    QTest::newRow("half a surrogate pair") << QByteArray("x\xF0\x9F\x98\x80y")
                                           << QString(QChar(0xD83D)) << 0 << false;
    QTest::newRow("a pair whole") << QByteArray("x\xF0\x9F\x98\x80y") << QString::fromUtf8("\xF0\x9F\x98\x80y") << 0
                                  << true;
    QTest::newRow("empty filter") << QByteArray("x") << "" << 0 << true;
}

// Every case with the file read whole, and read in blocks as small as one byte, so
// that every hit, sequence, BOM and line break falls across a block's end somewhere.
void TestContentTest::blocksAnswerAsTheWholeFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, filter);
    QFETCH(int, compareMode);
    QFETCH(bool, passes);
    const QString path = write(bytes);
    QVERIFY(!path.isEmpty());
    QCOMPARE(fileContainsText(path, filter, compareMode), passes);
    for (const qint64 block : {1, 2, 3, 5, 64}) {
        if (fileContainsText(path, filter, compareMode, 0, block) != passes)
            QFAIL(qPrintable(QStringLiteral("read in blocks of %1 bytes: the other answer").arg(block)));
    }
}

void TestContentTest::fileOverTheDocumentLimit_data()
{
    QTest::addColumn<QByteArray>("end"); // written over the last bytes of the file
    QTest::addColumn<bool>("passes");
    QTest::newRow("hit across two blocks") << QByteArray("NEEDLE, then the end") << true;
    QTest::newRow("no hit") << QByteArray("NEEDL, then the end") << false;
    QTest::newRow("hit, then a byte that is not UTF-8") << QByteArray("NEEDLE \xFF") << true;
}

// A real file just over the limit, mostly a hole, with its text at the end.
void TestContentTest::fileOverTheDocumentLimit()
{
    QFETCH(QByteArray, end);
    QFETCH(bool, passes);
    const QString path = write(QByteArray());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = kMaxDocumentBytes + 4096;
    QVERIFY(file.resize(size));
    // The blocks are a power of two in size: the text begins just before one's end.
    QVERIFY(file.seek(kMaxDocumentBytes - 3));
    QVERIFY(file.write(end) == end.size());
    file.close();
    QCOMPARE(fileContainsText(path, QStringLiteral("needle"), 1), passes);
    QVERIFY(!fileContainsText(path, QStringLiteral("needle"), 0));
    QVERIFY(fileContainsText(path, QString(), 0)); // an empty filter: a file with text
}

void TestContentTest::unreadableFileNeverPasses()
{
    QVERIFY(!fileContainsText(m_dir.filePath(QStringLiteral("missing.htm")), QString(), 0, 0, 4));
    QVERIFY(!fileContainsText(m_dir.path(), QString(), 0, 0, 4)); // a folder
    QVERIFY(!fileContainsText(write(QByteArray()), QString(), 0, 0, 4)); // empty
}

QTEST_MAIN(TestContentTest)
#include "tst_contenttest.moc"

// The content test of "Add all incl text" on files of any size: a file too big to
// read whole is read in blocks and gets the same answer as if it were read whole.
#include "document/BinaryContent.h"
#include "document/DocumentLimits.h"
#include "document/RunDocument.h"
#include "gather/ContentMatch.h"
#include "gather/ContentTest.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestContentTest : public QObject
{
    Q_OBJECT
private slots:
    void blocksAnswerAsTheWholeFile_data();
    void blocksAnswerAsTheWholeFile();
    void fileOverTheDocumentLimit_data();
    void fileOverTheDocumentLimit();
    void unreadableFileNeverPasses();
    void byteSearchAnswersAsTheDocument();
    void binaryFilesSkipped();
    void listedFileAnswersAsByPath_data();
    void listedFileAnswersAsByPath();
    void listedNameNoLongerAFile();
    void textFilesOnlyAsTheWalkFilterJudges();

private:
    QString write(const QByteArray &bytes);
    QTemporaryDir m_dir;
    int m_files = 0;
};

QString TestContentTest::write(const QByteArray &bytes)
{
    QString path = m_dir.filePath(QStringLiteral("f%1.htm").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestContentTest::blocksAnswerAsTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Qt::CaseSensitivity>("compareMode");
    QTest::addColumn<bool>("passes");
    const QString e = QString(QChar(0xE9));
    QTest::newRow("hit") << QByteArray("some text, a needle, more") << "needle" << Qt::CaseSensitive << true;
    QTest::newRow("no hit") << QByteArray("some text, a needl") << "needle" << Qt::CaseSensitive << false;
    QTest::newRow("case differs, exact") << QByteArray("a Needle") << "needle" << Qt::CaseSensitive << false;
    QTest::newRow("case differs, folded") << QByteArray("a Needle") << "NEEDLE" << Qt::CaseInsensitive << true;
    QTest::newRow("UTF-8 accent folded") << QByteArray("le caf\xC3\xA9 ici") << "CAF" + QString(QChar(0xC9)) << Qt::CaseInsensitive << true;
    QTest::newRow("Latin-1 file") << QByteArray("le caf\xE9 ici") << "caf" + e << Qt::CaseSensitive << true;
    // One byte that is not UTF-8, far behind the hit, makes the whole file Latin-1.
    QTest::newRow("UTF-8 hit, a fault after it") << QByteArray("\xC3\xA9t\xC3\xA9 and then \xFF") << e << Qt::CaseSensitive << false;
    QTest::newRow("the same text as Latin-1") << QByteArray("\xC3\xA9t\xC3\xA9 and then \xFF")
                                             << QString::fromUtf8("\xC3\x83\xC2\xA9") << Qt::CaseSensitive << true;
    QTest::newRow("valid UTF-8 is not Latin-1") << QByteArray("\xC3\xA9t\xC3\xA9")
                                               << QString::fromUtf8("\xC3\x83\xC2\xA9") << Qt::CaseSensitive << false;
    QTest::newRow("a sequence cut at the end") << QByteArray("abc \xC3") << QString::fromUtf8("\xC3\x83") << Qt::CaseSensitive << true;
    QTest::newRow("BOM is no text") << QByteArray("\xEF\xBB\xBFneedle") << QString(QChar(0xFEFF)) + "needle" << Qt::CaseSensitive
                                    << false;
    QTest::newRow("BOM, hit") << QByteArray("\xEF\xBB\xBFneedle") << "needle" << Qt::CaseSensitive << true;
    QTest::newRow("BOM of a Latin-1 file is text") << QByteArray("\xEF\xBB\xBFx\xFF")
                                                   << QString::fromLatin1("\xEF\xBB\xBFx") << Qt::CaseSensitive << true;
    QTest::newRow("CR LF file, two lines") << QByteArray("one\r\ntwo\r\n") << "one\ntwo" << Qt::CaseSensitive << true;
    QTest::newRow("LF file, two lines") << QByteArray("one\ntwo\n") << "one\ntwo" << Qt::CaseSensitive << true;
    QTest::newRow("mixed file takes CR LF") << QByteArray("one\ntwo\r\nthree") << "one\ntwo" << Qt::CaseSensitive << false;
    QTest::newRow("mixed file, CR LF hit") << QByteArray("one\ntwo\r\nthree") << "two\nthree" << Qt::CaseSensitive << true;
    QTest::newRow("no line break in the file") << QByteArray("one two") << "one\ntwo" << Qt::CaseSensitive << false;
    QTest::newRow("half a surrogate pair") << QByteArray("x\xF0\x9F\x98\x80y")
                                           << QString(QChar(0xD83D)) << Qt::CaseSensitive << false;
    QTest::newRow("a pair whole") << QByteArray("x\xF0\x9F\x98\x80y") << QString::fromUtf8("\xF0\x9F\x98\x80y") << Qt::CaseSensitive
                                  << true;
    QTest::newRow("empty filter") << QByteArray("x") << "" << Qt::CaseSensitive << true;
    // Characters that fold to ASCII letters: a byte search on ASCII alone misses them.
    const QString kelvin = QString(QChar(0x212A));
    QTest::newRow("Kelvin sign folds to k") << QByteArray("o\xE2\x84\xAA" "ay") << "OKAY" << Qt::CaseInsensitive << true;
    QTest::newRow("Kelvin sign, exact") << QByteArray("o\xE2\x84\xAA" "ay") << "oKay" << Qt::CaseSensitive << false;
    QTest::newRow("long s folds to s") << QByteArray("a\xC5\xBFk") << "ASK" << Qt::CaseInsensitive << true;
    QTest::newRow("k finds the Kelvin sign") << QByteArray("\xE2\x84\xAA") << kelvin.toLower() << Qt::CaseInsensitive << true;
    QTest::newRow("Kelvin sign in a Latin-1 file") << QByteArray("\xE2\x84\xAA\xFF") << "k" << Qt::CaseInsensitive << false;
    QTest::newRow("Latin-1 capitals folded") << QByteArray("CAF\xC9 \xFF") << "caf" + e << Qt::CaseInsensitive << true;
    QTest::newRow("Latin-1 capitals, exact") << QByteArray("CAF\xC9 \xFF") << "CAF" + e << Qt::CaseSensitive << false;
    QTest::newRow("micro sign folds to mu") << QByteArray("5 \xB5m \xFF") << QString::fromUtf8("\xCE\xBCM") << Qt::CaseInsensitive
                                            << true;
    QTest::newRow("micro sign, exact") << QByteArray("5 \xB5m \xFF") << QString::fromUtf8("\xCE\xBCm") << Qt::CaseSensitive << false;
    QTest::newRow("character cut by the end") << QByteArray("caf\xC3\xA9") << e + "x" << Qt::CaseSensitive << false;
    QTest::newRow("lead byte of another character") << QByteArray("\xC3\xA8\xC3\xA9") << e << Qt::CaseSensitive << true;
    QTest::newRow("second BOM is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QString(QChar(0xFEFF)) + "x"
                                        << Qt::CaseSensitive << true;
    QTest::newRow("lone CR is no line break") << QByteArray("one\rtwo") << "one\ntwo" << Qt::CaseSensitive << false;
    QTest::newRow("CR LF file, folded lines") << QByteArray("One\r\nTWO") << "one\ntwo" << Qt::CaseInsensitive << true;
}

// Every case with the file read whole, and read in blocks as small as one byte, so
// that every hit, sequence, BOM and line break falls across a block's end somewhere.
void TestContentTest::blocksAnswerAsTheWholeFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, filter);
    QFETCH(Qt::CaseSensitivity, compareMode);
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
    QCOMPARE(fileContainsText(path, QStringLiteral("needle"), Qt::CaseInsensitive), passes);
    QVERIFY(!fileContainsText(path, QStringLiteral("needle"), Qt::CaseSensitive));
    QVERIFY(fileContainsText(path, QString(), Qt::CaseSensitive)); // an empty filter: a file with text
}

void TestContentTest::unreadableFileNeverPasses()
{
    QVERIFY(!fileContainsText(m_dir.filePath(QStringLiteral("missing.htm")), QString(), Qt::CaseSensitive, 0, 4));
    QVERIFY(!fileContainsText(m_dir.path(), QString(), Qt::CaseSensitive, 0, 4)); // a folder
    QVERIFY(!fileContainsText(write(QByteArray()), QString(), Qt::CaseSensitive, 0, 4)); // empty
}

// What a run's document finds in the bytes: the answer the byte search must give.
static bool documentAnswer(const QByteArray &bytes, QString filter, bool fold)
{
    if (bytes.isEmpty())
        return false;
    if (filter.isEmpty())
        return true;
    RunDocument document;
    document.load(bytes);
    if (!document.lfOnly())
        filter.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return document.find(1, filter, fold) > 0;
}

// Random files made of the pieces where a search on bytes can go wrong (characters
// that fold to ASCII, Latin-1 bytes, BOMs, every line-break style, a pair of
// surrogates, a byte that is not UTF-8), against filters made of the same.
void TestContentTest::byteSearchAnswersAsTheDocument()
{
    const QList<QByteArray> pieces{"k",        "K",    "s",    "ok",   "\xE2\x84\xAA", "\xC5\xBF", "\xC3\xA9",
                                   "\xC3\x89", "\xE9", "\xC9", "\xB5", "\xC2\xB5",     "\xCE\xBC", "\r\n",
                                   "\n",       "\r",   "\xEF\xBB\xBF", "\xF0\x9F\x98\x80", "\xFF", " "};
    const QStringList filters{"k", "K", "ok", "s", QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xC3\x89k"),
                              QString::fromUtf8("\xC2\xB5"), QString::fromUtf8("\xCE\xBC"), "k\nk", "\nok",
                              QString(QChar(0x212A)), QString(QChar(0xFEFF)) + "k", QString::fromLatin1("\xEF\xBB\xBF"),
                              QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xD83D)), QString::fromLatin1("\xFF"),
                              QString::fromLatin1("\xE9\r\n")};
    QRandomGenerator random(15);
    for (int file = 0; file < 600; ++file) {
        QByteArray bytes;
        for (int n = int(random.bounded(1, 9)); n > 0; --n)
            bytes += pieces.at(int(random.bounded(int(pieces.size()))));
        for (const QString &filter : filters)
            for (const bool fold : {false, true})
                if (ContentMatcher(filter, fold).matches(bytes) != documentAnswer(bytes, filter, fold))
                    QFAIL(qPrintable(QStringLiteral("%1 in %2 (%3): the other answer")
                                         .arg(filter, QString::fromLatin1(bytes.toHex(' ')),
                                              fold ? QStringLiteral("no case") : QStringLiteral("exact"))));
    }
}

void TestContentTest::binaryFilesSkipped()
{
    const QString binary = write(QByteArray("needle\0", 7) + QByteArray(20000, 'x') + "needle");
    const QString text = write(QByteArray("needle\tx"));
    QVERIFY(ContentTest(QStringLiteral("needle"), Qt::CaseSensitive).passes(binary));
    QVERIFY(!ContentTest(QStringLiteral("needle"), Qt::CaseSensitive, true).passes(binary));
    QVERIFY(!ContentTest(QStringLiteral("needle"), Qt::CaseSensitive, true).passes(binary, 0, 64)); // read in blocks
    QVERIFY(ContentTest(QStringLiteral("needle"), Qt::CaseSensitive, true).passes(text));
}

void TestContentTest::listedFileAnswersAsByPath_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("skipBinary");
    QTest::newRow("hit") << QByteArray("a Needle") << false;
    QTest::newRow("no hit") << QByteArray("a pin") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("hit past the binary test's bytes") << QByteArray(9000, 'x') + "needle" << true;
    QTest::newRow("binary, skipped") << QByteArray("needle\0", 7) << true;
    QTest::newRow("binary, taken") << QByteArray("needle\0", 7) << false;
}

// A file opened by its name in its folder gets the answer the test by path gives.
void TestContentTest::listedFileAnswersAsByPath()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, skipBinary);
    const QString path = write(bytes);
    const ContentTest test(QStringLiteral("needle"), Qt::CaseInsensitive, skipBinary);
    const int folder = ::open(QFile::encodeName(m_dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    const bool listed = test.passesListed(folder, QFile::encodeName(QFileInfo(path).fileName()), path);
    ::close(folder);
    QCOMPARE(listed, test.passes(path));
}

// What took a listed file's place since the listing never passes, and a FIFO is not
// waited on.
void TestContentTest::listedNameNoLongerAFile()
{
    const ContentTest test(QString(), Qt::CaseSensitive);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("now a folder")));
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("now a fifo"))).constData(), 0600) == 0);
    const int folder = ::open(QFile::encodeName(m_dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    for (const char *name : {"now a folder", "now a fifo", "gone"})
        QVERIFY2(!test.passesListed(folder, name, m_dir.filePath(QString::fromLatin1(name))), name);
    ::close(folder);
}

// Without a filter text only binary files fail, judged as the walk filter judges them:
// what cannot be read is taken, for whoever reads it next to report.
void TestContentTest::textFilesOnlyAsTheWalkFilterJudges()
{
    const QStringList paths{write("text"), write(QByteArray()), write(QByteArray("a\0b", 3)),
                            write(QByteArray(kBinaryTestBytes, 'x') + '\1'), write(QByteArray(100, 'x') + '\1'),
                            m_dir.filePath(QStringLiteral("missing.htm")), m_dir.path()};
    const ContentTest test = ContentTest::textFilesOnly();
    const int folder = ::open(QFile::encodeName(m_dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    QList<bool> judged, byPath, listed;
    for (const QString &path : paths) {
        judged << !judgeFile(path).binary;
        byPath << test.passes(path);
        listed << test.passesListed(folder, QFile::encodeName(QFileInfo(path).fileName()), path);
    }
    ::close(folder);
    QCOMPARE(judged, QList<bool>({true, true, false, true, false, true, true}));
    QCOMPARE(byPath, judged);
    QCOMPARE(listed, judged);
}

QTEST_MAIN(TestContentTest)
#include "tst_contenttest.moc"

// Content made of pieces is written, hashed and read back as the bytes it stands for,
// also when it has more pieces than one system call takes.
#include "storage/PiecedBytes.h"
#include "storage/WriteJournal.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Builds content from alternating slices of a shared base and small buffers of its own, and a
// plain QByteArray with the same bytes beside it. Size, hash, flattened bytes and a middle range
// are compared in memory first. The content is then written through a raw descriptor and the file
// read back.
class TestPiecedBytes : public QObject
{
    Q_OBJECT
private slots:
    void piecesAreTheBytes_data();
    void piecesAreTheBytes();
};

void TestPiecedBytes::piecesAreTheBytes_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<qint64>("offset"); // -1: at the file position
    QTest::newRow("none") << 0 << qint64(-1);
    QTest::newRow("a few") << 7 << qint64(-1);
    QTest::newRow("more than one writev takes") << 5000 << qint64(-1);
    QTest::newRow("from an offset") << 3000 << qint64(10);
}

void TestPiecedBytes::piecesAreTheBytes()
{
    QFETCH(int, pieces);
    QFETCH(qint64, offset);
    QByteArray base(100000, Qt::Uninitialized);
    // The fixed seed gives the same base and slices on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (char &c : base)
        c = char(random.bounded(256));
    PiecedBytes content = PiecedBytes::over(base);
    QByteArray expected;
    for (int i = 0; i < pieces; ++i) {
        if (i % 2) {
            const QByteArray own = QByteArray::number(i);
            content.appendOwn(own);
            expected += own;
        } else {
            // The start is at most 99949 and the length at most 49, so a slice ends by 99998,
            // inside the 100000 bytes; a length of 0 gives an empty piece.
            const qsizetype at = random.bounded(int(base.size() - 50));
            const qsizetype length = random.bounded(50);
            content.appendBase(at, length);
            expected += base.mid(at, length);
        }
    }
    QCOMPARE(content.size(), expected.size());
    QCOMPARE(content.toByteArray(), expected);
    QCOMPARE(content.hash(), WriteJournal::hashOf(expected.constData(), expected.size()));
    QCOMPARE(content.mid(5, 40), expected.mid(5, 40));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out"));
    // For offset 10 the file starts with ten bytes of x, which the write must leave in place.
    const QByteArray before(offset < 0 ? 0 : offset, 'x');
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Linux appends even positioned writes on an O_APPEND descriptor, so the flag is set only when
    // writing at the file position.
    const int fd = ::open(QFile::encodeName(path).constData(), offset < 0 ? O_WRONLY | O_APPEND : O_WRONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(content.writeTo(fd, offset), 0);
    ::close(fd);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before + expected);
}

QTEST_GUILESS_MAIN(TestPiecedBytes)
#include "tst_piecedbytes.moc"

// The content tests run ahead on worker threads: each answer is the one the test on
// the walking thread gives, whatever order the answers are asked in.
#include "gather/ContentTest.h"
#include "gather/ContentTestPool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestContentTestPool : public QObject
{
    Q_OBJECT
private slots:
    void answersAsTheTestOnItsOwn_data();
    void answersAsTheTestOnItsOwn();
    void endsWithTestsStillQueued();

private:
    QString write(const QByteArray &bytes);
    QTemporaryDir m_dir;
    int m_files = 0;
};

QString TestContentTestPool::write(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("f%1.htm").arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestContentTestPool::answersAsTheTestOnItsOwn_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("compareMode");
    QTest::newRow("exact") << "needle" << 0;
    QTest::newRow("without regard to case") << "NEEDLE" << 1;
    QTest::newRow("two lines") << "a\nneedle" << 0;
    QTest::newRow("accented, no case") << QString::fromUtf8("CAF\u00c9") << 1;
}

void TestContentTestPool::answersAsTheTestOnItsOwn()
{
    QFETCH(QString, filter);
    QFETCH(int, compareMode);
    QStringList paths;
    const QList<QByteArray> pages{"needle", "Needle", "a\r\nneedle", "a\nneedle", "none", "", "caf\xc3\xa9",
                                  "CAF\xe9", "caf\xc3"};
    for (int copy = 0; copy < 20; ++copy)
        for (const QByteArray &page : pages) {
            paths << write(page);
            QVERIFY(!paths.last().isEmpty());
        }
    paths << m_dir.filePath(QStringLiteral("missing.htm"));
    QList<bool> alone;
    for (const QString &path : paths)
        alone << fileContainsText(path, filter, compareMode);
    QVERIFY(alone.contains(true));
    QVERIFY(alone.contains(false));

    ContentTestPool pool(filter, compareMode);
    pool.start(paths.mid(0, paths.size() / 2));
    pool.start(paths.mid(0, 10)); // started twice: still one answer each
    QList<bool> pooled;
    for (const QString &path : paths) // the second half is asked without a start
        pooled << pool.passes(path);
    QCOMPARE(pooled, alone);
    QVERIFY(!pool.isStarted(paths.first())); // an answer is given once
}

void TestContentTestPool::endsWithTestsStillQueued()
{
    QStringList paths;
    for (int i = 0; i < 500; ++i)
        paths << write(QByteArray(4096, 'x') + "needle");
    {
        ContentTestPool pool(QStringLiteral("needle"), 0);
        pool.start(paths);
        QVERIFY(pool.passes(paths.at(3)));
    } // the walk abandoned: the rest is dropped or waited for, never left running
    QVERIFY(fileContainsText(paths.last(), QStringLiteral("needle"), 0));
}

QTEST_GUILESS_MAIN(TestContentTestPool)
#include "tst_contenttestpool.moc"

#include "app/CenterWindow.h"

#include <QTest>

class TestCenterWindow : public QObject
{
    Q_OBJECT
private slots:
    void arithmetic_data();
    void arithmetic();
};

void TestCenterWindow::arithmetic_data()
{
    QTest::addColumn<double>("screenW");
    QTest::addColumn<double>("screenH");
    QTest::addColumn<double>("windowW");
    QTest::addColumn<double>("windowH");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    QTest::newRow("odd difference loses its remainder") << 10560.0 << 7036.0 << 9600.0 << 6735.0 << true << 480 << 150;
    QTest::newRow("as wide as the screen") << 9600.0 << 9000.0 << 9600.0 << 6735.0 << false << 0 << 0;
    QTest::newRow("as high as the screen") << 19200.0 << 6735.0 << 9600.0 << 6735.0 << false << 0 << 0;
    QTest::newRow("half rounds to even, down") << 10000.5 << 8000.0 << 9600.0 << 6000.0 << true << 200 << 1000;
    QTest::newRow("half rounds to even, up") << 10001.5 << 8000.0 << 9600.0 << 6000.0 << true << 201 << 1000;
    QTest::newRow("larger than the screen goes negative") << 9000.0 << 6000.0 << 9600.0 << 6735.0 << true << -300 << -367;
    QTest::newRow("left offset beyond 16 bits stays 0") << 80000.0 << 9000.0 << 9600.0 << 6735.0 << false << 0 << 0;
    QTest::newRow("left offset at the 16-bit edge") << 9600.0 + 65534.0 << 9000.0 << 9600.0 << 6735.0 << true << 32767 << 1132;
    QTest::newRow("difference of one halves to 0") << 9601.0 << 9000.0 << 9600.0 << 6735.0 << false << 0 << 0;
}

void TestCenterWindow::arithmetic()
{
    QFETCH(double, screenW);
    QFETCH(double, screenH);
    QFETCH(double, windowW);
    QFETCH(double, windowH);
    QFETCH(bool, moves);
    QFETCH(int, left);
    QFETCH(int, top);
    const auto position = centeredPosition(screenW, screenH, windowW, windowH);
    QCOMPARE(position.has_value(), moves);
    if (moves)
        QCOMPARE(*position, QPoint(left, top));
}

QTEST_APPLESS_MAIN(TestCenterWindow)
#include "tst_centerwindow.moc"

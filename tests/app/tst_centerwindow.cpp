/*
 * Checks the arithmetic that centres a window on its screen, and the move that applies it.
 * centeredPosition() gets screen and window sizes as plain numbers and returns a position, or an
 * empty optional when the window is to stay where it is. CenterWindow() is then tried on a real
 * widget in three window states, of which only the normal one may be moved.
 */
#include "platform/CenterWindow.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

class TestCenterWindow : public QObject
{
    Q_OBJECT
private slots:
    void arithmetic_data();
    void arithmetic();
    void movesOnlyANormalWindow_data();
    void movesOnlyANormalWindow();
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

    // Left is (10560 - 9600) / 2 = 480. Top is 301 / 2 = 150.5, which becomes 150.
    QTest::newRow("odd difference loses its remainder") << 10560.0 << 7036.0 << 9600.0 << 6735.0 << true << 480 << 150;
    QTest::newRow("as wide as the screen") << 9600.0 << 9000.0 << 9600.0 << 6735.0 << false << 0 << 0;
    QTest::newRow("as high as the screen") << 19200.0 << 6735.0 << 9600.0 << 6735.0 << false << 0 << 0;
    // 400.5 counts as 400 and gives 200. In the next row 401.5 counts as 402 and gives 201, where
    // dropping the half first would give 200.
    QTest::newRow("half rounds to even, down") << 10000.5 << 8000.0 << 9600.0 << 6000.0 << true << 200 << 1000;
    QTest::newRow("half rounds to even, up") << 10001.5 << 8000.0 << 9600.0 << 6000.0 << true << 201 << 1000;
    // -735 / 2 = -367.5 becomes -367, so the fraction is cut towards zero.
    QTest::newRow("larger than the screen goes negative") << 9000.0 << 6000.0 << 9600.0 << 6735.0 << true << -300 << -367;
    // (80000 - 9600) / 2 = 35200 exceeds 32767, the offset that the next row still accepts.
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
    // An empty optional must not be dereferenced, so the offsets of the rows that don't move are
    // not compared.
    if (moves)
        QCOMPARE(*position, QPoint(left, top));
}

void TestCenterWindow::movesOnlyANormalWindow_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("normal") << int(Qt::WindowNoState);
    QTest::newRow("minimised") << int(Qt::WindowMinimized);
    QTest::newRow("maximised") << int(Qt::WindowMaximized);
}

void TestCenterWindow::movesOnlyANormalWindow()
{
    QFETCH(int, state);
    QWidget window;
    window.resize(300, 200);
    window.move(7, 9);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window) || state == Qt::WindowMinimized);
    window.setWindowState(Qt::WindowStates(state));
    // The window system may change the state later, so the position is read only once the state
    // has settled.
    QTRY_COMPARE(int(window.windowState()), state);
    const QPoint before = window.pos();
    CenterWindow(&window);
    if (state != Qt::WindowNoState) {
        QCOMPARE(window.pos(), before);
        return;
    }
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    QVERIFY2(std::abs(frame.center().x() - screen.center().x()) <= 2
                 && std::abs(frame.center().y() - screen.center().y()) <= 2,
             qPrintable(QStringLiteral("frame at %1,%2").arg(frame.x()).arg(frame.y())));
}

QTEST_MAIN(TestCenterWindow)
#include "tst_centerwindow.moc"

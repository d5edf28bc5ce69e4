// The splash and the About window with their tick counters.

#include "TestSupport.h"

#include "app/Controllers.h"
#include "auxwin/Form2.h"
#include "auxwin/ProgramInfo.h"
#include "auxwin/frmSplash.h"
#include "platform/DesktopShell.h"
#include "platform/Questions.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace TestSupport;

namespace {
// Drives a window's timer as if its interval had passed.
void tick(QTimer *timer, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

Form2 *openAbout(Form1 &form)
{
    form.mnuOmOss->trigger();
    const auto windows = form.findChildren<Form2 *>();
    return windows.isEmpty() ? nullptr : windows.last();
}
} // namespace

class TestSplashAbout : public QObject
{
    Q_OBJECT
private slots:
    void splashShowsVersionAndClosesOnSixthTick();
    void splashKeys_data();
    void splashKeys();
    void splashClicks();
    void startupShowsSplashModallyBeforeMainWindow();
    void firstAboutIsTimedLaterOnesWait();
    void secondUsBringsTimedWindowForward();
    void timedAboutClosedEarlyEndsTimedMode();
    void homepageOpensOnLeftPressOnly();
    void timedAboutEndsUnderItsHomepageMessage();
};

void TestSplashAbout::splashShowsVersionAndClosesOnSixthTick()
{
    FreshProgram program;
    qint16 ticks = 0;
    frmSplash splash(ticks);
    splash.show();
    QCOMPARE(splash.lblVersion->text(), QStringLiteral("Version 2.6.16"));
    QCOMPARE(splash.lblProductName->text(), QStringLiteral("Valdrix"));
    QVERIFY(splash.lblProductName->isHidden());
    // Only a notice too wide for its box in the desktop's font is made smaller.
    QCOMPARE(splash.notices[1]->font().pointSizeF(), 8.25);
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(224, 224, 224));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.Timer1->isActive());
    QCOMPARE(splash.Timer1->interval(), 750);

    tick(splash.Timer1, 5);
    QCOMPARE(ticks, qint16(5));
    QVERIFY(splash.isVisible());
    tick(splash.Timer1);
    QCOMPARE(ticks, qint16(6));
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.Timer1->isActive());
    QCOMPARE(splash.result(), int(QDialog::Accepted));
}

void TestSplashAbout::splashKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("arrow") << int(Qt::Key_Left) << false;
    QTest::newRow("function key") << int(Qt::Key_F5) << false;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << false;
}

void TestSplashAbout::splashKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    FreshProgram program;
    qint16 ticks = 0;
    frmSplash splash(ticks);
    splash.show();
    // The window sees the key before its controls, wherever it is sent.
    QTest::keyClick(splash.lblVersion, Qt::Key(key));
    QCOMPARE(splash.isVisible(), !closes);
    QCOMPARE(splash.Timer1->isActive(), !closes);
}

void TestSplashAbout::splashClicks()
{
    FreshProgram program;
    qint16 ticks = 0;
    frmSplash splash(ticks);
    splash.show();
    QTest::mouseClick(splash.Image2, Qt::LeftButton);
    QTest::mouseClick(splash.lblVersion, Qt::LeftButton);
    QTest::mouseClick(splash.notices[2], Qt::LeftButton);
    QVERIFY(splash.isVisible());
    QTest::mouseClick(splash.Frame1, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(splash.isVisible());
    // A free spot of the frame, right of the picture and above the version.
    const QPoint freeSpot(splash.Frame1->width() - 10, 10);
    QCOMPARE(splash.Frame1->childAt(freeSpot), nullptr);
    QTest::mouseClick(splash.Frame1, Qt::LeftButton, {}, freeSpot);
    QVERIFY(!splash.isVisible());
}

// End to end: start-up sets aboutTicks and runs the real modal splash; the main
// window is not shown until it has closed.
void TestSplashAbout::startupShowsSplashModallyBeforeMainWindow()
{
    FreshProgram program;
    Form1 form;
    bool sawSplash = false;
    int aboutTicksMeanwhile = 0;
    // The splash may see events while it is being shown; the key comes once it waits.
    QTimer::singleShot(0, [&] {
        auto *splash = qobject_cast<frmSplash *>(QApplication::activeModalWidget());
        sawSplash = splash && splash->isModal() && !form.isVisible();
        aboutTicksMeanwhile = int(programState().aboutTicks);
        if (splash)
            QTimer::singleShot(20, splash, [splash] { QTest::keyClick(splash, Qt::Key_Space); });
    });
    form.load();
    QVERIFY(sawSplash);
    QCOMPARE(aboutTicksMeanwhile, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestSplashAbout::firstAboutIsTimedLaterOnesWait()
{
    FreshProgram program;
    programState().aboutTicks = 1; // as start-up leaves it
    auto form = makeForm1();
    QPointer<Form2> about = openAbout(*form);
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    QCOMPARE(about->windowTitle(), QString());
    // No title bar at all: the desktop would fill an empty one with the program's name.
    QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about->geometry().center(), about->screen()->geometry().center());
    QVERIFY(about->Command1->isHidden());
    QCOMPARE(about->Label5->text(), QStringLiteral("2.6 Build: 16"));
    QCOMPARE(about->Timer1->interval(), 1000);

    tick(about->Timer1, 3);
    QCOMPARE(programState().aboutTicks, 4);
    QVERIFY(about->isVisible());
    tick(about->Timer1);
    QCOMPARE(programState().aboutTicks, 5);
    QTRY_VERIFY(about.isNull());

    about = openAbout(*form);
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About...."));
    QVERIFY(!(about->windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(about->Command1->isVisible());
    tick(about->Timer1, 10);
    QCOMPARE(programState().aboutTicks, 15);
    QVERIFY(about->isVisible());
    about->Command1->click();
    QTRY_VERIFY(about.isNull());

    // Escape stands for "&OK" and unloads the window too.
    about = openAbout(*form);
    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(about.isNull());
}

void TestSplashAbout::secondUsBringsTimedWindowForward()
{
    FreshProgram program;
    programState().aboutTicks = 1;
    auto form = makeForm1();
    Form2 *about = openAbout(*form);
    tick(about->Timer1, 2);
    const int timerId = about->Timer1->timerId();
    QCOMPARE(openAbout(*form), about);
    QCOMPARE(form->findChildren<Form2 *>().size(), 1);
    QCOMPARE(about->Timer1->timerId(), timerId); // not restarted
    QCOMPARE(about->windowTitle(), QString());
    QCOMPARE(programState().aboutTicks, 3);
    QPointer<Form2> watched(about);
    tick(about->Timer1, 2);
    QTRY_VERIFY(watched.isNull());
}

void TestSplashAbout::timedAboutClosedEarlyEndsTimedMode()
{
    FreshProgram program;
    programState().aboutTicks = 1;
    auto form = makeForm1();
    QPointer<Form2> about = openAbout(*form);
    QTest::keyClick(about, Qt::Key_Escape); // the timed window has no OK to stand for
    QVERIFY(about->isVisible());
    tick(about->Timer1);
    about->close(); // as the window manager would
    QTRY_VERIFY(about.isNull());

    about = openAbout(*form);
    tick(about->Timer1, 4);
    QVERIFY(about->isVisible()); // a later window never closes by itself
    QVERIFY(about->Command1->isVisible());
}

void TestSplashAbout::homepageOpensOnLeftPressOnly()
{
    FreshProgram program;
    ProgramInfo::setHomepageUrl(QStringLiteral("http://127.0.0.1:9/home"));
    QList<QUrl> opened;
    DesktopShell::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    auto form = makeForm1();
    Form2 *about = openAbout(*form);
    QCOMPARE(about->Label2->textFormat(), Qt::PlainText);
    QTest::mousePress(about->Label2, Qt::RightButton);
    QTest::mouseRelease(about->Label2, Qt::RightButton);
    QTest::mousePress(about->Label2, Qt::MiddleButton);
    QTest::mouseRelease(about->Label2, Qt::MiddleButton);
    QVERIFY(opened.isEmpty());
    QTest::mousePress(about->Label2, Qt::LeftButton);
    QTest::mouseRelease(about->Label2, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/home"))});

    // A desktop that refuses reports through the shell-open message; About stays.
    DesktopShell::setOpener([](const QUrl &) { return false; });
    QuestionScript script;
    QTest::mousePress(about->Label2, Qt::LeftButton);
    DesktopShell::setOpener({});
    ProgramInfo::setHomepageUrl(QString());
    QCOMPARE(script.asked().size(), 1);
    QVERIFY(script.askedTexts().first().startsWith(QStringLiteral("Unable to load 'http://127.0.0.1:9/home'")));
    QVERIFY(about->isVisible());
}

// End to end with the real message box: the timed window's four seconds run out while
// the homepage's failure message is up. The window goes, and its message with it.
void TestSplashAbout::timedAboutEndsUnderItsHomepageMessage()
{
    FreshProgram program;
    programState().aboutTicks = 1;
    DesktopShell::setOpener([](const QUrl &) { return false; });
    auto form = makeForm1();
    QPointer<Form2> about = openAbout(*form);
    QPointer<QWidget> message;
    QTimer::singleShot(0, [&] {
        message = QApplication::activeModalWidget();
        tick(about->Timer1, 4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (message)
            message->close(); // not reached when the window took its message along
    });
    QTest::mousePress(about->Label2, Qt::LeftButton);
    QTest::mouseRelease(form.get(), Qt::LeftButton);
    DesktopShell::setOpener({});
    QTRY_VERIFY(about.isNull());
    QVERIFY(message.isNull());
    QCOMPARE(programState().aboutTicks, 5);
}

QTEST_MAIN(TestSplashAbout)
#include "tst_splashabout.moc"

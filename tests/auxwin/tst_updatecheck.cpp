// The update check against a real HTTP server on 127.0.0.1 started by the test.

#include "LoopbackHttpServer.h"
#include "TestSupport.h"

#include "auxwin/Form6.h"
#include "auxwin/ProgramInfo.h"
#include "platform/TransferErrors.h"
#include "auxwin/VersionFile.h"
#include "platform/DesktopShell.h"
#include "platform/Questions.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QElapsedTimer>
#include <qpa/qwindowsysteminterface.h>

using namespace TestSupport;
using Answer = LoopbackHttpServer::Answer;

namespace {
// Drives the version check through the main form's menu entry and the window's own buttons, then
// compares the labels, the messages asked, the scratch copy vx.txt and the paths the server was
// asked for. The parser and the error table are also tested alone, without a request. A click on
// Command3 returns only when the check has ended, because the fetch waits in a local event loop
// inside it. Whatever must happen during the wait is therefore put on a single-shot timer before
// the click. Each test gets its own program state and server from init().
const QByteArray kVersionPath = "/valdrix/version.txt";

// Returns null when the trigger has left no child named Form6. While the window is open, a second
// call yields the same pointer, which checkShowsOnlineVersion() relies on.
Form6 *openUpdateCheck(Form1 &form)
{
    form.mnuVersion->trigger();
    return form.findChild<Form6 *>(QStringLiteral("Form6"));
}

// A click as the window system brings it: queued, so a wait that holds input back
// holds it too (QTest's clicks go straight to the widget).
void queueClick(QWidget *button)
{
    // Only the top-level widget is sure to have a native window, so the event goes there, with the
    // button's centre given both in that window's coordinates and in screen coordinates.
    QWindow *window = button->window()->windowHandle();
    const QPointF local = button->mapTo(button->window(), QPointF(button->rect().center()));
    const QPointF global = button->mapToGlobal(QPointF(button->rect().center()));
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    // The button state is the one after the event: LeftButton for the press above, NoButton here,
    // with LeftButton still named as the button that changed.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

bool showsHourglass(const QWidget *w)
{
    // The attribute is set only while the widget has a cursor of its own; cursor() alone could
    // report one inherited from a parent.
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor;
}
} // namespace

// Qt Test calls init() and cleanup() around every test function, and around every row of those
// that have a _data() partner, so no row sees the files or requests of another.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void versionFileItems_data();
    void versionFileItems();
    void errorTable();
    void checkShowsOnlineVersion();
    void failedChecksEndQuietly_data();
    void failedChecksEndQuietly();
    void closedPortReportsCannotConnect();
    void checkTwiceShowsSecondResult();
    void closingDuringFetchEndsItQuietly();
    void cancelWorksAtOnceDuringFetch();
    void downloadOpensPackageWithoutCheck();

private:
    // Both are empty between tests; init() fills them and cleanup() empties them in reverse order.
    std::unique_ptr<FreshProgram> m_program;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

void TestUpdateCheck::init()
{
    m_program = std::make_unique<FreshProgram>();
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->isListening());
    // The system picks a new port for each server, so the address has to be set again every time.
    ProgramInfo::setUpdateBaseUrl(m_server->baseUrl());
    // A default for tests that expect an answer; those that study the waiting itself set their own
    // time-out afterwards.
    ProgramInfo::setUpdateTimeoutMs(2000);
}

// Runs after a failed test too. The address and time-out are set through static functions and
// would otherwise outlast the server they were meant for.
void TestUpdateCheck::cleanup()
{
    ProgramInfo::setUpdateBaseUrl(QString());
    ProgramInfo::setUpdateTimeoutMs(0);
    m_server.reset();
    m_program.reset();
}

// Rows with ok set to false leave the last two columns blank, since versionFileItems() returns
// before comparing them.
void TestUpdateCheck::versionFileItems_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("online");
    QTest::addColumn<QString>("message");

    QTest::newRow("usual layout") << "2,7,17\r\nNew: faster scans\r\n" << true << "Version: 2.7  Build: 17"
                                  << "New: faster scans";
    QTest::newRow("lines ended by LF") << "2,7,17\nhello\nignored\n" << true << "Version: 2.7  Build: 17"
                                       << "hello";
    // Blanks around an item go, whether outside or inside its quotes, so the third item becomes
    // 17. The message line keeps its blanks, and its comma does not split it.
    QTest::newRow("spaces and quotes") << " \"2\" , 7 ,\" 17 \"\r\n  msg, with comma  " << true
                                       << "Version: 2.7  Build: 17" << "  msg, with comma  ";
    // The quotes make 2,5 a single item, so the version reads 2,5 then a dot then 7.
    QTest::newRow("quoted item keeps its comma") << "\"2,5\",7,17\r\nm" << true << "Version: 2,5.7  Build: 17"
                                                 << "m";
    // The third item ends at its comma, so the message is what remains of that same line and the
    // next line is not read.
    QTest::newRow("message after the third item's comma") << "2,7,17,rest of line\r\nnext" << true
                                                          << "Version: 2.7  Build: 17" << "rest of line";
    QTest::newRow("items on lines of their own") << "2\r\n7\r\n17\r\nmsg" << true << "Version: 2.7  Build: 17"
                                                 << "msg";
    // Items are kept as text; turned into numbers, 02 and 017 would lose their zeros.
    QTest::newRow("leading zeros as written") << "02,07,017\r\nm" << true << "Version: 02.07  Build: 017"
                                              << "m";
    // An empty line still counts as a message. Two rows further down, the text stops right after
    // the third item's line break, and that makes the whole file invalid.
    QTest::newRow("empty message line") << "2,7,17\r\n\r\n" << true << "Version: 2.7  Build: 17" << "";
    QTest::newRow("empty document") << "" << false << "" << "";
    QTest::newRow("two items") << "2,7\r\n" << false << "" << "";
    QTest::newRow("no message line") << "2,7,17\r\n" << false << "" << "";
    QTest::newRow("no line break at all") << "2,7,17" << false << "" << "";
}

void TestUpdateCheck::versionFileItems()
{
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QFETCH(QString, online);
    QFETCH(QString, message);
    // The result is an optional, so its members may be read only once ok is known to be true.
    const auto version = VersionFile::parse(file);
    QCOMPARE(version.has_value(), ok);
    if (!ok)
        return;
    QCOMPARE(version->onlineVersion(), online);
    QCOMPARE(version->message, message);
}

void TestUpdateCheck::errorTable()
{
    QCOMPARE(transferErrorMessage(7), QStringLiteral("Out of memory"));
    QCOMPARE(transferErrorMessage(35761), QStringLiteral("Request timed out"));
    QCOMPARE(transferErrorMessage(35779), QStringLiteral("Incorrect User name."));
    QCOMPARE(transferErrorMessage(35780), QStringLiteral("Incorrect password."));
    QCOMPARE(transferErrorMessage(35924), QStringLiteral("Unable to cache file."));
    // A code without an entry gives no value rather than an empty text, which lets the caller tell
    // silence from a message.
    QCOMPARE(transferErrorMessage(35766), std::nullopt); // not listed: nothing is shown
    QCOMPARE(transferErrorMessage(0), std::nullopt);
}

void TestUpdateCheck::checkShowsOnlineVersion()
{
    // The markup shows that the server's text is displayed literally: the tags must appear in
    // Label8 as typed.
    const QByteArray body = "2,7,17\r\nVersion 2.7 <b>is</b> out\r\n";
    m_server->route(kVersionPath, Answer{200, body});
    auto form = makeForm1();
    Form6 *window = openUpdateCheck(*form);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Check for Upgrades"));
    QCOMPARE(window->Label2->text(), QStringLiteral("2.6 Build: 16"));
    QCOMPARE(window->Label7->text(), QString());
    QCOMPARE(window->Label8->text(), QString());
    QVERIFY(m_server->requestedPaths().isEmpty()); // nothing before "Yes"

    QuestionScript script;
    window->Command3->click();
    // A successful check reports through the labels alone and puts up no message.
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(m_server->requestedPaths(), QList<QByteArray>{kVersionPath});
    QCOMPARE(window->Label7->text(), QStringLiteral("Version: 2.7  Build: 17"));
    QCOMPARE(window->Label8->text(), QStringLiteral("Version 2.7 <b>is</b> out"));
    QCOMPARE(window->Label8->textFormat(), Qt::PlainText);
    QCOMPARE(window->Label7->textFormat(), Qt::PlainText);
    QVERIFY(!showsHourglass(window));
    // The scratch copy holds the answer byte for byte, line ends included, not the parsed items.
    QCOMPARE(readAll(AppFolder::scratchFile("vx.txt")), body);

    // The menu item again brings the same window forward.
    QCOMPARE(openUpdateCheck(*form), window);
    QCOMPARE(form->findChildren<Form6 *>().size(), 1);
    QCOMPARE(window->Label7->text(), QStringLiteral("Version: 2.7  Build: 17"));
}

// Every failure ends quietly: the labels keep what they showed, the pointer comes back,
// and only the transfer error table speaks.
void TestUpdateCheck::failedChecksEndQuietly_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The kind selects which flag of the answer, or which obstacle on disk,
    // failedChecksEndQuietly() sets up.
    QTest::addColumn<int>("kind"); // 0 plain, 1 never answers, 2 endless body, 3 huge length,
                                   // 4 the local copy cannot be written, 5 a link stands there
    QTest::addColumn<QStringList>("messages");

    // Two items are too few for the parser, and a file that does not parse is passed over without
    // a message.
    QTest::newRow("short file") << 200 << QByteArray("2,7") << 0 << QStringList();
    QTest::newRow("empty file") << 200 << QByteArray() << 0 << QStringList();
    QTest::newRow("error page 404") << 404 << QByteArray("<html>2,7,17\r\nNot found</html>\r\n") << 0
                                    << QStringList{"Unable to open URL"};
    // This body would parse, so the row fails if the check ever reads the text without looking at
    // the status first.
    QTest::newRow("server error 500") << 500 << QByteArray("2,7,17\r\noops\r\n") << 0
                                      << QStringList{"Unable to complete request"};
    QTest::newRow("slow answer past the time-out") << 200 << QByteArray() << 1
                                                   << QStringList{"Request timed out"};
    // With no length announced, only a limit on the bytes taken in can end this one before the
    // time-out.
    QTest::newRow("body without end") << 200 << QByteArray("2,7,17\r\n") << 2
                                      << QStringList{"Unable to retrieve data"};
    QTest::newRow("a gigabyte announced") << 200 << QByteArray("2,7,17\r\n") << 3
                                          << QStringList{"Unable to retrieve data"};
    QTest::newRow("local copy cannot be written") << 200 << QByteArray("2,7,17\r\nmsg\r\n") << 4
                                                  << QStringList();
    QTest::newRow("link at the local copy") << 200 << QByteArray("2,7,17\r\nmsg\r\n") << 5 << QStringList();
}

void TestUpdateCheck::failedChecksEndQuietly()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(QStringList, messages);
    Answer answer{status, body};
    answer.never = kind == 1;
    answer.endless = kind == 2;
    answer.claimHuge = kind == 3;
    m_server->route(kVersionPath, answer);
    // Silence has to last beyond the hourglass sample at 100 ms, yet end soon, hence 300 ms. The
    // other kinds get 5 seconds, so that the time-out does not overtake the failure they are
    // about.
    ProgramInfo::setUpdateTimeoutMs(kind == 1 ? 300 : 5000);
    // A directory standing at the file's path makes it impossible to open for writing.
    if (kind == 4)
        QVERIFY(QDir().mkpath(AppFolder::scratchFile("vx.txt")));
    QTemporaryDir outside;
    const QString linkTarget = outside.filePath("precious.txt");
    // The link leads out of the scratch folder; following it when writing would overwrite the
    // target, which is compared at the end.
    if (kind == 5)
        QVERIFY(writeAll(linkTarget, "precious") && QFile::link(linkTarget, AppFolder::scratchFile("vx.txt")));
    auto form = makeForm1();
    Form6 *window = openUpdateCheck(*form);
    // Known texts, so that a label cleared by a failed check is noticed as well as one that was
    // filled.
    window->Label7->setText(QStringLiteral("earlier"));
    window->Label8->setText(QStringLiteral("earlier message"));

    QuestionScript script;
    bool hourglassMeanwhile = false;
    // Fires only if the fetch is still waiting after 100 ms, which is certain just for the answer
    // that never comes; the result is therefore checked for kind 1 alone.
    QTimer::singleShot(100, window, [&] { hourglassMeanwhile = showsHourglass(window); });
    window->Command3->click();
    QCOMPARE(script.askedTexts(), messages);
    if (kind == 1)
        QVERIFY(hourglassMeanwhile);
    // Transfer messages are plain notices with an OK button and no icon.
    for (const Questions::Asked &asked : script.asked()) {
        QCOMPARE(asked.buttons, Questions::Buttons::Ok);
        QCOMPARE(asked.icon, Questions::Icon::None);
    }
    QCOMPARE(window->Label7->text(), QStringLiteral("earlier"));
    QCOMPARE(window->Label8->text(), QStringLiteral("earlier message"));
    QVERIFY(!showsHourglass(window));
    QVERIFY(window->isVisible());
    // The cap holds: far less than the server offered was taken in.
    if (kind == 2 || kind == 3)
        QVERIFY(!QFile::exists(AppFolder::scratchFile("vx.txt")));
    if (kind == 5)
        QCOMPARE(readAll(linkTarget), QByteArray("precious"));
}

void TestUpdateCheck::closedPortReportsCannotConnect()
{
    // Listening briefly on port 0 obtains a free port from the system; once the probe is closed, a
    // connection to it is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    ProgramInfo::setUpdateBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    auto form = makeForm1();
    Form6 *window = openUpdateCheck(*form);
    QuestionScript script;
    window->Command3->click();
    QCOMPARE(script.askedTexts(), QStringList{"Cannot connect."});
    QCOMPARE(window->Label7->text(), QString());
    QVERIFY(!showsHourglass(window));
}

void TestUpdateCheck::checkTwiceShowsSecondResult()
{
    m_server->route(kVersionPath, Answer{200, "2,7,17\r\nfirst\r\n"});
    auto form = makeForm1();
    Form6 *window = openUpdateCheck(*form);
    window->Command3->click();
    QCOMPARE(window->Label8->text(), QStringLiteral("first"));
    // Routing the same path again replaces its answer. This one ends its lines with LF alone.
    m_server->route(kVersionPath, Answer{200, "3,0,1\nsecond\n"});
    window->Command3->click();
    QCOMPARE(window->Label7->text(), QStringLiteral("Version: 3.0  Build: 1"));
    QCOMPARE(window->Label8->text(), QStringLiteral("second"));
    // The second answer is 13 bytes against 15 for the first, so a copy that was not truncated
    // would show leftovers here.
    QCOMPARE(readAll(AppFolder::scratchFile("vx.txt")), QByteArray("3,0,1\nsecond\n"));

    // Closed and opened again, the window starts with empty labels.
    QPointer<Form6> watched(window);
    window->Command2->click();
    // The window is deleted from the event loop after closing, so this waits; reopening sooner
    // could find the old one.
    QTRY_VERIFY(watched.isNull());
    window = openUpdateCheck(*form);
    QCOMPARE(window->Label7->text(), QString());
    QCOMPARE(window->Label8->text(), QString());
}

// The window closed (and deleted) while the fetch waits: the wait ends at once,
// nothing is shown and nothing touches the window any more.
void TestUpdateCheck::closingDuringFetchEndsItQuietly()
{
    Answer never;
    never.never = true;
    m_server->route(kVersionPath, never);
    // A minute of time-out against the 10 second bound below: only closing the window can explain
    // an early return.
    ProgramInfo::setUpdateTimeoutMs(60000);
    auto form = makeForm1();
    QPointer<Form6> window = openUpdateCheck(*form);
    QuestionScript script;
    // The window is the timer's context, so the close cannot run on a deleted object.
    QTimer::singleShot(50, window, [&window] { window->close(); });
    QElapsedTimer clock;
    clock.start();
    window->Command3->click();
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(script.asked().size(), 0);
    QTRY_VERIFY(window.isNull());
    QVERIFY(!QFile::exists(AppFolder::scratchFile("vx.txt")));
}

// While the fetch waits, "&Cancel" closes the window at once and ends the check quietly;
// a click on the window's other buttons meanwhile does nothing, then or later.
void TestUpdateCheck::cancelWorksAtOnceDuringFetch()
{
    Answer never;
    never.never = true;
    m_server->route(kVersionPath, never);
    ProgramInfo::setUpdateTimeoutMs(20000);
    QList<QUrl> opened;
    DesktopShell::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    auto form = makeForm1();
    QPointer<Form6> window = openUpdateCheck(*form);
    // Queued mouse events need a native window that is really on screen; before this wait there
    // may be none to receive them.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QuestionScript script;
    // Cancel comes last, so the two clicks before it would have their effect first if input were
    // let through: a URL in opened, or a second request at the server.
    QTimer::singleShot(100, window, [&window] {
        queueClick(window->Command1); // download
        queueClick(window->Command3); // check again
        queueClick(window->Command2); // cancel
    });
    QElapsedTimer clock;
    clock.start();
    window->Command3->click();
    // Read before the waits below, so that only the time spent inside the click is measured.
    const qint64 waited = clock.elapsed();
    QTRY_VERIFY(window.isNull());
    QTest::qWait(50); // anything still queued has its turn
    // The opener refers to the local list, so it is removed before the comparisons, where a
    // failure returns from the function at once.
    DesktopShell::setOpener({});
    QVERIFY2(waited < 10000, qPrintable(QString::number(waited)));
    QCOMPARE(script.askedTexts(), QStringList());
    QCOMPARE(opened, QList<QUrl>());
    // The single request is from the direct click; the queued Command3 click added none.
    QCOMPARE(m_server->requestedPaths(), QList<QByteArray>{kVersionPath});
    QVERIFY(!QFile::exists(AppFolder::scratchFile("vx.txt")));
}

void TestUpdateCheck::downloadOpensPackageWithoutCheck()
{
    QList<QUrl> opened;
    DesktopShell::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    auto form = makeForm1();
    Form6 *window = openUpdateCheck(*form);
    window->Command1->click();
    DesktopShell::setOpener({});
    // The address is built from the same base as the version file's, and handed to the desktop
    // without a check having been made.
    QCOMPARE(opened, QList<QUrl>{QUrl(m_server->baseUrl() + "/valdrix/vx_upd.zip")});
    QVERIFY(m_server->requestedPaths().isEmpty()); // the browser downloads, not we
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"

// OpenWithShell: the hourglass, the request the desktop gets, and the one message.
#include "platform/DesktopShell.h"
#include "platform/OpenWithShell.h"
#include "platform/Questions.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

// A replaced opener decides whether the desktop accepts the request, while QuestionScript or
// ModalAnswerer catches the message. desktopWithoutABrowser alone leaves the desktop's own opener
// in place.
class TestOpenWithShell : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and each data row. The openers may capture a test's locals by
    // reference, so none may stay set once that test has returned.
    void cleanup() { DesktopShell::setOpener({}); }
    void asksTheDesktopWithTheHourglass_data();
    void asksTheDesktopWithTheHourglass();
    void refusalIsReportedInTheOneMessage();
    void desktopWithoutABrowser();
    void realMessageBoxShowsTheOrdinaryPointer();
};

void TestOpenWithShell::asksTheDesktopWithTheHourglass_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("url");
    // The space in the folder name checks that a path becomes a file URL as a whole, while the
    // address in the next row must stay the URL it is.
    QTest::newRow("file") << "/tmp/some folder/tmp2.html" << QUrl::fromLocalFile("/tmp/some folder/tmp2.html");
    QTest::newRow("address") << "http://www.valdrix.net/valdrix/vx_upd.zip"
                             << QUrl("http://www.valdrix.net/valdrix/vx_upd.zip");
}

void TestOpenWithShell::asksTheDesktopWithTheHourglass()
{
    QFETCH(QString, target);
    QFETCH(QUrl, url);
    QList<QUrl> requested;
    bool hourglass = false;
    // The pointer is sampled during the request, because it must be back to normal by the time
    // OpenWithShell returns. overrideCursor() is null when no override is set, hence the test
    // before shape().
    DesktopShell::setOpener([&](const QUrl &u) {
        requested << u;
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return true;
    });
    QuestionScript script;
    OpenWithShell(nullptr, target);
    // Comparing the whole list also proves that the desktop was asked exactly once.
    QCOMPARE(requested, QList<QUrl>{url});
    QVERIFY(hourglass);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(script.asked().isEmpty());
}

void TestOpenWithShell::refusalIsReportedInTheOneMessage()
{
    DesktopShell::setOpener([](const QUrl &) { return false; });
    QuestionScript script;
    // Set before the call, because the message is asked and answered inside OpenWithShell.
    script.answer(Questions::Answer::Ok);
    OpenWithShell(nullptr, QStringLiteral("/x/tmp.html"));
    QCOMPARE(script.askedTexts(),
             QStringList{"Unable to load '/x/tmp.html' : No application is associated with the "
                         "specified file for this operation (Error 31)"});
    QCOMPARE(script.asked().first().title, QStringLiteral("Valdrix"));
    QCOMPARE(script.asked().first().buttons, Questions::Buttons::Ok);
    QCOMPARE(script.asked().first().icon, Questions::Icon::None);
    QVERIFY(!QApplication::overrideCursor());
}

// The desktop's own opener, on a desktop where nothing can open a page: the request
// fails and the user is told, and the program goes on.
void TestOpenWithShell::desktopWithoutABrowser()
{
    QTemporaryDir emptyPath;
    // PATH belongs to the whole process, so the old value is kept for the tests that follow. With
    // an empty folder as PATH, an opener that starts a helper program by name finds none.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    QuestionScript script;
    const QString page = emptyPath.filePath(QStringLiteral("tmp.html"));
    // The page really exists, so a missing file cannot be the reason for the failure.
    TestSupport::writeAll(page, "<p>x</p>\r\n");
    OpenWithShell(nullptr, page);
    // Restored before the checks: a failing QCOMPARE returns from the function at once and would
    // leave the later tests with the empty PATH.
    qputenv("PATH", oldPath);
    QCOMPARE(script.askedTexts().size(), 1);
    // Only the start and the end are compared; the reason between them is left open.
    QVERIFY(script.askedTexts().first().startsWith("Unable to load '" + page + "' : "));
    QVERIFY(script.askedTexts().first().endsWith(" (Error 31)"));
    QVERIFY(!QApplication::overrideCursor());
}

// The real message box, as a user sees it: the target as plain text, and the
// ordinary pointer over it.
void TestOpenWithShell::realMessageBoxShowsTheOrdinaryPointer()
{
    DesktopShell::setOpener([](const QUrl &) { return false; });
    QString text;
    // The starting values of format and hourglassOverBox are the opposite of what is expected, so
    // the checks fail if the callback is never run.
    Qt::TextFormat format = Qt::RichText;
    bool hourglassOverBox = true;
    // OpenWithShell does not return while the modal box is up, so the answerer has to exist before
    // the call. It reads the box while it is showing and then closes it with Ok.
    TestSupport::ModalAnswerer answerer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        format = box->textFormat();
        hourglassOverBox = QApplication::overrideCursor() != nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    OpenWithShell(nullptr, QStringLiteral("/x/<b>page</b>.html"));
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
    QCOMPARE(text, QStringLiteral("Unable to load '/x/<b>page</b>.html' : No application is associated with the "
                                  "specified file for this operation (Error 31)"));
    // text() gives back the tags in either format; it is the plain format that makes the box show
    // them as characters instead of bold type.
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(!hourglassOverBox);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestOpenWithShell)
#include "tst_openwithshell.moc"

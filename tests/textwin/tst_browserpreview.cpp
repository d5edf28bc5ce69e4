// "View code in browser" (tmp2.html) and the text windows' "View in &Browser" (tmp.html).
#include "TestSupport.h"
#include "gather/BrowserLists.h"
#include "platform/DesktopShell.h"
#include "platform/Questions.h"
#include "textwin/EditClipboard.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using TestSupport::readAll;

// Each test builds a Form1 over a fresh application folder, runs a preview command and compares
// three results: the bytes of the page file, the addresses handed to the opener, and the questions
// asked. Qt Test runs init() and cleanup() around every data row, so no row sees pages or
// addresses left by another. The opener set in init() only records, which is why no browser
// starts.
class TestBrowserPreview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyPreviewWritesNothing();
    void previewTextGoesToTmp2AndIsOpened();
    void pageKeepsTheCodecOfItsFile_data();
    void pageKeepsTheCodecOfItsFile();
    void documentWindowUsesItsOwnPage_data();
    void documentWindowUsesItsOwnPage();
    void pageThatCannotBeWrittenOpensNothing_data();
    void pageThatCannotBeWrittenOpensNothing();
    void linkOrMissingFolderIsReported_data();
    void linkOrMissingFolderIsReported();

private:
    // Depends on m_program, so it can be used only between init() and cleanup(); the data
    // functions run before init() and cannot call it.
    QString page(const char *name) const { return m_program->appFolder.filePath(QString::fromLatin1(name)); }
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    // Kept in order of opening and with duplicates, so two clicks on the same page leave two equal
    // entries.
    QList<QUrl> m_opened;
};

void TestBrowserPreview::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    m_opened.clear();
    // The lambda captures this and writes to m_opened, so it must not outlive the test object;
    // cleanup() replaces it with an empty function.
    DesktopShell::setOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

void TestBrowserPreview::cleanup()
{
    DesktopShell::setOpener({});
    m_program.reset();
}

void TestBrowserPreview::emptyPreviewWritesNothing()
{
    auto form = TestSupport::makeForm1();
    // The old bytes serve as a marker: if the command wrote even an empty page, they would be
    // gone.
    TestSupport::writeAll(page("tmp2.html"), "old");
    QuestionScript script;
    form->Command11->click();
    QCOMPARE(script.askedTexts(), QStringList{"There is no file text within the Document Text Box!"});
    QCOMPARE(readAll(page("tmp2.html")), QByteArray("old"));
    QVERIFY(m_opened.isEmpty());
}

void TestBrowserPreview::previewTextGoesToTmp2AndIsOpened()
{
    auto form = TestSupport::makeForm1();
    QuestionScript script;
    // The first click only leaves an earlier page behind. The second must replace it whole, so
    // none of "first" may remain in the bytes compared below.
    form->Text1->setPlainText(QStringLiteral("<b>first</b>"));
    form->Command11->click();
    form->Text1->setHtml(QStringLiteral("<p>second <b>page</b></p><p>caf\u00e9\u00a0x</p>"));
    form->Command11->click();
    // The plain text the box shows, without markup; a no-break space stays one.
    QCOMPARE(readAll(page("tmp2.html")), QByteArray("second page\r\ncaf\xC3\xA9\xC2\xA0x\r\n"));
    // Opening the same page again is not suppressed: two clicks give two openings.
    QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(page("tmp2.html")), QUrl::fromLocalFile(page("tmp2.html"))}));
    QVERIFY(!QFile::exists(page("tmp.html")));
    QVERIFY(script.asked().isEmpty());
}

// A page previewed from the file list goes to the browser in its own codec, from the
// main window and from the document window alike: a Latin-1 page that names its
// charset must not show "cafÃ©". A text set anew is UTF-8 again.
void TestBrowserPreview::pageKeepsTheCodecOfItsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");
    // The single bytes E9 and A0 must come back as single bytes. The only difference between the
    // two columns is the CR LF added at the end.
    QTest::newRow("Latin-1") << QByteArray("<meta charset=\"iso-8859-1\">caf\xE9\xA0\r\nx")
                             << QByteArray("<meta charset=\"iso-8859-1\">caf\xE9\xA0\r\nx\r\n");
    // The literal is split after BF because a hex escape takes in every hex digit that follows,
    // and the c, a and f of "caf" are all hex digits. The mark is expected once in the page,
    // neither dropped nor doubled.
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9")
                                                  << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\n");
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << QByteArray("caf\xC3\xA9\r\n");
}

void TestBrowserPreview::pageKeepsTheCodecOfItsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    QTemporaryDir pages;
    QVERIFY(TestSupport::writeAll(pages.filePath("page.htm"), file));
    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(pages.path());
    form->File1->setFolder(pages.path());
    // The page has a temporary folder of its own, so the list holds exactly one entry and item(0)
    // below is certain to be it.
    QCOMPARE(form->File1->count(), 1);
    // Emitting the signal runs the slots connected to it, as a click on the entry would, without
    // needing mouse coordinates.
    emit form->File1->itemClicked(form->File1->item(0));
    QuestionScript script;
    form->Command11->click();
    QCOMPARE(readAll(page("tmp2.html")), written);
    // The document window receives the preview's text here. Its page must have the same bytes as
    // tmp2.html, so the codec has to travel along with the text.
    form->Image1->click();
    auto *window = form->findChild<frmDocTxt *>();
    QVERIFY(window);
    window->cmdDefBrow->click();
    QCOMPARE(readAll(page("tmp.html")), written);
    QVERIFY(script.asked().isEmpty());

    // Setting a text directly cuts the tie to the file: é is now expected as C3 A9 even in the
    // Latin-1 row, and without a byte-order mark in the row that had one.
    form->Text1->setPlainText(QString::fromUtf8("new \u00e9"));
    form->Command11->click();
    QCOMPARE(readAll(page("tmp2.html")), QByteArray("new \xC3\xA9\r\n"));
}

void TestBrowserPreview::documentWindowUsesItsOwnPage_data()
{
    QTest::addColumn<bool>("fromToolbar");
    QTest::newRow("button") << false;
    QTest::newRow("toolbar View") << true;
}

void TestBrowserPreview::documentWindowUsesItsOwnPage()
{
    QFETCH(bool, fromToolbar);
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(page("tmp2.html"), "main");
    form->Image1->click(); // an empty preview: the window opens empty
    auto *window = form->findChild<frmDocTxt *>();
    QVERIFY(window);
    QuestionScript script;
    if (fromToolbar)
        window->Toolbar1->findChild<QAction *>(QStringLiteral("View"))->trigger();
    else
        window->cmdDefBrow->click();
    // Unlike the main window's command, which refuses an empty preview with a message, this window
    // writes a page for an empty box: no text plus the closing line break, two bytes in all.
    QCOMPARE(readAll(page("tmp.html")), QByteArray("\r\n"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(page("tmp.html"))});
    QCOMPARE(readAll(page("tmp2.html")), QByteArray("main"));
    QVERIFY(script.asked().isEmpty());
}

void TestBrowserPreview::pageThatCannotBeWrittenOpensNothing_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("message");
    // The path is filled in by the test itself, since the application folder does not exist yet
    // when the rows are made.
    const QString unable = QStringLiteral("Unable to write '%1' : Path/File access error (Error 75). Nothing has been opened.");
    QTest::newRow("main window") << "Command11" << "tmp2.html" << unable;
    QTest::newRow("document window button") << "cmdDefBrow" << "tmp.html" << unable;
    // The toolbar rows expect a fixed text without %1: the same failed write is reported
    // differently by the button and by the toolbar.
    QTest::newRow("document window toolbar")
        << "docView" << "tmp.html"
        << "The Windows file SHDOCVW.DLL is not installed properly within your windows system directory. "
           "Please use an external web browser for viewing these pages.";
    QTest::newRow("log viewer toolbar")
        << "logView" << "tmp.html"
        << "The Windows file SHDOCVW.DLL is not installed properly within your windows system directory. "
           "Please use an external web browser for viewing these pages.";
}

// A folder where the page should be stands for a page that cannot be written.
void TestBrowserPreview::pageThatCannotBeWrittenOpensNothing()
{
    QFETCH(QString, source);
    QFETCH(QString, pageName);
    QFETCH(QString, message);
    auto form = TestSupport::makeForm1();
    form->Text1->setPlainText(QStringLiteral("text"));
    const QString path = m_program->appFolder.filePath(pageName);
    QVERIFY(QDir().mkpath(path));
    QuestionScript script;
    if (source == QLatin1String("Command11")) {
        form->Command11->click();
    } else if (source == QLatin1String("logView")) {
        // The log file is written before the menu command so that the viewer has something to load
        // when it opens.
        TestSupport::writeAll(m_program->appFolder.filePath("logfile.txt"), "log\r\n");
        form->mnuViewLog->trigger();
        form->findChild<frmLogView *>()->Toolbar1->findChild<QAction *>(QStringLiteral("View"))->trigger();
    } else {
        form->Image1->click();
        auto *window = form->findChild<frmDocTxt *>();
        if (source == QLatin1String("cmdDefBrow"))
            window->cmdDefBrow->click();
        else
            window->Toolbar1->findChild<QAction *>(QStringLiteral("View"))->trigger();
    }
    // arg() is called only where %1 occurs, because Qt prints a warning when a string has no place
    // for the argument.
    QCOMPARE(script.askedTexts(), QStringList{message.contains("%1") ? message.arg(path) : message});
    QVERIFY(m_opened.isEmpty());
    // The folder must still be there: the command may not clear it away to make room for its page.
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(form->isVisible());
}

void TestBrowserPreview::linkOrMissingFolderIsReported_data()
{
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link planted at the page") << false << "Path/File access error (Error 75)";
    QTest::newRow("application folder gone") << true << "Path not found (Error 76)";
}

// The page is the program's own: a link there is not written through.
void TestBrowserPreview::linkOrMissingFolderIsReported()
{
    QFETCH(bool, folderGone);
    QFETCH(QString, reason);
    auto form = TestSupport::makeForm1();
    form->Text1->setPlainText(QStringLiteral("text"));
    // A second temporary folder, so that the link leads out of the application folder and a write
    // through it would hit a file elsewhere.
    QTemporaryDir outside;
    const QString target = outside.filePath("precious.txt");
    QVERIFY(TestSupport::writeAll(target, "precious"));
    // The form is built first and the folder removed afterwards, so the loss is met by the click
    // and not during start-up.
    if (folderGone)
        QVERIFY(m_program->appFolder.remove());
    else
        QVERIFY(QFile::link(target, page("tmp2.html")));
    QuestionScript script;
    form->Command11->click();
    QCOMPARE(script.askedTexts(), QStringList{QStringLiteral("Unable to write '") + page("tmp2.html") + "' : " + reason
                                              + ". Nothing has been opened."});
    QVERIFY(m_opened.isEmpty());
    // Decisive in the link row, where following the link would have replaced these bytes. In the
    // other row no link exists and the file simply stays as written.
    QCOMPARE(readAll(target), QByteArray("precious"));
}

QTEST_MAIN(TestBrowserPreview)
#include "tst_browserpreview.moc"

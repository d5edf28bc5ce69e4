#include "ScanFixtures.h"

#include "document/DocumentLimits.h"
#include "gather/BrowserLists.h"
#include "gather/FilePreview.h"
#include "gather/FolderScan.h"
#include "platform/AppFolder.h"
#include "platform/DesktopShell.h"
#include "platform/Questions.h"
#include "textwin/EditClipboard.h"
#include "textwin/frmDocTxt.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QToolButton>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <sys/stat.h>

using namespace ScanFixtures;

class TestFilePreview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replaceListShowsFileAsItStands_data();
    void replaceListShowsFileAsItStands();
    void fileListShowsNameInCapitals();
    void rtfIsShownFormatted();
    void unreadableLeavesBoxEmpty_data();
    void unreadableLeavesBoxEmpty();
    void fileTooBigShowsItsStart_data();
    void fileTooBigShowsItsStart();
    void longPathLosesItsMiddle();
    void rightClickOpensMenuOnly();
    void quietWhileScanBusy();
    void previewsInQuickSuccessionAreCoalesced();
    void selectionsWithoutEventsPreviewOnlyTheLast();
    void longCommandTakesThePageTheSelectionRead();
    void readersOfTheBoxSeeTheWaitingText_data();
    void readersOfTheBoxSeeTheWaitingText();

private:
    QString root() const { return m_dir->path(); }
    QString webpg() const { return AppFolder::scratchFile("webpg.html"); }
    void selectEntry(const QString &entry);
    void clickFile(const QString &name);
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_form;
};

void TestFilePreview::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_form = TestSupport::makeForm1();
}

void TestFilePreview::cleanup()
{
    m_form.reset();
    m_dir.reset();
    m_program.reset();
}

// As a user's click does: the selection, then the events that follow it.
void TestFilePreview::selectEntry(const QString &entry)
{
    m_form->List1->addItem(entry);
    m_form->List1->setCurrentRow(m_form->List1->count() - 1);
    QCoreApplication::processEvents();
}

void TestFilePreview::clickFile(const QString &name)
{
    m_form->Dir1->setPath(root());
    QListWidget *files = m_form->File1;
    const auto found = files->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
}

void TestFilePreview::replaceListShowsFileAsItStands_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF lines") << QByteArray("<p>one</p>\r\n<p>two</p>\r\n") << "<p>one</p>\n<p>two</p>\n";
    QTest::newRow("LF lines, no final break") << QByteArray("a\nb") << "a\nb";
    QTest::newRow("lone CR") << QByteArray("a\rb") << "a\nb";
    QTest::newRow("markup is text") << QByteArray("<b>not bold</b> &amp;") << "<b>not bold</b> &amp;";
    QTest::newRow("Latin-1") << QByteArray("caf\xe9") << QString::fromUtf8("café");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("café");
    QTest::newRow("NUL shows as its sign") << QByteArray("a\0b", 3) << QString::fromUtf8("a\u2400b");
    QTest::newRow("empty file") << QByteArray() << "";
}

void TestFilePreview::replaceListShowsFileAsItStands()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString path = root() + "/Page One.htm";
    TestSupport::writeAll(path, bytes);
    selectEntry(path);
    QCOMPARE(TestSupport::titleInFull(m_form->Frame3), "Document text: (" + path + ")");
    QCOMPARE(m_form->Text1->toPlainText(), shown);
    QCOMPARE(TestSupport::readAll(webpg()), bytes + "\r\n"); // the bytes read, byte for byte
}

void TestFilePreview::fileListShowsNameInCapitals()
{
    makeTree(root(), {{"index.htm", "<html>index</html>"}});
    clickFile("index.htm");
    QCOMPARE(m_form->Frame3->title(), QStringLiteral("Document text: (INDEX.HTM)"));
    QCOMPARE(m_form->Text1->toPlainText(), QStringLiteral("<html>index</html>"));
    QVERIFY(!QFile::exists(webpg())); // only the replace list's preview writes the copy
}

void TestFilePreview::rtfIsShownFormatted()
{
    const QString path = QStringLiteral(VX_FIXTURES "/libreoffice-sample.rtf");
    selectEntry(path);
    QTextDocument *doc = m_form->Text1->document();
    QVERIFY(doc->toPlainText().startsWith("Plain start. Bold words, italic words"));
    QVERIFY(!doc->toPlainText().contains("Normal")); // the style sheet is not text
    const auto formatAt = [doc](const QString &text) {
        QTextCursor c = doc->find(text);
        return c.charFormat();
    };
    QCOMPARE(formatAt("Bold words").fontWeight(), int(QFont::Bold));
    QVERIFY(formatAt("italic words").fontItalic());
    QVERIFY(formatAt("underlined words").fontUnderline());
    QVERIFY(formatAt("struck words").fontStrikeOut());
    QCOMPARE(formatAt("Red centred").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatAt("Big text").fontPointSize(), 20.0);
    QCOMPARE(doc->find("Red centred").block().blockFormat().alignment(), Qt::AlignHCenter);
    // The copy holds the file's bytes, not the text shown.
    QCOMPARE(TestSupport::readAll(webpg()), TestSupport::readAll(path) + "\r\n");

    // A plain page afterwards shows none of the formatting.
    const QString plain = root() + "/plain.htm";
    TestSupport::writeAll(plain, "plain");
    QTest::qWait(250);
    selectEntry(plain);
    QCOMPARE(m_form->Text1->toPlainText(), QStringLiteral("plain"));
    QCOMPARE(QTextCursor(m_form->Text1->document()).charFormat().fontWeight(), int(QFont::Normal));
}

void TestFilePreview::unreadableLeavesBoxEmpty_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("deleted file") << "missing";
    QTest::newRow("a FIFO, never opened") << "fifo";
    QTest::newRow("a folder") << "folder";
}

void TestFilePreview::unreadableLeavesBoxEmpty()
{
    QFETCH(QString, kind);
    const QString path = root() + "/page.htm";
    if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    }
    m_form->Text1->setPlainText("earlier text");
    TestSupport::writeAll(webpg(), "earlier copy");
    QuestionScript script; // nothing may be asked
    selectEntry(path);
    QCOMPARE(TestSupport::titleInFull(m_form->Frame3), "Document text: (" + path + ")");
    QVERIFY(m_form->Text1->toPlainText().isEmpty());
    QVERIFY(QFile::exists(webpg()));
    QCOMPARE(QFileInfo(webpg()).size(), 0);
    QVERIFY(script.asked().isEmpty());
}

void TestFilePreview::fileTooBigShowsItsStart_data()
{
    QTest::addColumn<bool>("fromReplaceList");
    QTest::newRow("replace list") << true;
    QTest::newRow("file list") << false;
}

// A file over the run's size limit: lines of text, then a hole up to past the limit.
// The box shows the file's start, cut where no character is cut in two, and the
// caption says so.
// The caption stays inside its frame at every size of the window, with the whole path
// in its tool tip; a path that fits is shown whole, without a tip.
void TestFilePreview::longPathLosesItsMiddle()
{
    QString folder = root();
    for (const char *part : {"customers", "Smith & Sons", "websites", "2026", "summer-campaign", "landing-pages"})
        folder += QLatin1Char('/') + QLatin1String(part);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/special-offer.htm";
    TestSupport::writeAll(path, "x");
    selectEntry(path);
    QGroupBox *frame = m_form->Frame3;
    const auto shown = [frame] { return frame->title().replace("&&", "&"); };
    const auto fits = [frame, &shown] { return frame->fontMetrics().horizontalAdvance(shown()) <= frame->width(); };
    QVERIFY2(fits(), qPrintable(shown()));
    QVERIFY(shown().startsWith("Document text: (/"));
    QVERIFY(shown().endsWith("/special-offer.htm)"));
    QVERIFY(shown().contains(QChar(0x2026)));
    QCOMPARE(frame->toolTip(), path);
    const qsizetype narrow = shown().size();
    m_form->resize(m_form->width() * 2, m_form->height());
    QTRY_VERIFY(shown().size() > narrow);
    QVERIFY2(fits(), qPrintable(shown()));

    const QString near = root() + "/a.htm";
    TestSupport::writeAll(near, "y");
    selectEntry(near);
    QTRY_COMPARE(TestSupport::titleInFull(frame), "Document text: (" + near + ")");
    QCOMPARE(frame->toolTip(), QString());
}

void TestFilePreview::fileTooBigShowsItsStart()
{
    QFETCH(bool, fromReplaceList);
    const QString path = root() + "/big.htm";
    QByteArray start;
    for (int i = 0; start.size() < 6 * 1024 * 1024; ++i)
        start += "<p>caf\xC3\xA9 " + QByteArray::number(i) + "</p>\r\n";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(start) == start.size() && f.resize(kMaxDocumentBytes + 1));
    f.close();
    TestSupport::writeAll(root() + "/small.htm", "small");
    QuestionScript script; // nothing may be asked
    if (fromReplaceList)
        selectEntry(path);
    else
        clickFile(QStringLiteral("big.htm"));
    const QString name = fromReplaceList ? path : QStringLiteral("BIG.HTM");
    // A long path loses its middle, never its file name or the note.
    const QString title = m_form->Frame3->title();
    QVERIFY2(title == "Document text: (" + name + ") (first 4 MB shown)"
                 || (title.startsWith("Document text: (/") && title.endsWith("/big.htm) (first 4 MB shown)")
                     && m_form->Frame3->toolTip() == name),
             qPrintable(title));
    const QString shown = m_form->Text1->toPlainText();
    QVERIFY(shown.startsWith(QString::fromUtf8("<p>caf\xC3\xA9 0</p>\n<p>caf\xC3\xA9 1</p>\n")));
    QVERIFY(!shown.contains(QChar(0xC3)) && !shown.contains(QChar(0xFFFD))); // read as UTF-8 to its end
    const QByteArray shownBytes = shown.toUtf8().replace("\n", "\r\n");
    QVERIFY(shownBytes.size() > 4 * 1024 * 1024 - 4 && shownBytes.size() <= 4 * 1024 * 1024);
    QVERIFY(start.startsWith(shownBytes));
    if (fromReplaceList)
        QCOMPARE(TestSupport::readAll(webpg()), shownBytes + "\r\n"); // what was read
    QVERIFY(script.asked().isEmpty());

    // A file of normal size after it has its caption as designed again.
    if (fromReplaceList) {
        selectEntry(root() + "/small.htm");
        QTRY_COMPARE(TestSupport::titleInFull(m_form->Frame3), "Document text: (" + root() + "/small.htm)");
    } else {
        clickFile(QStringLiteral("small.htm"));
        QTRY_COMPARE(m_form->Frame3->title(), QStringLiteral("Document text: (SMALL.HTM)"));
    }
}

void TestFilePreview::rightClickOpensMenuOnly()
{
    makeTree(root(), {{"a.htm", "a"}, {"b.htm", "b"}});
    m_form->Dir1->setPath(root());
    QListWidget *files = m_form->File1;
    files->item(0)->setSelected(true);
    const QRect second = files->visualItemRect(files->item(1));
    QTest::mouseClick(files->viewport(), Qt::RightButton, {}, second.center());
    QTRY_VERIFY(m_form->mnuViewInternal->isVisible());
    QCOMPARE(m_form->mnuViewInternal->actions(), QList<QAction *>({m_form->mnuInternalViewer}));
    QCOMPARE(m_form->mnuInternalViewer->text(), QStringLiteral("View File in Internal Viewer"));
    m_form->mnuInternalViewer->trigger();
    m_form->mnuViewInternal->close();
    QVERIFY(files->item(0)->isSelected());
    QVERIFY(!files->item(1)->isSelected());
    QCOMPARE(m_form->Frame3->title(), QStringLiteral("Document text:"));
    QVERIFY(m_form->Text1->toPlainText().isEmpty());
}

void TestFilePreview::quietWhileScanBusy()
{
    makeTree(root(), {{"a.htm", "a"}});
    programState().scans.scanBusy = 1;
    clickFile("a.htm");
    selectEntry(root() + "/a.htm");
    programState().scans.scanBusy = 0;
    QCOMPARE(m_form->Frame3->title(), QStringLiteral("Document text:"));
    QVERIFY(m_form->Text1->toPlainText().isEmpty());
    QVERIFY(!QFile::exists(webpg()));
}

// A run (a long command) selects entry after entry and rewrites each page straight
// after: every selection reads its page at once, and the copy of the page selected last
// is written as it was read, at the next display or when the box is read (a prompt, a
// message, the run's end). The box is left to the run, which shows its own document (a
// preview filling it would never be seen, and could show after the run emptied it).
void TestFilePreview::previewsInQuickSuccessionAreCoalesced()
{
    m_form->setLongCommandBusy(true);
    QStringList paths;
    for (int i = 0; i < 20; ++i) {
        paths << QString("%1/p%2.htm").arg(root()).arg(i);
        TestSupport::writeAll(paths.last(), "page " + QByteArray::number(i));
    }
    int fills = 0;
    connect(m_form->Text1, &QTextEdit::textChanged, this, [&] { if (!m_form->Text1->document()->isEmpty()) ++fills; });
    for (const QString &p : paths) {
        m_form->List1->addItem(p);
        m_form->List1->setCurrentRow(m_form->List1->count() - 1);
        TestSupport::writeAll(p, "rewritten"); // what the run does next
    }
    QTRY_COMPARE_WITH_TIMEOUT(TestSupport::readAll(webpg()), QByteArray("page 19\r\n"), 5000);
    QCOMPARE(fills, 0);
    QVERIFY(m_form->Text1->toPlainText().isEmpty());
    QCOMPARE(TestSupport::titleInFull(m_form->Frame3), "Document text: (" + paths.last() + ")");

    // A preview waiting when the run shows its own document: the text is dropped, the
    // caption comes with the run's document; a reader of the box finds the copy written.
    TestSupport::writeAll(paths.at(3), "page 3 again");
    m_form->List1->setCurrentRow(3);
    TestSupport::writeAll(paths.at(3), "rewritten");
    m_form->Text1->setPlainText("the run's document");
    QCOMPARE(TestSupport::titleInFull(m_form->Frame3), "Document text: (" + paths.at(3) + ")");
    m_form->findChild<FilePreview *>()->documentText(); // as a prompt reads it
    QCOMPARE(TestSupport::readAll(webpg()), QByteArray("page 3 again\r\n"));
    QTest::qWait(300);
    QCOMPARE(m_form->Text1->toPlainText(), QStringLiteral("the run's document"));
    QCOMPARE(TestSupport::readAll(webpg()), QByteArray("page 3 again\r\n"));
}

// Add Selected walks the whole list selecting each entry and lets no events through:
// only the entry selected when events come next is read, copied and shown.
void TestFilePreview::selectionsWithoutEventsPreviewOnlyTheLast()
{
    QStringList paths;
    for (int i = 0; i < 5; ++i) {
        paths << QString("%1/w%2.htm").arg(root()).arg(i);
        TestSupport::writeAll(paths.last(), "walked " + QByteArray::number(i));
    }
    m_form->List1->addItems(paths);
    makeTree(root(), {{"new.htm", "new"}});
    m_form->Dir1->setPath(root());
    QListWidget *files = m_form->File1;
    files->findItems("new.htm", Qt::MatchExactly).first()->setSelected(true);
    m_form->Command3->click();
    QCOMPARE(m_form->List1->count(), 6);
    QVERIFY(!QFile::exists(webpg()));
    QVERIFY(m_form->Text1->toPlainText().isEmpty());

    QCoreApplication::processEvents();
    QCOMPARE(TestSupport::readAll(webpg()), QByteArray("walked 4\r\n"));
    QCOMPARE(m_form->Text1->toPlainText(), QStringLiteral("walked 4"));
    QCOMPARE(TestSupport::titleInFull(m_form->Frame3), "Document text: (" + paths.last() + ")");
}

// Two quick clicks leave the second text waiting; every command that reads the box
// first shows it.
void TestFilePreview::readersOfTheBoxSeeTheWaitingText_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("View code in browser") << "Command11";
    QTest::newRow("Enlarge") << "Image1";
    QTest::newRow("Print") << "mnuPrint";
    QTest::newRow("Copy") << "mnuCopy";
}

void TestFilePreview::readersOfTheBoxSeeTheWaitingText()
{
    QFETCH(QString, command);
    makeTree(root(), {{"first.htm", "first page"}, {"second.htm", "second page"}});
    clickFile("first.htm");
    QCOMPARE(m_form->Text1->toPlainText(), QStringLiteral("first page"));
    m_form->Text1->selectAll();
    clickFile("second.htm");

    QuestionScript script;
    QString seen;
    if (command == "Command11") {
        DesktopShell::setOpener([](const QUrl &) { return true; });
        m_form->Command11->click();
        DesktopShell::setOpener({});
        seen = QString::fromUtf8(TestSupport::readAll(AppFolder::scratchFile("tmp2.html")));
    } else if (command == "Image1") {
        m_form->Image1->click();
        seen = m_form->findChild<frmDocTxt *>()->txtUserArea->toPlainText() + "\r\n";
    } else if (command == "mnuPrint") {
        script.answerDialog([&](QDialog *dialog) {
            seen = m_form->Text1->toPlainText() + "\r\n";
            dialog->reject();
        });
        m_form->mnuPrint->trigger();
    } else {
        m_form->mnuCopy->trigger();
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied && !copied->data(EditClipboard::kRichTextFormat).contains("first"));
        seen = m_form->Text1->toPlainText() + "\r\n";
    }
    QVERIFY(!script.askedTexts().contains("There is no file text within the Document Text Box!"));
    QCOMPARE(seen, QStringLiteral("second page\r\n"));
    QCOMPARE(m_form->Frame3->title(), QStringLiteral("Document text: (SECOND.HTM)"));
}

// A run reads the page its selection has just read for the copy: the preview hands it
// those bytes once, for that entry only, and only during a long command. A large page's
// copy is written beside the run; a reader of the box finds it written as it was read.
void TestFilePreview::longCommandTakesThePageTheSelectionRead()
{
    FilePreview *preview = m_form->findChild<FilePreview *>();
    const QString large = root() + "/large.htm";
    const QString small = root() + "/small.htm";
    const QByteArray largeBytes = QByteArray(3 << 20, 'x') + "needle";
    TestSupport::writeAll(large, largeBytes);
    TestSupport::writeAll(small, "small");

    selectEntry(small); // no long command: nothing is kept for one
    QVERIFY(!preview->takeEntryRead(small));

    m_form->setLongCommandBusy(true);
    selectEntry(small);
    selectEntry(large);
    TestSupport::writeAll(large, "rewritten"); // what the run does next
    QVERIFY(!preview->takeEntryRead(small)); // an earlier selection's page is let go
    std::optional<ReadResult> read = preview->takeEntryRead(large);
    QVERIFY(read);
    QCOMPARE(read->bytes, largeBytes);
    QVERIFY(read->snapshot.valid);
    QCOMPARE(read->snapshot.size, largeBytes.size());
    QVERIFY(!preview->takeEntryRead(large)); // taken once
    preview->documentText();
    QCOMPARE(TestSupport::readAll(webpg()), largeBytes + "\r\n");

    selectEntry(small);
    preview->dropEntryRead();
    QVERIFY(!preview->takeEntryRead(small));
}

QTEST_MAIN(TestFilePreview)
#include "tst_filepreview.moc"

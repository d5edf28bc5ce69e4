// The log viewer: "&View logfile", Clear/Delete, Close and Exit, saving the log
// elsewhere, and that no viewer outlives the main window.
#include "LogRecords.h"
#include "TestSupport.h"
#include "platform/DesignControls.h"
#include "platform/DesktopShell.h"
#include "platform/LongText.h"
#include "platform/Questions.h"
#include "textwin/frmLogView.h"

#include <QAction>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using TestSupport::readAll;

namespace {
// The full wording is compared, so a changed word or space in the message fails noLogNoViewer.
const QString kNoLog = QStringLiteral(
    "Logfile does not exist. Using Valdrix with the logging option enabled will automatically create one for you!");
// Where the value of each labelled line starts, in pixels.
QSet<int> valueColumns(frmLogView *viewer)
{
    // Equal positions collapse in the set, so a size of 1 means that all values line up. A text
    // with no tab at all gives 0, so comparing with 1 also proves that something was measured.
    QSet<int> columns;
    for (QTextBlock line = viewer->txtUserArea->document()->begin(); line.isValid(); line = line.next()) {
        // The last tab counts because a label may be followed by one tab or two, and the value
        // starts after the final one. Lines without a tab have no value column and are skipped.
        const int tab = line.text().lastIndexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        QTextCursor value(line);
        // Cursor positions count from the start of the document, not of the line: a line starting
        // at 40 with its last tab at 9 has its value at 40 + 9 + 1 = 50.
        value.setPosition(line.position() + tab + 1);
        columns << viewer->txtUserArea->cursorRect(value).x();
    }
    return columns;
}

// The bytes as they stand in the log file, with CRLF line ends. The text box gives its lines back
// with a lone LF, hence the replace() wherever the two are compared.
const QByteArray kRecord =
    RunLog::fileRecord(QStringLiteral("/w/a.htm"), QStringLiteral("a"), QStringLiteral("b")) + LogRecords::replaced(3);
} // namespace

// QtTest calls init and cleanup around each test function and, for the data-driven ones, around
// each row, so a log written by one case is not there for the next.
class TestLogView : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup()
    {
        // The limit is set through a static function and would carry over into later tests.
        // Resetting it here rather than in the test covers a failed check as well, since that
        // leaves the test function early.
        frmLogView::setSizeLimitForTesting(0);
        m_program.reset();
    }
    void noLogNoViewer();
    void showsTheLogInItsMakeUp();
    void clearDelete_data();
    void clearDelete();
    void closeHidesAndViewShowsTheCurrentLog();
    void exitClosesAndTheNextViewMakesANewOne();
    void saveWritesTheShownLogElsewhere();
    void longLogShowsAtOnceAndSavesWhole();
    void logOverTheLimitShowsItsFirstRecords();
    void noViewerOutlivesTheMainWindow();
    void viewInBrowserFromTheMenu();
    void columnsLineUpWhateverTheDesktopsFixedFont_data();
    void columnsLineUpWhateverTheDesktopsFixedFont();

private:
    // Valid only between init and cleanup, while m_program is set.
    QString logPath() const { return m_program->appFolder.filePath(QStringLiteral("logfile.txt")); }
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

void TestLogView::noLogNoViewer()
{
    auto form = TestSupport::makeForm1();
    // The script stands before the command is triggered, so that the message goes to it.
    QuestionScript script;
    form->mnuViewLog->trigger();
    // Comparing the whole list also fails if a second message follows the first.
    QCOMPARE(script.askedTexts(), QStringList{kNoLog});
    QCOMPARE(script.asked().first().title, QStringLiteral("Valdrix"));
    QVERIFY(!form->findChild<frmLogView *>());
}

void TestLogView::showsTheLogInItsMakeUp()
{
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(logPath(), kRecord);
    form->mnuViewLog->trigger();
    auto *viewer = form->findChild<frmLogView *>();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("View Logging File..."));
    QCOMPARE(viewer->txtUserArea->toPlainText(), QString::fromLatin1(kRecord).replace("\r\n", "\n"));
    QCOMPARE(viewer->cmdSaveClip->text(), QStringLiteral("Save"));
    QCOMPARE(viewer->cmdClose->text(), QStringLiteral("Close"));
    QStringList tips;
    // Only the first three tips are compared by text, "Open " with its trailing space included.
    // The count of 12 then takes in whatever actions() lists, separators too.
    for (QAction *a : viewer->Toolbar1->actions())
        tips << a->toolTip();
    QCOMPARE(tips.mid(0, 3), (QStringList{"Clear Logfile", "Open ", "Save as"}));
    QCOMPARE(viewer->Toolbar1->actions().size(), 12);
    QStringList menus;
    // Each menu is flattened to "title: item|item". A separator has no text and would show as two
    // bars in a row, so the expected strings also prove that there is none.
    for (QAction *menu : viewer->menuBar()->actions()) {
        QStringList items;
        for (QAction *item : menu->menu()->actions())
            items << item->text();
        menus << menu->text() + ": " + items.join('|');
    }
    QCOMPARE(menus, (QStringList{"&File: Clear/Delete|Open|Save|Save as|&View in Browser|&Exit",
                                 "&Edit: &Copy|Cu&t|&Paste"}));
    // The main window stays usable.
    QVERIFY(!viewer->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // One tab after "Position:", two after the other labels: the values stand in one
    // column, also once the window is scaled.
    QCOMPARE(valueColumns(viewer).size(), 1);
    viewer->resize(viewer->width() * 3 / 2, viewer->height() * 3 / 2);
    // The scaled font may arrive only after events have run. Without this wait the second
    // measurement could still see the unscaled layout.
    QTRY_VERIFY(viewer->txtUserArea->font().pointSizeF() > 9.5);
    QCOMPARE(valueColumns(viewer).size(), 1);
}

void TestLogView::clearDelete_data()
{
    QTest::addColumn<bool>("fromToolbar");
    QTest::addColumn<bool>("logExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("menu, log there") << false << true << "Logfile has been deleted!";
    QTest::newRow("toolbar New, log there") << true << true << "Logfile has been deleted!";
    QTest::newRow("menu, no log") << false << false << "Logfile does not exist so can not be deleted!";
    QTest::newRow("toolbar New, no log") << true << false << "Logfile does not exist so can not be deleted!";
}

void TestLogView::clearDelete()
{
    QFETCH(bool, fromToolbar);
    QFETCH(bool, logExists);
    QFETCH(QString, message);
    auto form = TestSupport::makeForm1();
    // The log is written for the "no log" rows too, because without it no viewer would open. Those
    // rows take the file away once the viewer is up.
    TestSupport::writeAll(logPath(), kRecord);
    form->mnuViewLog->trigger();
    auto *viewer = form->findChild<frmLogView *>();
    if (!logExists)
        QFile::remove(logPath());
    QuestionScript script;
    // The button is found by its object name "New"; its tool tip reads "Clear Logfile".
    if (fromToolbar)
        viewer->Toolbar1->findChild<QAction *>(QStringLiteral("New"))->trigger();
    else
        viewer->mnuClearDelete->trigger();
    QCOMPARE(script.askedTexts(), QStringList{message});
    QVERIFY(viewer->txtUserArea->toPlainText().isEmpty());
    QVERIFY(!QFile::exists(logPath()));
}

void TestLogView::closeHidesAndViewShowsTheCurrentLog()
{
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(logPath(), "first\r\n");
    form->mnuViewLog->trigger();
    QPointer<frmLogView> viewer = form->findChild<frmLogView *>();
    // Stands for an edit that was not saved; the next view must replace it with what the file
    // holds.
    viewer->txtUserArea->setPlainText(QStringLiteral("edited"));
    viewer->cmdClose->click();
    QVERIFY(!viewer->isVisible());
    // Carries out any pending deleteLater() now. Had Close scheduled the viewer for deletion, the
    // guarded pointer would be null at the next check instead of passing by luck of timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(viewer);
    TestSupport::writeAll(logPath(), "first\r\nsecond\r\n");
    form->mnuViewLog->trigger();
    // The count rules out a second viewer beside the first, and the comparison below it rules out
    // a new one in its place.
    QCOMPARE(form->findChildren<frmLogView *>().size(), 1);
    QCOMPARE(form->findChild<frmLogView *>(), viewer.data());
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->txtUserArea->toPlainText(), QStringLiteral("first\nsecond\n"));
    // Shown again while it is open: the same window, refreshed.
    TestSupport::writeAll(logPath(), "third\r\n");
    form->mnuViewLog->trigger();
    QCOMPARE(form->findChildren<frmLogView *>().size(), 1);
    QCOMPARE(viewer->txtUserArea->toPlainText(), QStringLiteral("third\n"));
}

void TestLogView::exitClosesAndTheNextViewMakesANewOne()
{
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(logPath(), "log\r\n");
    // Both ways of closing must behave alike. The second pass can use findChild because the first
    // ends only when no viewer is left under the form.
    for (const bool byExit : {true, false}) {
        form->mnuViewLog->trigger();
        QPointer<frmLogView> viewer = form->findChild<frmLogView *>();
        viewer->txtUserArea->setPlainText(QStringLiteral("discarded"));
        if (byExit)
            viewer->mnuExit->trigger();
        else
            viewer->close(); // the frame's close control
        QVERIFY(!viewer->isVisible());
        form->mnuViewLog->trigger();
        frmLogView *next = nullptr;
        // The closed viewer may still be a child of the form until its deletion is carried out, so
        // findChild could return the old one; isClosed() tells the two apart.
        for (frmLogView *w : form->findChildren<frmLogView *>())
            if (!w->isClosed())
                next = w;
        QVERIFY(next && next != viewer.data());
        QCOMPARE(next->txtUserArea->toPlainText(), QStringLiteral("log\n"));
        // The deletion needs the event loop, which QTRY_VERIFY keeps running while it waits.
        QTRY_VERIFY(viewer.isNull());
        next->close();
        QTRY_COMPARE(form->findChildren<frmLogView *>().size(), 0);
    }
}

void TestLogView::saveWritesTheShownLogElsewhere()
{
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(logPath(), kRecord);
    form->mnuViewLog->trigger();
    auto *viewer = form->findChild<frmLogView *>();
    const QString copy = m_program->appFolder.filePath(QStringLiteral("copy.txt"));
    QuestionScript script;
    // Answers are used in the order they are queued: the file name for the save dialog, then Ok
    // for the message that follows.
    script.answerFile(copy).answer(Questions::Answer::Ok);
    viewer->cmdSaveClip->click();
    // The copy is the shown text with CRLF restored and one more line end after it; the log itself
    // gains nothing.
    QCOMPARE(readAll(copy), kRecord + "\r\n");
    QCOMPARE(readAll(logPath()), kRecord);
    QCOMPARE(script.askedTexts().last(), "You Saved the file:" + copy);
    QCOMPARE(script.asked().first().fileRequest.filterIndex, 2);
    // Cancelling writes nothing and says so.
    script.answerFile(QString()).answer(Questions::Answer::Ok);
    viewer->Toolbar1->findChild<QAction *>(QStringLiteral("Save"))->trigger();
    QCOMPARE(script.askedTexts().last(), QStringLiteral("You canceled! Nothing has been saved!"));
    // Two saves with two questions each use up the four queued answers; one left over would mean
    // that an expected question was not asked.
    QCOMPARE(script.unanswered(), 0);
}

// A log of many parts: the viewer shows its start at once and goes on taking the rest
// between events; Save meanwhile writes the whole log, and Clear/Delete stops the rest.
void TestLogView::longLogShowsAtOnceAndSavesWhole()
{
    auto form = TestSupport::makeForm1();
    QByteArray log;
    // Whole records are added until the log holds at least six parts, so the last one may run a
    // little past that size.
    while (log.size() < 6 * LongText::kPartChars)
        log += kRecord;
    TestSupport::writeAll(logPath(), log);
    form->mnuViewLog->trigger();
    auto *viewer = form->findChild<frmLogView *>();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->txtUserArea->toPlainText().startsWith(QString::fromLatin1(kRecord).replace("\r\n", "\n")));
    // Makes sure the case is really under test: if the box were already full here, the save below
    // would prove nothing about saving during the fill.
    QVERIFY(LongText::isFilling(viewer->txtUserArea));

    const QString copy = m_program->appFolder.filePath(QStringLiteral("copy.txt"));
    QuestionScript script;
    script.answerFile(copy).answer(Questions::Answer::Ok);
    viewer->cmdSaveClip->click();
    QCOMPARE(readAll(copy), log + "\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(!LongText::isFilling(viewer->txtUserArea), 30000);
    // Compares the finished box with the whole log, so text lost, doubled or broken where two
    // parts meet would show.
    QCOMPARE(viewer->txtUserArea->toPlainText(), QString::fromLatin1(log).replace("\r\n", "\n"));

    // Viewing again starts a new fill, which gives Clear/Delete something to interrupt.
    form->mnuViewLog->trigger();
    QVERIFY(LongText::isFilling(viewer->txtUserArea));
    script.answer(Questions::Answer::Ok);
    viewer->mnuClearDelete->trigger();
    // Lets events run, so that a fill still going on would put text back into the box before it is
    // checked.
    QTest::qWait(50);
    QVERIFY(viewer->txtUserArea->document()->isEmpty());
    QCOMPARE(script.askedTexts().last(), QStringLiteral("Logfile has been deleted!"));
}

// A log larger than the viewer takes: its first whole records, and a message saying
// that only part of it is shown; never "Logfile does not exist".
void TestLogView::logOverTheLimitShowsItsFirstRecords()
{
    auto form = TestSupport::makeForm1();
    const QByteArray log = kRecord + kRecord + kRecord;
    TestSupport::writeAll(logPath(), log);
    frmLogView::setSizeLimitForTesting(kRecord.size() + 20); // a record and part of a line
    QuestionScript script;
    script.answer(Questions::Answer::Ok);
    form->mnuViewLog->trigger();
    auto *viewer = form->findChild<frmLogView *>();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->txtUserArea->toPlainText(), QString::fromLatin1(kRecord).replace("\r\n", "\n"));
    QCOMPARE(script.askedTexts().size(), 1);
    QVERIFY2(script.askedTexts().first().contains(QStringLiteral("too large to be shown whole")),
             qPrintable(script.askedTexts().first()));
    QCOMPARE(readAll(logPath()), log); // the log itself is left as it is

    // Exactly at the limit it is whole, without a word.
    frmLogView::setSizeLimitForTesting(log.size());
    form->mnuViewLog->trigger();
    QCOMPARE(viewer->txtUserArea->toPlainText(), QString::fromLatin1(log).replace("\r\n", "\n"));
    QCOMPARE(script.askedTexts().size(), 1);
}

// Exit closes every window, hidden ones too, and nothing of ours is left to keep the
// program running.
void TestLogView::noViewerOutlivesTheMainWindow()
{
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(logPath(), "log\r\n");
    form->mnuViewLog->trigger();
    QPointer<frmLogView> viewer = form->findChild<frmLogView *>();
    viewer->cmdClose->click(); // hidden, still there
    form->Image1->click();     // and an open document window
    // The check below matters: a null pointer from a window that was not opened would satisfy the
    // later isNull() wait.
    QPointer<QWidget> document = form->findChild<QMainWindow *>(QStringLiteral("frmDocTxt"));
    QVERIFY(document);
    // The form is closed but not destroyed, as the test still holds it. The two windows must
    // therefore go because of the closing, not as children of a deleted parent.
    form->close();
    QTRY_VERIFY(viewer.isNull());
    QTRY_VERIFY(document.isNull());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w == form.get(), qPrintable(w->objectName()));
}

// The keyboard reaches the toolbar's "View in Browser" through the File menu.
void TestLogView::viewInBrowserFromTheMenu()
{
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(logPath(), kRecord);
    form->mnuViewLog->trigger();
    auto *viewer = form->findChild<frmLogView *>();
    QVERIFY(viewer);
    QList<QUrl> opened;
    // Takes the place of the desktop's opener, so no browser starts, and returns true to report
    // success.
    DesktopShell::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    // The opener refers to the local list above, so it must be removed on each way out, a failed
    // check included. Being declared later, the guard runs before the list is destroyed.
    const auto restore = qScopeGuard([] { DesktopShell::setOpener({}); });
    QVERIFY(viewer->mnuFile->actions().contains(viewer->mnuViewBrowser));
    viewer->mnuViewBrowser->trigger();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().fileName(), QStringLiteral("tmp.html"));
    // The page starts with the log's own bytes, CRLF included; what may follow them is left open.
    QVERIFY(readAll(opened.first().toLocalFile()).startsWith(kRecord));
}

void TestLogView::columnsLineUpWhateverTheDesktopsFixedFont_data()
{
    QTest::addColumn<QFont>("desktopFixed");
    QTest::addColumn<QString>("family");
    // qt6ct with no font chosen names its proportional default as the fixed font.
    QTest::newRow("proportional, as qt6ct gives it") << QFont(QStringLiteral("DejaVu LGC Sans"), 12) << QString();
    QTest::newRow("a fixed face is kept") << QFont(QStringLiteral("DejaVu Sans Mono"), 11)
                                          << QStringLiteral("DejaVu Sans Mono");
}

void TestLogView::columnsLineUpWhateverTheDesktopsFixedFont()
{
    QFETCH(QFont, desktopFixed);
    QFETCH(QString, family);
    const QFont code = codeFontFrom(desktopFixed);
    // QFontInfo describes the font actually found, whereas QFont would only repeat what was asked
    // for.
    QVERIFY(QFontInfo(code).fixedPitch());
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(code).family(), family);
    auto form = TestSupport::makeForm1();
    TestSupport::writeAll(logPath(), kRecord);
    form->mnuViewLog->trigger();
    auto *viewer = form->findChild<frmLogView *>();
    QVERIFY(viewer);
    // Sets the font under test directly, so the result does not hang on the fixed font of the
    // desktop running the test.
    viewer->txtUserArea->setFont(code);
    QCOMPARE(valueColumns(viewer).size(), 1);
}

QTEST_MAIN(TestLogView)
#include "tst_logview.moc"

// The document text window: opening from the preview, toolbar, menus, file dialogs,
// Save and Open, the clipboard commands, and its scaling.
#include "TestSupport.h"
#include "platform/Questions.h"
#include "textwin/EditClipboard.h"
#include "platform/LongText.h"
#include "textwin/frmDocTxt.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using TestSupport::readAll;
using TestSupport::selectText;

namespace {
// Expected both after a cancelled dialog and after a failed write, so this text alone does not
// tell the two cases apart.
const QString kNothingSaved = QStringLiteral("You canceled! Nothing has been saved!");
// Expected when a clipboard command fails from the toolbar; the same failure from the menu shows
// no message.
const QString kToolbarFailure = QStringLiteral(
    "The Windows file SHDOCVW.DLL is not installed properly within your windows system directory. "
    "Please use an external web browser for viewing these pages.");

// Runs a command the way the user reaches it: from the menu or from the toolbar.
void run(frmDocTxt *window, const QString &command, bool fromToolbar)
{
    // Toolbar actions are found by object name, menu actions through the window's members. The
    // command must be one of the six names in the table below: for an unknown name both lookups
    // give a null pointer, which is then used at once.
    if (fromToolbar) {
        window->Toolbar1->findChild<QAction *>(command)->trigger();
        return;
    }
    const QHash<QString, QAction *> menu = {{"Cut", window->mnuCut}, {"Copy", window->mnuCopy},
                                            {"Paste", window->mnuPaste}, {"Save", window->mnuSave},
                                            {"Open", window->mnuOpen}, {"New", window->mnuNew}};
    menu.value(command)->trigger();
}
} // namespace

// The tests share one pattern: open() puts a text into the main window's preview and brings up the
// document window, a QuestionScript supplies the dialog answers in advance, and the window's
// commands are then triggered directly. Results are read from the text box, the files in the fresh
// application folder, the clipboard and the list of questions asked. Answers have to be queued
// before the command that needs them.
class TestDocTxt : public QObject
{
    Q_OBJECT
private slots:
    // A new program folder for every test and data row, so files such as saved.html never carry
    // over.
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup() { m_program.reset(); }
    void makeUp();
    void opensWithThePreviewsPlainTextOnlyOnce();
    void closeCommandsDestroyIt();
    void saveWritesTheTextAndOneLineBreak_data();
    void saveWritesTheTextAndOneLineBreak();
    void saveEmptyCancelAndFailure();
    void fileDialogsAskAsDesigned();
    void openReplacesTextAndCancelOrFailureKeepsIt();
    void openThenSaveKeepsTheFileCodec_data();
    void openThenSaveKeepsTheFileCodec();
    void openOfALongTextShowsItsStartAtOnce();
    void clipboardCommands_data();
    void clipboardCommands();
    void unusableClipboardLeavesTheBox_data();
    void unusableClipboardLeavesTheBox();
    void resizingScalesControlsAndFonts();

private:
    // Returns the window as a child of the form, which the caller must not delete. Closing the
    // window destroys it, so tests that close it hold the result in a QPointer. While a window is
    // open, a further click on Image1 refills that window instead of making a second one.
    frmDocTxt *open(Form1 &form, const QString &text)
    {
        form.Text1->setPlainText(text);
        form.Image1->click();
        return form.findChild<frmDocTxt *>();
    }
    QString file(const char *name) const { return m_program->appFolder.filePath(QString::fromLatin1(name)); }
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

void TestDocTxt::makeUp()
{
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QString());
    // The blank at the end belongs to the expected title.
    QCOMPARE(window->windowTitle(), QStringLiteral("Document Text "));
    QVERIFY(!window->isModal());
    QCOMPARE(window->cmdDefBrow->text(), QStringLiteral("View in &Browser"));
    QCOMPARE(window->cmdClose->text(), QStringLiteral("&Ok"));
    // Twelve positions: buttons at 1-3, 5-7 and 12, empty space elsewhere.
    const QList<QAction *> positions = window->Toolbar1->actions();
    QCOMPARE(positions.size(), 12);
    const QStringList keys = {"New", "Open", "Save", "", "Cut", "Paste", "Copy", "", "", "", "", "View"};
    const QStringList tips = {"Create New", "Open ", "Save as", "", "Cut", "Paste", "Copy", "", "", "", "", "View in Browser"};
    // Empty positions are checked only for their empty key; a tip and an icon are demanded only
    // where there is a command.
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(positions[i]->data().toString(), keys[i]);
        if (!keys[i].isEmpty()) {
            QCOMPARE(positions[i]->toolTip(), tips[i]);
            QVERIFY(!positions[i]->icon().isNull());
        }
    }
    QStringList menus;
    // Each menu is flattened to one string, such as "&Edit: &Copy|Cu&t|&Paste", so that a single
    // comparison covers names, order and access keys.
    for (QAction *menu : window->menuBar()->actions()) {
        QStringList items;
        for (QAction *item : menu->menu()->actions()) {
            items << item->text();
            // No item may carry a keyboard shortcut.
            QVERIFY(item->shortcut().isEmpty());
        }
        menus << menu->text() + ": " + items.join('|');
    }
    QCOMPARE(menus, (QStringList{"&File: New|Open|Save|Save as|&Exit", "&Edit: &Copy|Cu&t|&Paste"}));
    // Centred over the main window.
    QVERIFY(qAbs(window->geometry().center().x() - form->geometry().center().x()) < 20);
}

void TestDocTxt::opensWithThePreviewsPlainTextOnlyOnce()
{
    auto form = TestSupport::makeForm1();
    form->Text1->setHtml(QStringLiteral("<p><b>bold</b> text</p><p>line 2</p>"));
    form->Image1->click();
    auto *window = form->findChild<frmDocTxt *>();
    QCOMPARE(window->txtUserArea->toPlainText(), QStringLiteral("bold text\nline 2"));
    // Qt writes bold as font-weight:700 in its HTML, so its absence shows that only the characters
    // came over and not the format.
    QVERIFY(!window->txtUserArea->document()->toHtml().contains("font-weight:700"));
    // The edit is there to be lost: the next click on Image1 replaces it with the preview's text,
    // and the script confirms that nothing was asked first.
    window->txtUserArea->setPlainText(QStringLiteral("unsaved edit"));
    form->Text1->setPlainText(QStringLiteral("preview again"));
    QuestionScript script;
    form->Image1->click();
    // One child, and the same pointer as before: the second click reused the window.
    QCOMPARE(form->findChildren<frmDocTxt *>().size(), 1);
    QCOMPARE(form->findChild<frmDocTxt *>(), window);
    QCOMPARE(window->txtUserArea->toPlainText(), QStringLiteral("preview again"));
    QVERIFY(script.asked().isEmpty());
    // The main window's preview is never touched.
    QCOMPARE(form->Text1->toPlainText(), QStringLiteral("preview again"));
}

void TestDocTxt::closeCommandsDestroyIt()
{
    auto form = TestSupport::makeForm1();
    for (const QString how : {"Ok", "Exit", "frame"}) {
        // A QPointer turns null by itself when its object is destroyed, which a plain pointer
        // could not show.
        QPointer<frmDocTxt> window = open(*form, QStringLiteral("t"));
        window->txtUserArea->setPlainText(QStringLiteral("edited"));
        QuestionScript script;
        if (how == QLatin1String("Ok"))
            window->cmdClose->click();
        else if (how == QLatin1String("Exit"))
            window->mnuExit->trigger();
        else
            window->close();
        // The window must be hidden at once but still exist here, as it is used through the
        // pointer. Its destruction may come later from the event loop, which is why the next line
        // waits.
        QVERIFY(!window->isVisible());
        QTRY_VERIFY(window.isNull());
        QVERIFY(script.asked().isEmpty());
        // Edits go nowhere.
        QCOMPARE(form->Text1->toPlainText(), QStringLiteral("t"));
    }
    // A new window after closing, and Exit of the program closes an open one.
    QPointer<frmDocTxt> window = open(*form, QStringLiteral("again"));
    QCOMPARE(window->txtUserArea->toPlainText(), QStringLiteral("again"));
    form->exitProgram();
    // Null is tested first because exitProgram() may already have destroyed the window.
    QVERIFY(!window || !window->isVisible());
    QTRY_VERIFY(window.isNull());
}

void TestDocTxt::saveWritesTheTextAndOneLineBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fromToolbar");
    // Three letters plus the added CR LF make the five bytes.
    QTest::newRow("abc: five bytes") << "abc" << QByteArray("abc\r\n") << false;
    // The text's own break becomes CR LF and the added one follows regardless: 3 + 2 + 2 = 7
    // bytes. Saving does not check whether the text already ends in a break.
    QTest::newRow("final break doubled") << "abc\n" << QByteArray("abc\r\n\r\n") << false;
    QTest::newRow("lines in CR LF, UTF-8, toolbar") << QString::fromUtf8("a\nb\u00e9") << QByteArray("a\r\nb\xC3\xA9\r\n") << true;
}

void TestDocTxt::saveWritesTheTextAndOneLineBreak()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fromToolbar);
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QString());
    window->txtUserArea->setPlainText(text);
    const QString path = file("saved.html");
    // The older content is longer than any of the saved texts, so a file that was overwritten
    // without being cut to length would show leftover bytes.
    TestSupport::writeAll(path, "an older, longer content");
    QuestionScript script;
    // Answers are queued in the order they will be needed: first the name for the file dialog,
    // then Ok for the message that reports the result.
    script.answerFile(path).answer(Questions::Answer::Ok);
    run(window, QStringLiteral("Save"), fromToolbar);
    QCOMPARE(readAll(path), bytes);
    QCOMPARE(script.askedTexts().last(), "You Saved the file:" + path);
    // Nothing left over means that both the file dialog and the message really appeared.
    QCOMPARE(script.unanswered(), 0);
}

void TestDocTxt::saveEmptyCancelAndFailure()
{
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QString());
    {
        QuestionScript script;
        window->mnuSave->trigger();
        // The message is the only question, so an empty box is turned away before any file dialog
        // opens.
        QCOMPARE(script.askedTexts(), QStringList{"The Box is Empty. Nothing Saved!"});
        QCOMPARE(script.asked().first().kind, Questions::Asked::Kind::Message);
    }
    window->txtUserArea->setPlainText(QStringLiteral("first"));
    const QString path = file("page.htm");
    // One script serves the three saves that follow and its list keeps growing, so each check
    // looks at the last text only.
    QuestionScript script;
    script.answerFile(path).answer(Questions::Answer::Ok);
    window->mnuSave->trigger();
    window->txtUserArea->setPlainText(QStringLiteral("second"));
    // An empty name stands for a cancelled dialog; Ok then answers the message that nothing was
    // saved.
    script.answerFile(QString()).answer(Questions::Answer::Ok); // cancel
    window->mnuSaveAs->trigger();
    // The box already holds "second", so finding "first" shows that the cancelled command did not
    // fall back on the earlier file name.
    QCOMPARE(readAll(path), QByteArray("first\r\n"));
    QCOMPARE(script.askedTexts().last(), kNothingSaved);
    // A file that cannot be written: a folder stands at the chosen name.
    const QString folder = file("folder.html");
    QDir().mkpath(folder);
    script.answerFile(folder).answer(Questions::Answer::Ok);
    window->mnuSave->trigger();
    QCOMPARE(script.askedTexts().last(), kNothingSaved);
    QVERIFY(QFileInfo(folder).isDir());
    // A failed save costs the user no text: the box is as it was before.
    QCOMPARE(window->txtUserArea->toPlainText(), QStringLiteral("second"));
    QCOMPARE(script.unanswered(), 0);
}

void TestDocTxt::fileDialogsAskAsDesigned()
{
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QStringLiteral("x"));
    const QString source = file("source.txt");
    TestSupport::writeAll(source, "loaded");
    QuestionScript script;
    // Only a file name is queued, since a successful Open reports nothing afterwards.
    script.answerFile(source);
    window->mnuOpen->trigger();
    script.answerFile(QString()).answer(Questions::Answer::Ok);
    window->mnuSave->trigger(); // right after an Open, Save still asks
    // The three are the open dialog, the save dialog and the message after cancelling; the indexes
    // below rely on this order.
    QCOMPARE(script.asked().size(), 3);
    const Questions::FileDialogRequest openRequest = script.asked()[0].fileRequest;
    const Questions::FileDialogRequest saveRequest = script.asked()[1].fileRequest;
    QCOMPARE(script.asked()[0].kind, Questions::Asked::Kind::OpenFile);
    QCOMPARE(script.asked()[1].kind, Questions::Asked::Kind::SaveFile);
    for (const auto &request : {openRequest, saveRequest}) {
        QCOMPARE(request.filter.split(";;"),
                 (QStringList{"All Files (*.*)", "Text Files (*.Txt)", "HTML Pages (*.html)", "HTML Pages (*.htm)"}));
        QCOMPARE(request.filterIndex, 2);
    }
    QCOMPARE(openRequest.title, QStringLiteral("Open"));
    QCOMPARE(saveRequest.title, QStringLiteral("Save As"));
    // The dialog is asked not to warn about an existing file. This fits
    // saveWritesTheTextAndOneLineBreak(), where an existing file is replaced with just a name and
    // one Ok.
    QVERIFY(!saveRequest.overwritePrompt);
    QVERIFY(openRequest.initialName.isEmpty());
    // The dialog remembers the name chosen last.
    QCOMPARE(saveRequest.initialName, source);
}

void TestDocTxt::openReplacesTextAndCancelOrFailureKeepsIt()
{
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QStringLiteral("before"));
    const QString latin1 = file("old.htm");
    // Mixes a CR LF and a lone CR, both of which must become one line break in the box. E9
    // followed by CR is not valid UTF-8, so the file has to be read as Latin-1 to give é.
    TestSupport::writeAll(latin1, "caf\xE9\r\nline\rend");
    QuestionScript script;
    script.answerFile(latin1);
    run(window, QStringLiteral("Open"), true);
    QCOMPARE(window->txtUserArea->toPlainText(), QString::fromUtf8("café\nline\nend"));
    // Three ways to load nothing: a cancelled dialog, a missing file and a folder. After each the
    // box must keep the text loaded before.
    script.answerFile(QString());
    window->mnuOpen->trigger();
    script.answerFile(file("missing.htm"));
    window->mnuOpen->trigger();
    script.answerFile(m_program->appFolder.path());
    window->mnuOpen->trigger();
    QCOMPARE(window->txtUserArea->toPlainText(), QString::fromUtf8("café\nline\nend"));
    // Failures are silent.
    QCOMPARE(script.askedTexts().size(), 4);
    for (const auto &asked : script.asked())
        QCOMPARE(asked.kind, Questions::Asked::Kind::OpenFile);
    // New empties the box without a question, from the menu and the toolbar.
    window->mnuNew->trigger();
    QVERIFY(window->txtUserArea->toPlainText().isEmpty());
    window->txtUserArea->setPlainText(QStringLiteral("y"));
    run(window, QStringLiteral("New"), true);
    QVERIFY(window->txtUserArea->toPlainText().isEmpty());
    // Still four, so neither use of New asked about the text it threw away.
    QCOMPARE(script.askedTexts().size(), 4);
}

// A file opened and saved again keeps its bytes, also after an edit its codec can hold;
// only a text it cannot hold, and a new text, are written as UTF-8, the first said so.
void TestDocTxt::openThenSaveKeepsTheFileCodec_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("startNew");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("told");
    // A0 is a no-break space in Latin-1. It is included because it must not come back as an
    // ordinary blank.
    const QByteArray latin1("caf\xE9\xA0\r\nx");
    QTest::newRow("Latin-1, as it was") << latin1 << false << QString() << QByteArray("caf\xE9\xA0\r\nx\r\n") << false;
    // è is E8 in Latin-1, so the file can stay in its codec and grows by one byte plus the closing
    // CR LF.
    QTest::newRow("Latin-1, edited within Latin-1")
        << latin1 << false << QString::fromUtf8("\u00e8") << QByteArray("caf\xE9\xA0\r\nx\xE8\r\n") << false;
    // Latin-1 has no euro sign, so the whole text changes codec and not just the new character: E9
    // becomes C3 A9, A0 becomes C2 A0, and the euro sign is written as E2 82 AC.
    QTest::newRow("Latin-1, edited beyond it: UTF-8, said")
        << latin1 << false << QString::fromUtf8("\u20ac") << QByteArray("caf\xC3\xA9\xC2\xA0\r\nx\xE2\x82\xAC\r\n") << true;
    QTest::newRow("UTF-8 with a byte-order mark, kept")
        << QByteArray("\xEF\xBB\xBFz") << false << QString() << QByteArray("\xEF\xBB\xBFz\r\n") << false;
    // New drops the codec along with the text. The é would fit Latin-1 and is still written as C3
    // A9, without a remark, because no file's codec was given up.
    QTest::newRow("new text after a Latin-1 file: UTF-8")
        << latin1 << true << QString::fromUtf8("\u00e9") << QByteArray("\xC3\xA9\r\n") << false;
}

void TestDocTxt::openThenSaveKeepsTheFileCodec()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, startNew);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    QFETCH(bool, told);
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QString());
    const QString source = file("source.htm");
    const QString target = file("target.htm");
    TestSupport::writeAll(source, bytes);
    QuestionScript script;
    script.answerFile(source);
    window->mnuOpen->trigger();
    // The box began empty, so any content means the file has arrived. Typing or saving before that
    // would work on an empty text.
    QTRY_VERIFY(!window->txtUserArea->document()->isEmpty());
    if (startNew)
        window->mnuNew->trigger();
    if (!typed.isEmpty()) {
        // The typed character has to land after the final x, where the expected bytes have it.
        window->txtUserArea->moveCursor(QTextCursor::End);
        window->txtUserArea->insertPlainText(typed); // as typed: an edit of the text
    }
    script.answerFile(target).answer(Questions::Answer::Ok);
    window->mnuSave->trigger();
    QCOMPARE(readAll(target), saved);
    // The full message is compared, so in the rows with told set to false any added remark about
    // UTF-8 would fail the test.
    QString message = "You Saved the file:" + target;
    if (told)
        message += QStringLiteral("\n\nIt was written as UTF-8: the text holds characters that the "
                                  "Latin-1 of the file it came from cannot hold.");
    QCOMPARE(script.askedTexts().last(), message);
    // Saving went to another name, so the file that was opened must still have its first bytes.
    QCOMPARE(readAll(source), bytes);
}

// A text of many parts shows its start at once and the rest follows; New meanwhile
// leaves the box empty.
void TestDocTxt::openOfALongTextShowsItsStartAtOnce()
{
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QStringLiteral("before"));
    QByteArray bytes;
    // Lines are added until the file is at least five parts long, so it cannot be shown in a
    // single part. The running number makes every line different, and a part that was lost,
    // repeated or out of order would show in the full comparison.
    for (int i = 0; bytes.size() < 5 * LongText::kPartChars; ++i)
        bytes += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    const QString source = file("long.htm");
    TestSupport::writeAll(source, bytes);
    QuestionScript script;
    script.answerFile(source);
    window->mnuOpen->trigger();
    QVERIFY(window->txtUserArea->toPlainText().startsWith(QStringLiteral("<p>line 0</p>\n<p>line 1</p>\n")));
    // Checked right after the command, before the test returns to the event loop, so the rest of
    // the text is still due.
    QVERIFY(LongText::isFilling(window->txtUserArea));
    // Runs the event loop so that the remaining parts can come in, for at most 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!LongText::isFilling(window->txtUserArea), 30000);
    QCOMPARE(window->txtUserArea->toPlainText(), QString::fromLatin1(bytes).replace("\r\n", "\n"));

    script.answerFile(source);
    // The long file is opened a second time so that New strikes while parts are still waiting.
    window->mnuOpen->trigger();
    window->mnuNew->trigger();
    // Gives the event loop time to deliver a part that was still on its way; one that ignored New
    // would fill the box again and fail the next check.
    QTest::qWait(50);
    QVERIFY(window->txtUserArea->document()->isEmpty());
}

void TestDocTxt::clipboardCommands_data()
{
    QTest::addColumn<bool>("fromToolbar");
    QTest::newRow("menu") << false;
    QTest::newRow("toolbar") << true;
}

void TestDocTxt::clipboardCommands()
{
    QFETCH(bool, fromToolbar);
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QStringLiteral("xabcx"));
    QPlainTextEdit *box = window->txtUserArea;
    QClipboard *clipboard = QGuiApplication::clipboard();
    QuestionScript script;
    // Cut: the selection goes to the clipboard as plain text and one blank stays.
    selectText(box, 1, 3);
    run(window, QStringLiteral("Cut"), fromToolbar);
    QCOMPARE(box->toPlainText(), QStringLiteral("x x"));
    // Plain text must be the only format offered, with no rich text beside it.
    QCOMPARE(clipboard->mimeData()->formats(), QStringList{"text/plain"});
    QCOMPARE(clipboard->text(), QStringLiteral("abc"));
    // Paste replaces the selection with the clipboard's plain text.
    selectText(box, 1, 1);
    run(window, QStringLiteral("Paste"), fromToolbar);
    QCOMPARE(box->toPlainText(), QStringLiteral("xabcx"));
    // Copy with no selection leaves an empty text on the clipboard.
    selectText(box, 2, 0);
    run(window, QStringLiteral("Copy"), fromToolbar);
    QCOMPARE(clipboard->text(), QString());
    selectText(box, 0, 2);
    run(window, QStringLiteral("Copy"), fromToolbar);
    QCOMPARE(clipboard->text(), QStringLiteral("xa"));
    QCOMPARE(box->toPlainText(), QStringLiteral("xabcx"));
    // A clipboard without text: the selection is replaced by nothing.
    auto *picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    clipboard->setMimeData(picture);
    selectText(box, 1, 3);
    run(window, QStringLiteral("Paste"), fromToolbar);
    // Nothing takes the place of "abc", not even the blank that Cut would leave.
    QCOMPARE(box->toPlainText(), QStringLiteral("xx"));
    QVERIFY(script.asked().isEmpty());
}

void TestDocTxt::unusableClipboardLeavesTheBox_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("fromToolbar");
    // Three commands by two routes give six rows, each named after its command and route so that a
    // failure can be traced.
    for (const char *command : {"Cut", "Copy", "Paste"}) {
        QTest::addRow("%s from the menu", command) << QString::fromLatin1(command) << false;
        QTest::addRow("%s from the toolbar", command) << QString::fromLatin1(command) << true;
    }
}

void TestDocTxt::unusableClipboardLeavesTheBox()
{
    QFETCH(QString, command);
    QFETCH(bool, fromToolbar);
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QStringLiteral("xabcx"));
    // Filled while the clipboard still works, so the last comparison can tell whether a failed Cut
    // or Copy changed it.
    QGuiApplication::clipboard()->setText(QStringLiteral("held"));
    selectText(window->txtUserArea, 1, 3);
    // Switched on only after the window is open and its text selected, so the failure meets the
    // command alone.
    EditClipboard::setUnusableForTesting(true);
    QuestionScript script;
    run(window, command, fromToolbar);
    QCOMPARE(window->txtUserArea->toPlainText(), QStringLiteral("xabcx"));
    // The route decides what the user learns: the toolbar shows its fixed message, the menu stays
    // silent. The box is unchanged either way, so a Cut that cannot reach the clipboard must not
    // delete the selection.
    QCOMPARE(script.askedTexts(), fromToolbar ? QStringList{kToolbarFailure} : QStringList{});
    EditClipboard::setUnusableForTesting(false);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("held"));
    QVERIFY(window->isVisible());
}

void TestDocTxt::resizingScalesControlsAndFonts()
{
    auto form = TestSupport::makeForm1();
    frmDocTxt *window = open(*form, QStringLiteral("text"));
    QWidget *area = window->centralWidget();
    // Sizes and fonts are taken before the resize and serve as the base for every factor of two
    // below.
    const QRect box = window->txtUserArea->geometry();
    const QRect button = window->cmdClose->geometry();
    const qreal boxFont = window->txtUserArea->font().pointSizeF();
    const qreal buttonFont = window->cmdClose->font().pointSizeF();
    const int toolbarHeight = window->Toolbar1->height();
    // Adding the central area's height, rather than doubling the window's, doubles just that area,
    // because the menu bar and toolbar do not grow. With an area 300 high in a window of 380, the
    // window becomes 680 and the area 600.
    window->resize(window->width() * 2, window->height() + area->height());
    // Waits until the new size has reached the layout. Comparing the area with the box's old width
    // also requires that the box spanned the whole area.
    QTRY_COMPARE(area->width(), 2 * box.width());
    // Positions and sizes are whole pixels, so rounding may shift them by up to two; the font
    // sizes below are compared without that allowance.
    QVERIFY(qAbs(window->txtUserArea->width() - 2 * box.width()) <= 2);
    QVERIFY(qAbs(window->cmdClose->x() - 2 * button.x()) <= 2);
    QVERIFY(qAbs(window->cmdClose->y() - 2 * button.y()) <= 2);
    QCOMPARE(window->txtUserArea->font().pointSizeF(), 2 * boxFont);
    QCOMPARE(window->cmdClose->font().pointSizeF(), 2 * buttonFont);
    // The toolbar keeps its height.
    QCOMPARE(window->Toolbar1->height(), toolbarHeight);
}

QTEST_MAIN(TestDocTxt)
#include "tst_doctxt.moc"

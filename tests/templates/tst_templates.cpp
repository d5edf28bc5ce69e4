// The template readers and writer through the real templates window, over small files.

#include "TestSupport.h"

#include "platform/DesktopShell.h"
#include "platform/EditBoxText.h"
#include "platform/Questions.h"
#include "templates/foot.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace TestSupport;

namespace {
// Converts no line breaks: each literal spells out its own \r\n, so a bare \n or \r in a row
// reaches the test as a lone one.
QString crlf(const char *s)
{
    return QString::fromUtf8(s);
}

// Goes through the main window's button, then looks the window up by object name among the form's
// children. The result is null if none is found, and it is valid only as long as the form lives.
foot *openTemplatesWindow(Form1 &form)
{
    form.Command9->click();
    return form.findChild<foot *>(QStringLiteral("foot"));
}
} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT
private slots:
    void readers_data();
    void readers();
    void writer_data();
    void writer();
    void savedTemplateOpensAsSaved();
    void windowOpensOnceAndUseHandsTextsOver();
    void cancelAndFailuresChangeNothing();
    void defaultTemplateIsNotSavedThroughALink();
    void wildcardNamesSaveAndOpenNothing_data();
    void wildcardNamesSaveAndOpenNothing();
    void realDialogTakesThePrefilledPatternAsNoName_data();
    void realDialogTakesThePrefilledPatternAsNoName();
    void editMenuActsOnFocusedBox();
    void helpOpensTopicEight();
    void boxesKeepTextExactly_data();
    void boxesKeepTextExactly();
};

// Each file is read both ways: as the default template when the window opens, and
// with "&Open". The two readers differ only in the CR LF after a part's last line.
void TestTemplates::readers_data()
{
    // The same bytes serve as default.def and as fixture.tpl. The open pair is what "&Open" must
    // show, the default pair what the boxes hold when the window has just opened.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("openFind");
    QTest::addColumn<QString>("openReplace");
    QTest::addColumn<QString>("defaultFind");
    QTest::addColumn<QString>("defaultReplace");

    QTest::newRow("written by the program")
        << QByteArray("<b>old</b>\r\n<![Footer]>\r\n<b>new</b>\r\n")
        << crlf("<b>old</b>") << crlf("<b>new</b>") << crlf("<b>old</b>\r\n") << crlf("<b>new</b>\r\n");
    // Two bytes for an empty Find line, 11 for the marker, 2 for its line end and 2 for an empty
    // Replace line make 17. Each part is one empty line, so the default reader shows a single CR
    // LF where "&Open" shows nothing.
    QTest::newRow("two empty boxes, 17 bytes")
        << QByteArray("\r\n<![Footer]>\r\n\r\n") << QString() << QString() << crlf("\r\n") << crlf("\r\n");
    QTest::newRow("multi-line parts")
        << QByteArray("a\r\nb\r\n<![Footer]>\r\nc\r\n\r\nd\r\n")
        << crlf("a\r\nb") << crlf("c\r\n\r\nd") << crlf("a\r\nb\r\n") << crlf("c\r\n\r\nd\r\n");
    // Without a marker line there is no second part, so the default reader adds no CR LF to
    // Replace either.
    QTest::newRow("no marker: all Find")
        << QByteArray("x\r\ny\r\n") << crlf("x\r\ny") << QString() << crlf("x\r\ny\r\n") << QString();
    // The marker counts only as a whole line, so one space after it turns the line into Find text.
    // The unterminated "b" still gets its CR LF from the default reader.
    QTest::newRow("marker with a trailing space is text")
        << QByteArray("a\r\n<![Footer]> \r\nb") << crlf("a\r\n<![Footer]> \r\nb") << QString()
        << crlf("a\r\n<![Footer]> \r\nb\r\n") << QString();
    QTest::newRow("marker in other case is text")
        << QByteArray("a\r\n<![FOOTER]>\r\nb") << crlf("a\r\n<![FOOTER]>\r\nb") << QString()
        << crlf("a\r\n<![FOOTER]>\r\nb\r\n") << QString();
    QTest::newRow("line holding the marker is text")
        << QByteArray("x<![Footer]>\r\n<![Footer]>\r\ny") << crlf("x<![Footer]>") << crlf("y")
        << crlf("x<![Footer]>\r\n") << crlf("y\r\n");
    // Only the first marker switches from Find to Replace. A later one vanishes without leaving an
    // empty line, so r1 and r2 become neighbours.
    QTest::newRow("two markers: both dropped")
        << QByteArray("f\r\n<![Footer]>\r\nr1\r\n<![Footer]>\r\nr2\r\n") << crlf("f") << crlf("r1\r\nr2")
        << crlf("f\r\n") << crlf("r1\r\nr2\r\n");
    // The box text always gets CR LF between lines, so the lone CR of the file is not kept.
    QTest::newRow("lone CR ends a line")
        << QByteArray("a\rb\r<![Footer]>\rc") << crlf("a\r\nb") << crlf("c") << crlf("a\r\nb\r\n")
        << crlf("c\r\n");
    // Only CR or CR LF ends a line here, which makes the whole file one line that is not equal to
    // the marker. The default reader then adds its CR LF after the final LF, giving "c\n\r\n".
    QTest::newRow("lone LF stays in the line, marker not found")
        << QByteArray("a\nb\n<![Footer]>\nc\n") << crlf("a\nb\n<![Footer]>\nc\n") << QString()
        << crlf("a\nb\n<![Footer]>\nc\n\r\n") << QString();
    // With the marker first, Find has no line at all and stays empty in both readers, unlike the
    // 17-byte file, whose one empty line gives the default reader a CR LF.
    QTest::newRow("last line without terminator")
        << QByteArray("<![Footer]>\r\nend") << QString() << crlf("end") << QString() << crlf("end\r\n");
    QTest::newRow("empty file") << QByteArray() << QString() << QString() << QString() << QString();
    // Reading trims nothing; outer spaces are dropped only when a template is saved.
    QTest::newRow("spaces are read as they stand")
        << QByteArray("  a  \r\n<![Footer]>\r\n b ") << crlf("  a  ") << crlf(" b ") << crlf("  a  \r\n")
        << crlf(" b \r\n");
    QTest::newRow("UTF-8 text") << QByteArray("caf\xc3\xa9\r\n<![Footer]>\r\n\xe2\x82\xac")
                                << QString::fromUtf8("café") << QString::fromUtf8("€")
                                << QString::fromUtf8("café\r\n") << QString::fromUtf8("€\r\n");
    // The byte e9 followed by a CR is not valid UTF-8, so the file is taken as Latin-1, where each
    // byte is the character of the same number: e9 gives é and a0 the no-break space.
    QTest::newRow("Latin-1 text, byte for byte")
        << QByteArray("caf\xe9\r\n<![Footer]>\r\n\xa0") << QString::fromUtf8("café")
        << QString(QChar(0xa0)) << QString::fromUtf8("café\r\n") << QString(QChar(0xa0)) + crlf("\r\n");
}

void TestTemplates::readers()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, openFind);
    QFETCH(QString, openReplace);
    QFETCH(QString, defaultFind);
    QFETCH(QString, defaultReplace);
    FreshProgram program;
    QVERIFY(writeAll(AppFolder::configFile("default.def"), file));
    const QString tpl = program.appFolder.filePath("fixture.tpl");
    QVERIFY(writeAll(tpl, file));

    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    QVERIFY(window);
    QCOMPARE(boxText(window->Text1), defaultFind);
    QCOMPARE(boxText(window->Text2), defaultReplace);

    // The answer is queued before the trigger because the dialog is asked for, and the file read,
    // inside trigger().
    QuestionScript script;
    script.answerFile(tpl);
    window->mnuOpen->trigger();
    // Open carries the same title as Save, so only the kind checked next tells the two dialogs
    // apart.
    QCOMPARE(script.askedTexts(), QStringList{"Save Header, Footer....."});
    QCOMPARE(script.asked().first().kind, Questions::Asked::Kind::OpenFile);
    QCOMPARE(script.asked().first().fileRequest.filter, QStringLiteral("Default(*.tpl)"));
    QCOMPARE(script.asked().first().fileRequest.initialName, QStringLiteral("*.tpl"));
    QCOMPARE(boxText(window->Text1), openFind);
    QCOMPARE(boxText(window->Text2), openReplace);
    QCOMPARE(readAll(tpl), file); // reading never touches the file
}

void TestTemplates::writer_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("both empty: 17 bytes") << QString() << QString() << QByteArray("\r\n<![Footer]>\r\n\r\n");
    QTest::newRow("plain") << crlf("old") << crlf("new") << QByteArray("old\r\n<![Footer]>\r\nnew\r\n");
    // Spaces go from the two ends of the whole text, not of each line: "  a  \r\n b  " becomes "a
    // \r\n b", and the CR LF before the marker is then added.
    QTest::newRow("outer spaces go, inner ones stay")
        << crlf("  a  \r\n b  ") << crlf(" x ") << QByteArray("a  \r\n b\r\n<![Footer]>\r\nx\r\n");
    // Tabs and line breaks at the ends survive, so a Replace text that starts with a break keeps
    // its empty first line.
    QTest::newRow("only spaces are trimmed")
        << crlf("\ta\t") << crlf("\r\nb") << QByteArray("\ta\t\r\n<![Footer]>\r\n\r\nb\r\n");
    // One CR LF is taken off and one put back: "a\r\n\r\n" shrinks to "a\r\n" and is written as
    // "a\r\n\r\n". It follows that "b" and "b\r\n" save as the same bytes.
    QTest::newRow("one final CR LF removed, once")
        << crlf("a\r\n\r\n") << crlf("b\r\n") << QByteArray("a\r\n\r\n<![Footer]>\r\nb\r\n");
    // This row fixes the order of the steps. The text ends in a space, so there is no final CR LF
    // to remove; trimming then leaves "a\r\n", and the added CR LF makes an empty line. Trimming
    // first would lose that line.
    QTest::newRow("space after the final break stays a break")
        << crlf("a\r\n ") << crlf("b") << QByteArray("a\r\n\r\n<![Footer]>\r\nb\r\n");
    QTest::newRow("written as UTF-8") << QString::fromUtf8("café") << QString::fromUtf8("€")
                                      << QByteArray("caf\xc3\xa9\r\n<![Footer]>\r\n\xe2\x82\xac\r\n");
}

void TestTemplates::writer()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QByteArray, file);
    FreshProgram program;
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    setBoxText(window->Text1, find);
    setBoxText(window->Text2, replace);
    const QString tpl = program.appFolder.filePath("saved.tpl");
    // At 34 bytes this is longer than any row's result, so a save that wrote over it without
    // cutting the file to length would leave a tail and fail the comparison.
    QVERIFY(writeAll(tpl, "an older template that is replaced"));

    QuestionScript script;
    script.answerFile(tpl);
    window->mnuSave->trigger();
    QCOMPARE(script.askedTexts(), QStringList{"Save Header, Footer....."});
    const Questions::Asked &dialog = script.asked().first();
    QCOMPARE(dialog.kind, Questions::Asked::Kind::SaveFile);
    QCOMPARE(dialog.fileRequest.filter, QStringLiteral("Default(*.tpl)"));
    QCOMPARE(dialog.fileRequest.initialName, QStringLiteral("*.tpl"));
    // The question about replacing an existing file is left to the dialog; the program asks
    // nothing further, as the single asked text above shows.
    QVERIFY(dialog.fileRequest.overwritePrompt);
    QCOMPARE(readAll(tpl), file);
    // Trimming and the removed line break affect only the bytes written, never the text the user
    // is still editing.
    QCOMPARE(boxText(window->Text1), find); // the boxes stay as they were
    QCOMPARE(boxText(window->Text2), replace);
    QVERIFY(window->isVisible());
}

// A Find text ending in two line breaks loses one on saving and shows with one
// break at the end when opened again.
void TestTemplates::savedTemplateOpensAsSaved()
{
    FreshProgram program;
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    // Saving removes one break and adds one, so the file holds "<p>", an empty line, then the
    // marker. Open reads those two lines and leaves off the last CR LF, which gives "<p>\r\n".
    setBoxText(window->Text1, crlf("<p>\r\n\r\n"));
    setBoxText(window->Text2, crlf(" <div> "));
    const QString tpl = program.appFolder.filePath("round.tpl");
    QuestionScript script;
    // Answers are used in the order queued: the first for Save, the second for Open.
    script.answerFile(tpl).answerFile(tpl);
    window->mnuSave->trigger();
    window->mnuOpen->trigger();
    QCOMPARE(boxText(window->Text1), crlf("<p>\r\n"));
    QCOMPARE(boxText(window->Text2), crlf("<div>"));
}

void TestTemplates::windowOpensOnceAndUseHandsTextsOver()
{
    FreshProgram program;
    QVERIFY(writeAll(AppFolder::configFile("default.def"), "<i>\r\n<![Footer]>\r\n<em>\r\n"));
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Find/Replace templates"));
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QVERIFY(form->isEnabled());

    // Pressing the button again keeps the window and its boxes; nothing is re-read.
    setBoxText(window->Text1, crlf("edited"));
    // The changed file makes a second reading visible: the box would show "other" instead of
    // "edited".
    QVERIFY(writeAll(AppFolder::configFile("default.def"), "other\r\n"));
    form->Command9->click();
    QCOMPARE(form->findChildren<foot *>().size(), 1);
    QCOMPARE(form->findChild<foot *>(), window);
    QCOMPARE(boxText(window->Text1), crlf("edited"));

    // "Use" hands both texts over character for character and unloads the window.
    setBoxText(window->Text1, crlf("  a\r\n\tb  \r\n"));
    // The window is destroyed after "Use", so a plain pointer could not be tested afterwards;
    // QPointer turns null when that happens.
    QPointer<foot> watched(window);
    window->Command1->click();
    // Nothing is trimmed on this path, in contrast to saving: outer spaces and the final CR LF
    // arrive in the main window.
    QCOMPARE(boxText(form->Text2), crlf("  a\r\n\tb  \r\n"));
    QCOMPARE(boxText(form->Text3), crlf("<em>\r\n"));
    // Undo can bring back the empty box only if "Use" put the text in as an ordinary edit;
    // QPlainTextEdit::setPlainText() would have cleared the history.
    form->Text3->undo(); // the main window's box keeps its undo across "Use"
    QCOMPARE(boxText(form->Text3), QString());
    // Puts "<em>" back, so that the last check of this test shows "Use" emptying a filled box and
    // not one that was already empty.
    form->Text3->redo();
    QVERIFY(!window->isVisible());
    // The window may go only once the event loop runs, hence the waiting check. It must be gone
    // before the next opening, or the lookup by name could find the old one.
    QTRY_VERIFY(watched.isNull());

    // Opened again, it reads the default template anew; "Use" without editing hands
    // over texts that end in CR LF.
    window = openTemplatesWindow(*form);
    QCOMPARE(boxText(window->Text1), crlf("other\r\n"));
    // The menu item has to do the same as the Command1 button used above.
    window->mnuOk->trigger();
    QCOMPARE(boxText(form->Text2), crlf("other\r\n"));
    // "other\r\n" has no marker, so Replace is empty, and an empty text is handed over too,
    // replacing what the box held.
    QCOMPARE(boxText(form->Text3), QString());
}

void TestTemplates::cancelAndFailuresChangeNothing()
{
    FreshProgram program;
    auto form = makeForm1();
    form->Text2->setPlainText("main find");
    foot *window = openTemplatesWindow(*form);
    QCOMPARE(boxText(window->Text1), QString()); // no default template: empty boxes
    setBoxText(window->Text1, crlf("kept"));
    setBoxText(window->Text2, crlf("kept too"));

    QuestionScript script;
    // The first three answers go to the three Open triggers and the last two to the Save triggers,
    // so the order here must match the calls below.
    script.answerFile(QString())                      // Open cancelled
        .answerFile(program.appFolder.path())         // a folder cannot be read
        .answerFile(program.appFolder.filePath("missing.tpl"))
        .answerFile(QString())                        // Save cancelled
        .answerFile(program.appFolder.filePath("no/such/dir/x.tpl"));
    window->mnuOpen->trigger();
    window->mnuOpen->trigger();
    window->mnuOpen->trigger();
    window->mnuSave->trigger();
    window->mnuSave->trigger();
    // Five triggers, five dialogs: a read or write that fails is passed over in silence, and a
    // message box would raise the count.
    QCOMPARE(script.asked().size(), 5); // file dialogs only, no message
    QCOMPARE(script.unanswered(), 0);
    QCOMPARE(boxText(window->Text1), crlf("kept"));
    QCOMPARE(boxText(window->Text2), crlf("kept too"));
    // Folders are listed as well as files, so a save that created the missing "no/such/dir" on its
    // way would be noticed.
    QCOMPARE(QDir(program.appFolder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(window->isVisible());

    // Cancel and Close leave the main window's boxes alone.
    window->Command2->click();
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("main find"));
    window = openTemplatesWindow(*form);
    // Gives the window a text that differs from the main one, so that a Close that handed it over
    // would show.
    setBoxText(window->Text1, crlf("x"));
    window->mnuClose->trigger();
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("main find"));
}

// default.def is the program's own file, even when the user saves it: a link planted
// there is not written through.
void TestTemplates::defaultTemplateIsNotSavedThroughALink()
{
    FreshProgram program;
    QTemporaryDir outside;
    const QString target = outside.filePath("precious.txt");
    QVERIFY(writeAll(target, "precious"));
    QVERIFY(QFile::link(target, AppFolder::configFile("default.def")));
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    setBoxText(window->Text1, crlf("find"));
    QuestionScript script;
    script.answerFile(AppFolder::configFile("default.def"));
    window->mnuSave->trigger();
    QCOMPARE(script.asked().size(), 1); // the dialog only, no message
    QCOMPARE(readAll(target), QByteArray("precious"));
    // The link itself must also survive: the save is refused, not carried out by putting a new
    // file in the link's place.
    QCOMPARE(QFileInfo(AppFolder::configFile("default.def")).symLinkTarget(), target);
}

// The prefilled "*.tpl" is the dialog's filter: a name with a wildcard, or none, names
// no file, even where a file of that very name exists.
void TestTemplates::wildcardNamesSaveAndOpenNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the prefilled pattern") << "*.tpl";
    QTest::newRow("a question mark") << "page?.tpl";
    QTest::newRow("no name at all") << "";
}

void TestTemplates::wildcardNamesSaveAndOpenNothing()
{
    QFETCH(QString, name);
    FreshProgram program;
    // Unlike the box texts and valid as a template, so opening this file would change the boxes
    // and saving over it would change its bytes.
    const QByteArray literal("on disk\r\n<![Footer]>\r\nby that name\r\n");
    // With an empty name this is the folder and a slash: a path that names no file, which is a
    // different case from a cancelled dialog.
    const QString path = program.appFolder.path() + "/" + name;
    if (!name.isEmpty())
        QVERIFY(writeAll(path, literal));
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    setBoxText(window->Text1, crlf("kept"));
    setBoxText(window->Text2, crlf("kept too"));
    QuestionScript script;
    script.answerFile(path).answerFile(path);
    window->mnuOpen->trigger();
    window->mnuSave->trigger();
    QCOMPARE(script.asked().size(), 2); // the two dialogs, no message
    QCOMPARE(boxText(window->Text1), crlf("kept"));
    QCOMPARE(boxText(window->Text2), crlf("kept too"));
    const QStringList expected = name.isEmpty() ? QStringList() : QStringList{name};
    QCOMPARE(QDir(program.appFolder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), expected);
    if (!name.isEmpty())
        QCOMPARE(readAll(path), literal);
}

void TestTemplates::realDialogTakesThePrefilledPatternAsNoName_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Save as") << true;
    QTest::newRow("Open") << false;
}

// Qt's own dialog, accepted with its prefilled name: no file by that name is written,
// and Qt says nothing of a file it cannot find.
void TestTemplates::realDialogTakesThePrefilledPatternAsNoName()
{
    QFETCH(bool, save);
    FreshProgram program;
    const QString previousCurrent = QDir::currentPath();
    // The current folder belongs to the whole process, so the old one is kept and restored.
    QDir::setCurrent(program.appFolder.path()); // where the dialog starts
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    setBoxText(window->Text1, crlf("kept"));
    QString prefilled;
    QStringList warnings;
    int dialogsSeen = 0;
    // Must exist before the trigger, which does not return until the dialog is closed; the
    // callback runs meanwhile and leaves its findings in the locals it captures by reference.
    TestSupport::ModalAnswerer answerer([&](QWidget *modal) {
        // A message box is recorded and dismissed, not left open, so an unexpected warning fails
        // the check on warnings and does not hang the test.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            warnings << box->text();
            box->reject();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            ++dialogsSeen;
            // This is the object name of the name field in Qt's own dialog. If no such field is
            // found, prefilled stays empty and the comparison with "*.tpl" fails.
            if (auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                prefilled = nameBox->text();
            // The Save or Open button, the name as it stands.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    (save ? window->mnuSave : window->mnuOpen)->trigger();
    // Restored ahead of the checks, since a failing one returns at once and would leave later
    // tests in this folder.
    QDir::setCurrent(previousCurrent);
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
    QCOMPARE(prefilled, QStringLiteral("*.tpl"));
    QCOMPARE(warnings, QStringList());
    // Exactly one: the dialog must have closed on being accepted, and the program must not ask
    // again for a better name.
    QCOMPARE(dialogsSeen, 1);
    QCOMPARE(QDir(program.appFolder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(boxText(window->Text1), crlf("kept"));
}

void TestTemplates::editMenuActsOnFocusedBox()
{
    FreshProgram program;
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    setBoxText(window->Text1, crlf("find text"));
    setBoxText(window->Text2, crlf("replace text"));
    window->activateWindow();
    // Keyboard focus takes effect only in an active window, and the Edit items choose their box by
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(window));

    window->Text2->setFocus();
    window->Text2->selectAll();
    window->mnuCopy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("replace text"));
    // Works on the selection that Copy left in place and puts the same text on the clipboard,
    // ready for the paste further down.
    window->mnuCut->trigger();
    QCOMPARE(boxText(window->Text2), QString());
    QCOMPARE(boxText(window->Text1), crlf("find text"));
    window->mnuUndo->trigger();
    QCOMPARE(boxText(window->Text2), crlf("replace text"));

    window->Text1->setFocus();
    // With the cursor at the end the paste appends, so "find text" and "replace text" join without
    // a space.
    window->Text1->moveCursor(QTextCursor::End);
    window->mnuPaste->trigger();
    QCOMPARE(boxText(window->Text1), crlf("find textreplace text"));
    QCOMPARE(boxText(window->Text2), crlf("replace text"));

    // With a button focused, the Edit items do nothing.
    window->Command1->setFocus();
    // The clipboard still holds text, so a paste that fell back on the last focused box would be
    // seen.
    window->mnuPaste->trigger();
    QCOMPARE(boxText(window->Text1), crlf("find textreplace text"));
}

void TestTemplates::helpOpensTopicEight()
{
    FreshProgram program;
    QList<QUrl> opened;
    // Records the address in place of opening it, so no browser starts during the test.
    DesktopShell::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    auto form = makeForm1();
    foot *window = openTemplatesWindow(*form);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->MnuHelp->trigger();
    // F1 is pressed in a text box, to show that the key works while the user is typing and leads
    // to the same topic as the menu item.
    QTest::keyClick(window->Text1, Qt::Key_F1);
    DesktopShell::setOpener({});
    // One address from the menu and one from F1. The count also keeps the loop below from passing
    // over an empty list.
    QCOMPARE(opened.size(), 2);
    for (const QUrl &url : opened)
        QCOMPARE(url.fragment(), QStringLiteral("topic-8"));
}

// The boxes give back exactly the text set into them, also a lone LF in a line and a
// no-break space, which QPlainTextEdit::toPlainText() would change.
void TestTemplates::boxesKeepTextExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF lines") << crlf("a\r\nb\r\n");
    // Both kinds of break in one text: a helper that turned every break into CR LF, or every one
    // into LF, would fail here.
    QTest::newRow("lone LF inside a line") << crlf("a\nb\r\nc\n");
    QTest::newRow("no-break space") << QString("a") + QChar(0xa0) + "b";
    QTest::newRow("empty lines only") << crlf("\r\n\r\n");
}

// Tests setBoxText() and boxText() as a pair on a bare QPlainTextEdit, outside the program's
// windows. The other tests compare box contents through them, so a fault here would make those
// results meaningless.
void TestTemplates::boxesKeepTextExactly()
{
    QFETCH(QString, text);
    QPlainTextEdit box;
    setBoxText(&box, text);
    QCOMPARE(boxText(&box), text);
}

// Supplies main() with the application object that widgets need, and runs the private slots, each
// one once per row where a _data slot of the same name gives rows.
QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"

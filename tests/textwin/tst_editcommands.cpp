// The enlarged Find and Replace boxes and the main window's "&Edit" menu.
#include "platform/EditBoxText.h"
#include "platform/Questions.h"
#include "TestSupport.h"
#include "textwin/EditClipboard.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/RtfPlainText.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include "gather/BrowserLists.h"
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using TestSupport::selectText;

namespace {
// Waits for the focus to arrive, because window activation may take effect only after events have
// been processed. On a timeout QTRY_VERIFY records the failure and returns from this helper, not
// from the test that called it.
void focus(QWidget *widget)
{
    widget->window()->activateWindow();
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
}
} // namespace

// The tests build a main form, act on it through its buttons and menu actions, then compare box
// texts, the clipboard and the shared focusedBox record. Enlarged boxes are reached in three ways:
// answered by a QuestionScript, constructed directly on a main box, or opened as a real modal
// window.
class TestEditCommands : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again for each data row, so state such as
    // focusedBox does not carry over from the previous row.
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup() { m_program.reset(); }
    void enlargedBoxes_data();
    void enlargedBoxes();
    void enlargedBoxesCarryTextRaw_data();
    void enlargedBoxesCarryTextRaw();
    void enlargedBoxMakeUpAndKeys();
    void enlargedBoxScales();
    void enlargedBoxForReal();
    void copyPutsThePreviewSelectionAsRichTextOnly();
    void pasteGoesIntoTheLastFocusedBox();
    void pasteBeforeAnyBoxHadTheFocusDoesNothing();
    void pasteOfPlainTextOnlyEmptiesTheBox();
    void unusableClipboardLeavesTheBoxes();
    void cutInTheFocusedControl();
    void clearEditboxes();

private:
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

// The edited text is typed in the Cancel rows too, so that a Cancel which wrote back would show:
// "<b>" would turn into an empty text.
void TestEditCommands::enlargedBoxes_data()
{
    QTest::addColumn<bool>("replaceBox");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("ok");
    QTest::newRow("find, Ok, line breaks kept") << false << "old" << "new\nline 2\n" << true;
    QTest::newRow("find, Cancel") << false << "old" << "changed" << false;
    QTest::newRow("replace, Ok") << true << "<b>" << "<strong>" << true;
    QTest::newRow("replace, Cancel") << true << "<b>" << "" << false;
    QTest::newRow("empty replace box, Ok") << true << "" << "" << true;
}

// Clicks the image beside a main box, edits the dialog from a scripted answer, and expects the
// edit back after Ok or the old text after Cancel.
void TestEditCommands::enlargedBoxes()
{
    QFETCH(bool, replaceBox);
    QFETCH(QString, before);
    QFETCH(QString, edited);
    QFETCH(bool, ok);
    auto form = TestSupport::makeForm1();
    QPlainTextEdit *mainBox = replaceBox ? form->Text3 : form->Text2;
    mainBox->setPlainText(before);
    // A marker to be found unchanged at the end. In the replace rows a record moved to Text3 would
    // read 3, the value clearEditboxes sees for that box.
    programState().focusedBox = 2;
    QString shown;
    QuestionScript script;
    // The answer has to be in place before the click below, which opens the dialog. The text shown
    // is captured in here because the dialog no longer exists once the click is over.
    script.answerDialog([&](QDialog *dialog) {
        auto *box = static_cast<EnlargedBox *>(dialog);
        shown = box->Text1->toPlainText();
        box->Text1->setPlainText(edited);
        (ok ? box->cmdOk : box->cmdCancel)->click();
    });
    (replaceBox ? form->Image2 : form->Image3)->click();
    // Checked before first() is used: on a mismatch QCOMPARE leaves the test, so an empty list is
    // never read.
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().kind, Questions::Asked::Kind::Dialog);
    QCOMPARE(script.asked().first().text, replaceBox ? QStringLiteral("frmReplaceBox") : QStringLiteral("frmFindBox"));
    QCOMPARE(script.asked().first().title,
             replaceBox ? QStringLiteral("Enlarged Replace Box") : QStringLiteral("Enlarged Find Box"));
    QCOMPARE(shown, before);
    QCOMPARE(mainBox->toPlainText(), ok ? edited : before);
    // The other box and the focus record are not touched; the window is gone.
    QCOMPARE((replaceBox ? form->Text2 : form->Text3)->toPlainText(), QString());
    QCOMPARE(qint64(programState().focusedBox), qint64(2));
    QVERIFY(!form->findChild<EnlargedBox *>());
}

// A Find text must still match and a Replace text write the same bytes after a trip
// through the enlarged box, there and back, with or without an edit.
void TestEditCommands::enlargedBoxesCarryTextRaw_data()
{
    QTest::addColumn<bool>("replaceBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edited"); // empty: Ok without an edit
    const QString nbsp(QChar(0xa0));
    QTest::newRow("find, no-break space") << false << "a" + nbsp + "b" << QString();
    QTest::newRow("replace, lone LF") << true << "a\nb" << QString();
    // Mixes both kinds of line break in one text, so turning them all into LF or all into CR LF
    // fails the comparison.
    QTest::newRow("find, CR LF, lone LF, no-break space")
        << false << "x\r\ny\nz" + nbsp + "\r\n" << QString();
    QTest::newRow("replace, edited to a no-break space and a lone LF")
        << true << "old" << nbsp + "\n" + nbsp;
}

// Goes through setBoxText and boxText on both sides, because Qt's toPlainText turns a no-break
// space into a plain space and gives a CR LF back as LF. Comparing with it would hide the very
// losses looked for here.
void TestEditCommands::enlargedBoxesCarryTextRaw()
{
    QFETCH(bool, replaceBox);
    QFETCH(QString, text);
    QFETCH(QString, edited);
    auto form = TestSupport::makeForm1();
    QPlainTextEdit *mainBox = replaceBox ? form->Text3 : form->Text2;
    setBoxText(mainBox, text);
    QString shown;
    QuestionScript script;
    script.answerDialog([&](QDialog *dialog) {
        auto *box = static_cast<EnlargedBox *>(dialog);
        shown = boxText(box->Text1);
        if (!edited.isEmpty())
            setBoxText(box->Text1, edited);
        box->cmdOk->click();
    });
    (replaceBox ? form->Image2 : form->Image3)->click();
    QCOMPARE(shown, text);
    QCOMPARE(boxText(mainBox), edited.isEmpty() ? text : edited);
}

// Constructs the box directly on Text2 without a script, so real key presses can be sent to it
// while it stays open.
void TestEditCommands::enlargedBoxMakeUpAndKeys()
{
    auto form = TestSupport::makeForm1();
    form->Text2->setPlainText(QStringLiteral("find"));
    frmFindBox box(form->Text2);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.cmdOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(box.cmdCancel->text(), QStringLiteral("&Cancel"));
    // Push buttons in a QDialog are autoDefault unless told otherwise, so both flags must be
    // cleared for Enter to have no button to press.
    QVERIFY(!box.cmdOk->isDefault() && !box.cmdOk->autoDefault());
    QVERIFY(!box.cmdCancel->isDefault() && !box.cmdCancel->autoDefault());
    QCOMPARE(box.Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    box.activateWindow();
    QTRY_VERIFY(box.Text1->hasFocus());
    // Enter starts a new line; Esc closes nothing.
    box.Text1->moveCursor(QTextCursor::End);
    QTest::keyClick(box.Text1, Qt::Key_Return);
    QTest::keyClicks(box.Text1, QStringLiteral("more"));
    // Sent to the dialog itself, where QDialog would by default reject and close.
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(box.isVisible());
    QCOMPARE(box.Text1->toPlainText(), QStringLiteral("find\nmore"));
    // The main box still holds the old text here; the edit reaches it with the Ok click.
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("find"));
    box.cmdOk->click();
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("find\nmore"));
}

// Doubles the window and expects the text box and the button font to double with it.
void TestEditCommands::enlargedBoxScales()
{
    auto form = TestSupport::makeForm1();
    frmReplaceBox box(form->Text3);
    box.show();
    const QRect text = box.Text1->geometry();
    const qreal font = box.cmdOk->font().pointSizeF();
    box.resize(box.width() * 2, box.height() * 2);
    // Pixel sizes are whole numbers, so two pixels of rounding are allowed: a box 300 wide may end
    // at 598 to 602. The wait gives the resize time to be carried out.
    QTRY_VERIFY(qAbs(box.Text1->width() - 2 * text.width()) <= 2);
    QVERIFY(qAbs(box.Text1->height() - 2 * text.height()) <= 2);
    QCOMPARE(box.cmdOk->font().pointSizeF(), 2 * font);
}

// The real modal window, driven as a user would: the main window waits for it.
void TestEditCommands::enlargedBoxForReal()
{
    auto form = TestSupport::makeForm1();
    form->Text3->setPlainText(QStringLiteral("abc"));
    bool wasModal = false;
    // Must exist before the click, which does not return until the modal window closes. A failed
    // QVERIFY in here leaves just the lambda, so modality is noted and checked outside.
    TestSupport::ModalAnswerer answerer([&](QWidget *modal) {
        auto *box = qobject_cast<EnlargedBox *>(modal);
        QVERIFY(box);
        wasModal = box->isModal();
        box->Text1->setPlainText(QStringLiteral("xyz"));
        box->cmdOk->click();
    });
    form->Image2->click();
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
    QVERIFY(wasModal);
    QCOMPARE(form->Text3->toPlainText(), QStringLiteral("xyz"));
}

void TestEditCommands::copyPutsThePreviewSelectionAsRichTextOnly()
{
    auto form = TestSupport::makeForm1();
    form->Text1->setPlainText(QStringLiteral("<p>{x}\n\u00e9t\u00e9</p>"));
    form->Text2->setPlainText(QStringLiteral("find box text"));
    focus(form->Text2);
    QTextCursor findSelection = form->Text2->textCursor();
    // The Find box has both the focus and a full selection, so a copy that took the focused
    // control's text would be caught.
    findSelection.select(QTextCursor::Document);
    form->Text2->setTextCursor(findSelection);
    // Start 3 skips "<p>"; length 7 covers "{x}", the line break and the three accented-word
    // letters. Braces are RTF syntax and must come through escaped.
    selectText(form->Text1, 3, 7);
    form->mnuCopy->trigger();
    const QMimeData *content = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(content->formats(), QStringList{"text/rtf"});
    const QByteArray rtf = content->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QCOMPARE(RtfPlainText::toPlainText(rtf), QStringLiteral("{x}\n\u00e9t\u00e9"));
    // Copy then Paste carries the preview's characters into the box.
    form->mnuPaste->trigger();
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("{x}\n\u00e9t\u00e9"));
    // No selection: an empty text in that format.
    selectText(form->Text1, 2, 0);
    form->mnuCopy->trigger();
    // Copying nothing still replaces the clipboard content, and the paste that follows therefore
    // empties the box.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/rtf"});
    form->mnuPaste->trigger();
    QCOMPARE(form->Text2->toPlainText(), QString());
}

// The paste target is the last edit box focused, not the control focused now, and its whole text
// is replaced although nothing in it is selected.
void TestEditCommands::pasteGoesIntoTheLastFocusedBox()
{
    auto form = TestSupport::makeForm1();
    form->Text2->setPlainText(QStringLiteral("find"));
    form->Text3->setPlainText(QStringLiteral("replace me entirely"));
    focus(form->Text3);
    focus(form->Text1); // then the preview and the file list
    focus(form->File1);
    auto *content = new QMimeData;
    // The font table must not leak into the result: "new " and the bold "text" give "new text".
    // The plain text set beside it is ignored.
    content->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 new {\\b text}}"));
    content->setText(QStringLiteral("plain beside it"));
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(content);
    form->mnuPaste->trigger();
    QCOMPARE(form->Text3->toPlainText(), QStringLiteral("new text"));
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("find"));
}

void TestEditCommands::pasteBeforeAnyBoxHadTheFocusDoesNothing()
{
    auto form = TestSupport::makeForm1();
    form->Text2->setPlainText(QStringLiteral("f"));
    form->Text3->setPlainText(QStringLiteral("r"));
    // Holds no RTF, so a paste that went ahead would empty a box, as in
    // pasteOfPlainTextOnlyEmptiesTheBox, and the letters below would be gone.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QVERIFY(!programState().focusedBox.isSet());
    form->mnuPaste->trigger();
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("f"));
    QCOMPARE(form->Text3->toPlainText(), QStringLiteral("r"));
}

void TestEditCommands::pasteOfPlainTextOnlyEmptiesTheBox()
{
    auto form = TestSupport::makeForm1();
    form->Text2->setPlainText(QStringLiteral("find"));
    focus(form->Text2);
    QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
    form->mnuPaste->trigger();
    QCOMPARE(form->Text2->toPlainText(), QString());
    // The box's own undo brings the text back.
    form->Text2->undo();
    // This requires the paste to be an undoable edit; setPlainText would clear the undo history.
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("find"));
}

void TestEditCommands::unusableClipboardLeavesTheBoxes()
{
    auto form = TestSupport::makeForm1();
    form->Text1->setPlainText(QStringLiteral("preview"));
    selectText(form->Text1, 0, 3);
    form->Text2->setPlainText(QStringLiteral("find"));
    focus(form->Text2);
    // Gives Cut something to remove, as the preview selection gives Copy something to take;
    // without them unchanged texts would prove little.
    form->Text2->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("held"));
    EditClipboard::setUnusableForTesting(true);
    QuestionScript script;
    for (QAction *command : {form->mnuCut, form->mnuCopy, form->mnuPaste})
        command->trigger();
    // Switched back before the checks, since a failing one leaves the test at once and the setting
    // would stay on for later tests.
    EditClipboard::setUnusableForTesting(false);
    QCOMPARE(form->Text2->toPlainText(), QStringLiteral("find"));
    QCOMPARE(form->Text1->toPlainText(), QStringLiteral("preview"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("held"));
    // No message may be raised for the failed commands; the script would have recorded one.
    QVERIFY(script.asked().isEmpty());
    QVERIFY(form->isVisible() && !form->isClosing());
}

void TestEditCommands::cutInTheFocusedControl()
{
    auto form = TestSupport::makeForm1();
    form->Text3->setPlainText(QStringLiteral("keep CUT keep"));
    focus(form->Text3);
    selectText(form->Text3, 5, 3);
    form->mnuCut->trigger();
    // Both spaces around the removed word remain, as the selection is exactly the three characters
    // from position 5.
    QCOMPARE(form->Text3->toPlainText(), QStringLiteral("keep  keep"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("CUT"));
    // The mask box cuts too; a control without a cut ignores it.
    focus(form->Text4);
    form->Text4->selectAll();
    form->mnuCut->trigger();
    QCOMPARE(form->Text4->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("*.htm"));
    focus(form->List1);
    form->mnuCut->trigger();
    // The list has nothing to cut, so the clipboard keeps the mask from the previous cut.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("*.htm"));
}

void TestEditCommands::clearEditboxes()
{
    auto form = TestSupport::makeForm1();
    form->Text2->setPlainText(QStringLiteral("find"));
    form->Text3->setPlainText(QStringLiteral("replace"));
    focus(form->Text3);
    // A marker that shows clearing is not a cut: the clipboard must still hold it afterwards.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    form->mnuClearFind->trigger();
    QCOMPARE(form->Text2->toPlainText(), QString());
    QCOMPARE(form->Text3->toPlainText(), QStringLiteral("replace"));
    form->mnuClearReplace->trigger();
    QCOMPARE(form->Text3->toPlainText(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
    // Still 3 from focusing Text3 above; clearing either box leaves the paste target alone.
    QCOMPARE(qint64(programState().focusedBox), qint64(3));
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"

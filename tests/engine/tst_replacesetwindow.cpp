// The replace set in the main window: the Options menu's editor window, the boxes while a
// set is on the run, the question's caption, and Clear Set.
#include "RunFixture.h"

#include "app/SearchOptions.h"
#include "app/frmReplaceSet.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace RunTest;
using Questions::Answer;

namespace {
// Types a pair into the editor: Add, then the two boxes under the table.
void typePair(frmReplaceSet *editor, const QString &find, const QString &replace)
{
    editor->Command1[0]->click();
    editor->Text1->setPlainText(find);
    editor->Text2->setPlainText(replace);
}
} // namespace

class TestReplaceSetWindow : public QObject
{
    Q_OBJECT
private slots:
    void setTypedInTheEditorRunsAndIsCleared();
    void setFilesAreOpenedAndSaved();
    void aMalformedFileIsRefusedWithItsLine();
    void undoRefusesTheSet();
};

void TestReplaceSetWindow::setTypedInTheEditorRunsAndIsCleared()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "one two\r\nthree");
    f.boxes(QStringLiteral("kept find"), QStringLiteral("kept replace"));
    QuestionScript s;
    s.answerDialog([](QDialog *d) {
        auto *editor = static_cast<frmReplaceSet *>(d);
        // The editor opens with one empty pair; the first is typed there.
        editor->Text1->setPlainText(QStringLiteral("one"));
        editor->Text2->setPlainText(QStringLiteral("1"));
        typePair(editor, QStringLiteral("two\r\nthree"), QStringLiteral("2+3"));
        typePair(editor, QStringLiteral("x"), QStringLiteral("y"));
        editor->Command1[2]->click(); // the last one moved up ...
        QCOMPARE(editor->Grid1->item(1, 0)->data(Qt::UserRole).toString(), QStringLiteral("x"));
        editor->Command1[1]->click(); // ... and removed
        QCOMPARE(editor->Grid1->rowCount(), 2);
        QCOMPARE(editor->Grid1->item(1, 0)->text(), QStringLiteral("two\u23CEthree"));
        // An edit in place keeps the line break the cell shows as a symbol.
        editor->Grid1->item(1, 1)->setText(QStringLiteral("2\u23CE+3"));
        editor->Grid1->item(1, 1)->setText(QStringLiteral("2+3"));
        editor->Grid1->item(1, 0)->setText(QStringLiteral("two\u23CEthre"));
        editor->Grid1->item(1, 0)->setText(QStringLiteral("two\u23CEthree"));
        QCOMPARE(editor->Grid1->item(1, 0)->data(Qt::UserRole).toString(), QStringLiteral("two\r\nthree"));
        editor->Command1[6]->click(); // Use this set
    });
    f.form->searchOptions->mnuReplaceSet->trigger();
    QCOMPARE(s.pending(), 0);
    const QString label = QStringLiteral("(set: unsaved, 2 pairs)");
    QCOMPARE(f.form->Text2->toPlainText(), label);
    QCOMPARE(f.form->Text3->toPlainText(), label);
    QVERIFY(f.form->Text2->isReadOnly() && f.form->Text3->isReadOnly());
    QVERIFY(f.form->searchOptions->mnuClearSet->isEnabled());

    QStringList captions;
    s.answer(Answer::Yes).answerDialog([&](QDialog *d) {
        captions << d->windowTitle();
        press(Change)(d);
    });
    s.answerDialog([&](QDialog *d) {
        captions << d->windowTitle();
        press(Always)(d);
    });
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("1 2+3"));
    QCOMPARE(captions, QStringList(2, QStringLiteral("Codefinder... 1 of 2: one \u2192 1")));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));

    f.form->searchOptions->mnuClearSet->trigger();
    QCOMPARE(f.form->Text2->toPlainText(), QStringLiteral("kept find"));
    QCOMPARE(f.form->Text3->toPlainText(), QStringLiteral("kept replace"));
    QVERIFY(!f.form->Text2->isReadOnly() && !f.form->searchOptions->mnuClearSet->isEnabled());
    QVERIFY(!f.form->searchOptions->replaceSet());
}

// Save As writes what Open reads; a box given another text takes the set off the run.
void TestReplaceSetWindow::setFilesAreOpenedAndSaved()
{
    Fixture f;
    const QString path = f.path(QStringLiteral("site.set"));
    QuestionScript s;
    s.answerDialog([](QDialog *d) {
        auto *editor = static_cast<frmReplaceSet *>(d);
        editor->Text1->setPlainText(QStringLiteral("a\tb"));
        editor->Text2->setPlainText(QStringLiteral("c\r\nd"));
        editor->Command1[5]->click(); // Save As...
        editor->Command1[7]->click(); // Close: nothing is put on the run
    });
    s.answerFile(path);
    f.form->searchOptions->mnuReplaceSet->trigger();
    QVERIFY(!f.form->searchOptions->replaceSet());
    QCOMPARE(TestSupport::readAll(path), QByteArray("a\\tb\tc\\nd\n"));

    s.answerDialog([](QDialog *d) {
        auto *editor = static_cast<frmReplaceSet *>(d);
        editor->Command1[4]->click(); // Open...
        QCOMPARE(editor->Grid1->rowCount(), 1);
        QCOMPARE(editor->Text2->toPlainText(), QStringLiteral("c\nd"));
        editor->Command1[6]->click();
    });
    s.answerFile(path);
    f.form->searchOptions->mnuReplaceSet->trigger();
    QCOMPARE(f.form->Text2->toPlainText(), QStringLiteral("(set: site.set, 1 pairs)"));
    QCOMPARE(f.form->searchOptions->replaceSet()->pairs.front().replace, QStringLiteral("c\r\nd"));
    f.form->mnuClearFind->trigger();
    QVERIFY(!f.form->searchOptions->replaceSet());
    QVERIFY(!f.form->Text2->isReadOnly());
}

void TestReplaceSetWindow::aMalformedFileIsRefusedWithItsLine()
{
    Fixture f;
    const QString path = f.path(QStringLiteral("bad.set"));
    QVERIFY(TestSupport::writeAll(path, "a\tb\nc\td\te\n"));
    QuestionScript s;
    s.answerDialog([](QDialog *d) {
        static_cast<frmReplaceSet *>(d)->Command1[4]->click();
        static_cast<frmReplaceSet *>(d)->Command1[7]->click();
    });
    s.answerFile(path).answer(Answer::Ok);
    f.form->searchOptions->mnuReplaceSet->trigger();
    QCOMPARE(s.askedTexts().last(), QStringLiteral("bad.set:2: more than one tab (write a tab in a text as \\t)"));
    QVERIFY(!f.form->searchOptions->replaceSet());
}

void TestReplaceSetWindow::undoRefusesTheSet()
{
    Fixture f;
    f.add(QStringLiteral("a.htm"), "b");
    f.form->searchOptions->useSet(ReplaceSet{QStringLiteral("s.set"), {{"a", "b"}}});
    QuestionScript s;
    s.answer(Answer::Ok);
    f.undo();
    QCOMPARE(s.askedTexts(), QStringList{"Undo cannot take back a replace set: choose Clear Set first, or take the "
                                         "run back from the Run History."});
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("b"));
}

QTEST_MAIN(TestReplaceSetWindow)
#include "tst_replacesetwindow.moc"

/*
 * Checks how files get onto and off the form's replace list, mostly by clicking its buttons and
 * lists and then comparing the entries, the count label, the current row and the questions asked.
 * Each case gets a new form over a temporary folder of six files. A QuestionScript stands in for
 * the user: answers are queued before the click, and the questions are read back after it. The
 * last test lets a real message box open instead. The count label starts without a number, so a
 * bare label at the end of a case means the command stopped before refreshing it.
 */
#include "BrowserFixture.h"

#include "gather/ReplaceEntry.h"
#include "gather/ReplaceList.h"
#include "platform/Questions.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace BrowserFixture;
using Questions::Answer;
using Questions::Buttons;
using Questions::Icon;

// Qt Test runs the private slots as tests. One with a matching _data slot runs once per row of
// that table, and init and cleanup run around every row, so no row sees entries or a label left by
// another.
class TestReplaceList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entryForm_data();
    void entryForm();
    void addsSelectedFilesInFileListOrder();
    void walkEndsOnTheEntryItStopsAt_data();
    void walkEndsOnTheEntryItStopsAt();
    void duplicateQuestion_data();
    void duplicateQuestion();
    void pathsDifferingInCaseAreDifferentEntries();
    void noneSelectedAddsNothingButRefreshesCount();
    void doubleClickInFileListAddsThatFile();
    void fullListEndsCommandSilently();
    void remove_data();
    void remove();
    void clearList_data();
    void clearList();
    void removeOneByDoubleClick_data();
    void removeOneByDoubleClick();
    void removeAsksWithRealMessageBox();

private:
    // Declared in the order init fills them. Members are destroyed in reverse, so even without
    // cleanup the form would go before the folder it shows and the program state beneath it.
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    std::unique_ptr<QTemporaryDir> m_tree;
    std::unique_ptr<Form1> m_form;
    // Full path of a file in the temporary folder, joined with one separator. Entries on List1 are
    // compared with this text exactly.
    QString entry(const QString &name) const { return m_tree->filePath(name); }
    QString countLabel() const { return m_form->Label4[1]->text(); }
    // Puts entries on the list as a user would, with Add Selected.
    void addByHand(const QStringList &names);
};

// A failed check in init makes Qt Test skip the test function, so the tests can rely on the six
// files being listed.
void TestReplaceList::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    m_tree = std::make_unique<QTemporaryDir>();
    // Case.htm and case.htm must exist side by side, which needs a file system that tells case
    // apart. On one that does not, the second name would reach the same file and the count check
    // below would find 5 instead of 6.
    for (const char *name : {"a.htm", "b.htm", "c.htm", "d.htm", "Case.htm", "case.htm"})
        QVERIFY(makeFile(entry(QString::fromLatin1(name))));
    m_form = TestSupport::makeForm1();
    m_form->Dir1->setPath(m_tree->path());
    QCOMPARE(m_form->File1->count(), 6);
}

// Takes things down in the reverse order of init: the form goes first, while the folder it
// displays and the program state still exist. Resetting m_tree also deletes the folder from disk.
void TestReplaceList::cleanup()
{
    m_form.reset();
    m_tree.reset();
    m_program.reset();
}

void TestReplaceList::addByHand(const QStringList &names)
{
    // Setup gets a script of its own that ends with this call, so the script a test creates
    // afterwards counts only the questions of the command under test.
    QuestionScript script;
    selectFiles(m_form->File1, names);
    m_form->Command3->click();
    // Drops the picks so that the test's own selection starts from nothing. The current row in
    // List1 and the refreshed count label are left as the command set them.
    m_form->File1->clearSelection();
}

// The separator is added only when the folder does not already end in one. The rule looks at the
// last character, not at the length or at being the root: "/mnt/usb/" gets none added, while the
// two-character "/a" does.
void TestReplaceList::entryForm_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder") << "/web/site" << "index.htm" << "/web/site/index.htm";
    QTest::newRow("root keeps one separator") << "/" << "index.htm" << "/index.htm";
    QTest::newRow("folder ending in a separator") << "/mnt/usb/" << "a.htm" << "/mnt/usb/a.htm";
    QTest::newRow("short folder is not a root") << "/a" << "b.htm" << "/a/b.htm";
}

void TestReplaceList::entryForm()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(replaceEntryFor(folder, name), expected);
}

void TestReplaceList::addsSelectedFilesInFileListOrder()
{
    QuestionScript script;
    // Picked bottom-up with Ctrl+click; added in the file list's order.
    clickItem(m_form->File1, findItem(m_form->File1, "d.htm"));
    clickItem(m_form->File1, findItem(m_form->File1, "b.htm"), Qt::ControlModifier);
    clickItem(m_form->File1, findItem(m_form->File1, "a.htm"), Qt::ControlModifier);
    m_form->Command3->click();
    QCOMPARE(itemTexts(m_form->List1), (QStringList{entry("a.htm"), entry("b.htm"), entry("d.htm")}));
    QCOMPARE(countLabel(), QStringLiteral("# Files in replace list: 3"));
    // Worked through: a.htm meets an empty list, b.htm is compared with row 0, and d.htm with rows
    // 0 and 1 before it is appended as row 2. The walk therefore ends on row 1, not on the new
    // entry.
    QCOMPARE(script.asked().size(), 0);
    // The last entry compared stays selected unless it is the first.
    QCOMPARE(m_form->List1->currentRow(), 1);
    QCOMPARE(m_form->List1->selectedItems().size(), 1);
    selectFiles(m_form->File1, {"c.htm"});
    // Emptied directly, without a command and its question, so the next click adds c.htm to an
    // empty list and the one after it finds c.htm already there.
    m_form->List1->clear();
    m_form->Command3->click();
    m_form->Command3->click(); // asks; answered No by the empty script
    QCOMPARE(m_form->List1->count(), 1);
    selectFiles(m_form->File1, {});
    m_form->Command3->click(); // the first entry is selected by step one, then deselected
    QVERIFY(m_form->List1->selectedItems().isEmpty());
}

// The walk for a duplicate ends on the first equal entry, else on the last entry: that
// one is selected while the question is asked and when the command ends.
void TestReplaceList::walkEndsOnTheEntryItStopsAt_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("rowAtQuestion"); // -1: nothing asked
    QTest::addColumn<int>("rowAtEnd");
    QTest::addColumn<int>("count");
    QTest::newRow("no equal entry: the last one")
        << QStringList{"a.htm", "b.htm", "c.htm"} << QStringList{"d.htm"} << Answer::No << -1 << 2 << 4;
    QTest::newRow("listed twice: the first of them")
        << QStringList{"a.htm", "b.htm", "c.htm", "b.htm"} << QStringList{"b.htm"} << Answer::No << 1 << 1 << 4;
    // b.htm stops at row 1 and, after the Yes, is appended as row 3. The walk for d.htm then runs
    // on to row 3 before d.htm becomes row 4, which gives 5 entries with row 3 selected.
    QTest::newRow("after a Yes the copy just added is the last")
        << QStringList{"a.htm", "b.htm", "c.htm"} << QStringList{"b.htm", "d.htm"} << Answer::Yes << 1 << 3 << 5;
    // The first file added lands in row 2, so the walk for the second ends there and the second
    // becomes row 3. The outcome is the same whichever of the two the file list puts first.
    QTest::newRow("the last entry counts those just added")
        << QStringList{"a.htm", "b.htm"} << QStringList{"c.htm", "Case.htm"} << Answer::No << -1 << 2 << 4;
}

void TestReplaceList::walkEndsOnTheEntryItStopsAt()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, picked);
    QFETCH(Answer, answer);
    QFETCH(int, rowAtQuestion);
    QFETCH(int, rowAtEnd);
    QFETCH(int, count);
    // Added straight to the widget, because a row may list the same name twice and the command
    // would ask about the second one.
    for (const QString &name : listed)
        m_form->List1->addItem(entry(name));
    QList<int> rowsAtQuestions;
    QuestionScript script;
    // The row has to be read while the question is being asked. After the command it may have
    // moved on, as in the Yes case, where it is 1 at the question and 3 at the end.
    script.answer(answer).watch([&](const Questions::Asked &) { rowsAtQuestions << m_form->List1->currentRow(); });
    selectFiles(m_form->File1, picked);
    m_form->Command3->click();
    // Comparing whole lists checks the number of questions as well as the row: -1 demands an empty
    // list, and a second question would make the list too long.
    QCOMPARE(rowsAtQuestions, rowAtQuestion < 0 ? QList<int>{} : QList<int>{rowAtQuestion});
    QCOMPARE(m_form->List1->count(), count);
    QCOMPARE(m_form->List1->currentRow(), rowAtEnd);
    // The current row and the selection are separate things in a QListWidget, so both are checked.
    // This one also proves that no second entry is selected.
    QCOMPARE(m_form->List1->selectedItems(), QList<QListWidgetItem *>{m_form->List1->item(rowAtEnd)});
}

void TestReplaceList::duplicateQuestion_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("label");
    QTest::newRow("Yes appends it once more and goes on")
        << Answer::Yes << QStringList{"b.htm", "c.htm", "b.htm", "d.htm"} << "# Files in replace list: 4";
    // No ends the whole command: d.htm further down is not looked at, and the count
    // is not refreshed for b.htm.
    QTest::newRow("No ends the command")
        << Answer::No << QStringList{"b.htm", "c.htm"} << "# Files in replace list: 2";
}

// The list starts as b.htm, c.htm, so the picked b.htm is a duplicate and d.htm is not. One
// question is expected for either answer: after Yes, d.htm is added without asking, and after No
// it is never reached.
void TestReplaceList::duplicateQuestion()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, expected);
    QFETCH(QString, label);
    addByHand({"b.htm", "c.htm"});
    QuestionScript script;
    script.answer(answer);
    selectFiles(m_form->File1, {"b.htm", "d.htm"});
    m_form->Command3->click();
    QStringList expectedEntries;
    for (const QString &name : expected)
        expectedEntries << entry(name);
    QCOMPARE(itemTexts(m_form->List1), expectedEntries);
    QCOMPARE(countLabel(), label);
    QCOMPARE(script.asked().size(), 1);
    const Questions::Asked &asked = script.asked().first();
    QCOMPARE(asked.text, QStringLiteral("File already on the Extended List. Add it anyway?"));
    QCOMPARE(asked.title, QStringLiteral("Add File..."));
    QCOMPARE(asked.buttons, Buttons::YesNo);
    QCOMPARE(asked.icon, Icon::Question);
    // Zero left over means the queued answer was really used up by the question.
    QCOMPARE(script.unanswered(), 0);
    // The walk stopped at the equal entry, which stays selected (it is the first).
    if (answer == Answer::No)
        QCOMPARE(m_form->List1->currentRow(), 0);
}

// Both names are real files in the folder and differ only in case. A comparison that ignored case
// would ask here, and the unscripted question, answered No, would leave a single entry.
void TestReplaceList::pathsDifferingInCaseAreDifferentEntries()
{
    addByHand({"Case.htm"});
    QuestionScript script;
    selectFiles(m_form->File1, {"case.htm"});
    m_form->Command3->click();
    QCOMPARE(itemTexts(m_form->List1), (QStringList{entry("Case.htm"), entry("case.htm")}));
    QCOMPARE(script.asked().size(), 0);
}

// The label goes from no number to 0, which shows that the command ran to its end although it had
// nothing to add. Other tests rely on this difference to tell a finished command from one that
// stopped early.
void TestReplaceList::noneSelectedAddsNothingButRefreshesCount()
{
    QuestionScript script;
    QCOMPARE(countLabel(), QStringLiteral("# Files in replace list:"));
    m_form->File1->clearSelection();
    m_form->Command3->click();
    QCOMPARE(m_form->List1->count(), 0);
    QCOMPARE(countLabel(), QStringLiteral("# Files in replace list: 0"));
    QCOMPARE(script.asked().size(), 0);
}

void TestReplaceList::doubleClickInFileListAddsThatFile()
{
    QuestionScript script;
    doubleClickItem(m_form->File1, findItem(m_form->File1, "c.htm"));
    QCOMPARE(itemTexts(m_form->List1), QStringList{entry("c.htm")});
    // A second double-click asks; No leaves the list as it was.
    script.answer(Answer::No);
    doubleClickItem(m_form->File1, findItem(m_form->File1, "c.htm"));
    // The script has been recording since before the first double-click, so a single question here
    // also shows that the first one asked nothing.
    QCOMPARE(script.askedTexts(), QStringList{"File already on the Extended List. Add it anyway?"});
    QCOMPARE(m_form->List1->count(), 1);
}

void TestReplaceList::fullListEndsCommandSilently()
{
    QStringList filler;
    // Stops one short of the capacity so that the next two appendReplaceEntry calls test both
    // sides of the limit: the first fills the last place and returns true, the second returns
    // false and leaves the count alone.
    for (int i = 0; i < kReplaceListCapacity - 1; ++i)
        filler << QStringLiteral("/filler/%1.htm").arg(i);
    m_form->List1->addItems(filler);
    QVERIFY(appendReplaceEntry(m_form->List1, "/filler/last.htm"));
    QCOMPARE(m_form->List1->count(), kReplaceListCapacity);
    QVERIFY(!appendReplaceEntry(m_form->List1, "/filler/more.htm"));

    QuestionScript script;
    // No filler path equals a file in the temporary folder, so the walk for a.htm finds no
    // duplicate and ends on the last row. The append is then refused, which is why that row is
    // still current below.
    selectFiles(m_form->File1, {"a.htm", "b.htm"});
    m_form->Command3->click();
    QCOMPARE(m_form->List1->count(), kReplaceListCapacity);
    QCOMPARE(script.asked().size(), 0);
    // The command ended at once: no count refresh, no final deselection.
    QCOMPARE(countLabel(), QStringLiteral("# Files in replace list:"));
    QCOMPARE(m_form->List1->currentRow(), kReplaceListCapacity - 1);
}

// The label column tells the outcomes apart. Yes refreshes the count even when nothing was
// selected, while No, Cancel and the empty-list message leave the label without a number.
void TestReplaceList::remove_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("label");
    const QString question = "Are you sure you want to remove the file(s)?";
    QTest::newRow("empty list: message, no question")
        << QStringList{} << -1 << Answer::Ok << QStringList{"You have no files listed to remove!"}
        << QStringList{} << "# Files in replace list:";
    QTest::newRow("Yes removes the selected entry")
        << QStringList{"a.htm", "b.htm", "c.htm"} << 1 << Answer::Yes << QStringList{question}
        << QStringList{"a.htm", "c.htm"} << "# Files in replace list: 2";
    QTest::newRow("Yes with none selected removes nothing")
        << QStringList{"a.htm", "b.htm"} << -1 << Answer::Yes << QStringList{question}
        << QStringList{"a.htm", "b.htm"} << "# Files in replace list: 2";
    QTest::newRow("No keeps everything")
        << QStringList{"a.htm", "b.htm"} << 0 << Answer::No << QStringList{question}
        << QStringList{"a.htm", "b.htm"} << "# Files in replace list:";
    QTest::newRow("Cancel keeps everything")
        << QStringList{"a.htm"} << 0 << Answer::Cancel << QStringList{question}
        << QStringList{"a.htm"} << "# Files in replace list:";
    QTest::newRow("last entry removed")
        << QStringList{"a.htm"} << 0 << Answer::Yes << QStringList{question}
        << QStringList{} << "# Files in replace list: 0";
}

void TestReplaceList::remove()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selectedRow);
    QFETCH(Answer, answer);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, remaining);
    QFETCH(QString, label);
    for (const QString &name : entries)
        QVERIFY(appendReplaceEntry(m_form->List1, entry(name)));
    m_form->List1->setCurrentRow(selectedRow);

    QList<int> previewedRows;
    // Connected after setCurrentRow, so the selection made as setup is not recorded as a change
    // caused by the command.
    connect(m_form->List1, &QListWidget::currentRowChanged, this, [&](int row) { previewedRows << row; });
    QuestionScript script;
    script.answer(answer);
    m_form->Command4->click();
    QCOMPARE(script.askedTexts(), asked);
    // Every row expects one text, and a mismatch above would already have left the test, so there
    // is a first question to look at here.
    const Questions::Asked &first = script.asked().first();
    if (entries.isEmpty()) {
        QCOMPARE(first.title, QStringLiteral("Valdrix"));
        QCOMPARE(first.buttons, Buttons::Ok);
        QCOMPARE(first.icon, Icon::None);
    } else {
        QCOMPARE(first.title, QStringLiteral("Warning"));
        QCOMPARE(first.buttons, Buttons::YesNoCancel);
        QCOMPARE(first.icon, Icon::Question);
    }
    QStringList expected;
    for (const QString &name : remaining)
        expected << entry(name);
    QCOMPARE(itemTexts(m_form->List1), expected);
    QCOMPARE(countLabel(), label);
    // Removing selects no neighbour, so no other file is previewed.
    QVERIFY(m_form->List1->selectedItems().isEmpty() || answer != Answer::Yes);
    // A row of -1 means that nothing is current. Left to itself, a QListWidget moves on to a
    // neighbour when its current item is removed, so taking out b.htm in row 1 would report a real
    // row.
    for (int row : previewedRows)
        QCOMPARE(row, -1);
}

void TestReplaceList::clearList_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("remaining");
    const QString question = "Are you sure you want to remove the file(s)?";
    QTest::newRow("empty list: message, no question")
        << 0 << Answer::Ok << QStringList{"You have no files on the List to Clear!"} << 0;
    QTest::newRow("Yes clears") << 3 << Answer::Yes << QStringList{question} << 0;
    QTest::newRow("No keeps") << 3 << Answer::No << QStringList{question} << 3;
    QTest::newRow("Cancel keeps") << 2 << Answer::Cancel << QStringList{question} << 2;
}

void TestReplaceList::clearList()
{
    QFETCH(int, entries);
    QFETCH(Answer, answer);
    QFETCH(QStringList, asked);
    QFETCH(int, remaining);
    // The same entry is added each time without any question: the duplicate check belongs to the
    // Add command, not to appendReplaceEntry.
    for (int i = 0; i < entries; ++i)
        QVERIFY(appendReplaceEntry(m_form->List1, entry("a.htm")));
    QuestionScript script;
    script.answer(answer);
    m_form->Command5->click();
    QCOMPARE(script.askedTexts(), asked);
    // A count of 0 picks the title of the plain message, any other count that of the question. The
    // label check below works the same way.
    QCOMPARE(script.asked().first().title, entries ? QStringLiteral("Warning") : QStringLiteral("Valdrix"));
    QCOMPARE(m_form->List1->count(), remaining);
    // Refreshed whatever the answer, but not after the empty-list message.
    QCOMPARE(countLabel(), entries ? QStringLiteral("# Files in replace list: %1").arg(remaining)
                                   : QStringLiteral("# Files in replace list:"));
}

void TestReplaceList::removeOneByDoubleClick_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("Yes") << Answer::Yes << QStringList{"a.htm", "c.htm"};
    QTest::newRow("No") << Answer::No << QStringList{"a.htm", "b.htm", "c.htm"};
    QTest::newRow("Cancel") << Answer::Cancel << QStringList{"a.htm", "b.htm", "c.htm"};
}

void TestReplaceList::removeOneByDoubleClick()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, remaining);
    addByHand({"a.htm", "b.htm", "c.htm"});
    QuestionScript script;
    // Only one answer is queued, for the single double-click on b.htm in row 1.
    script.answer(answer);
    doubleClickItem(m_form->List1, m_form->List1->item(1));
    QCOMPARE(script.askedTexts(), QStringList{"Are you sure you want to remove the file?"});
    QCOMPARE(script.asked().first().title, QStringLiteral("Warning"));
    QCOMPARE(script.asked().first().buttons, Buttons::YesNoCancel);
    QCOMPARE(script.asked().first().icon, Icon::Question);
    QStringList expected;
    for (const QString &name : remaining)
        expected << entry(name);
    QCOMPARE(itemTexts(m_form->List1), expected);
    QCOMPARE(countLabel(), QStringLiteral("# Files in replace list: %1").arg(remaining.size()));

    // Down to the last one: the label shows 0.
    if (answer == Answer::Yes) {
        QuestionScript more;
        more.answer(Answer::Yes).answer(Answer::Yes);
        // Row 0 both times: once a.htm is gone, c.htm moves up into its place.
        doubleClickItem(m_form->List1, m_form->List1->item(0));
        doubleClickItem(m_form->List1, m_form->List1->item(0));
        QCOMPARE(m_form->List1->count(), 0);
        QCOMPARE(countLabel(), QStringLiteral("# Files in replace list: 0"));
    }
}

// Uses no script of its own, and the one in addByHand has ended by now, so the question opens as a
// real QMessageBox.
void TestReplaceList::removeAsksWithRealMessageBox()
{
    addByHand({"a.htm", "b.htm"});
    m_form->List1->setCurrentRow(0);
    QString text, title;
    // The starting values differ from the expected ones, so a callback that never ran could not
    // pass the comparisons below.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    // Has to be set up before the click on Command4, since a modal box holds up that call until it
    // is answered. The properties are copied while the box is open, and its Yes button is pressed
    // last.
    TestSupport::ModalAnswerer answerer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A failed check here leaves only the callback, not the test. The copied values then keep
        // their defaults and the comparisons after the click fail.
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        format = box->textFormat();
        box->button(QMessageBox::Yes)->click();
    });
    m_form->Command4->click();
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
    QCOMPARE(text, QStringLiteral("Are you sure you want to remove the file(s)?"));
    QCOMPARE(title, QStringLiteral("Warning"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Plain text keeps Qt from guessing whether the question is rich text, which AutoText would
    // do.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(itemTexts(m_form->List1), QStringList{entry("b.htm")});
}

// The form and its message box are widgets and need a full application object, which the guiless
// main would not create.
QTEST_MAIN(TestReplaceList)
#include "tst_replacelist.moc"

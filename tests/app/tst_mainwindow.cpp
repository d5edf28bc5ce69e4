/*
 * Qt Test cases that build the main window, drive it through clicks, menu commands, focus changes
 * and resizing, and compare what it shows with the expected design. Commands act on the window and
 * also on the settings reached through programState(), so several tests check both sides after one
 * step. Each test makes its own window with TestSupport::makeForm1() on top of the FreshProgram
 * that init() has set up. Functions ending in _data only supply rows; the function of the same
 * name without the suffix runs once for each row.
 */
#include "TestSupport.h"

#include "platform/Questions.h"
#include "platform/Twips.h"
#include "gather/BrowserLists.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>

// Qt Test calls the private slots in declaration order and wraps init() and cleanup() around every
// test function and every data row. A new test has to be a private slot, or it is never run.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs again before each row too, so a setting changed by one test, such as safe mode, cannot
    // reach the next.
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    // Destroys the program state right after the test, when the test's local window is already
    // gone, and not only when the next init() replaces it.
    void cleanup() { m_program.reset(); }
    void startsInItsInitialState();
    void captionsAndToolTips_data();
    void captionsAndToolTips();
    void menuBarAsDesigned();
    void modeCommands();
    void caseCommands();
    void showStatsHidesAndShowsAllFive();
    void focusTracking();
    void clockShowsTimeEverySecond();
    void exitEndsProgram_data();
    void exitEndsProgram();
    void resizeScalesControlsAndFonts();
    void captionsFitTheirControls();

private:
    // Holds the state the windows work on. It must exist before makeForm1() is called and outlive
    // the form, which is why it is a member and the form a local variable.
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

void TestMainWindow::startsInItsInitialState()
{
    auto form = TestSupport::makeForm1();
    QCOMPARE(form->windowTitle(), QStringLiteral("Valdrix"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(0)"))->text(), QStringLiteral("Running Mode: REPLACE"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(1)"))->text(), QStringLiteral("# Files in replace list:"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(4)"))->text(), QStringLiteral("# Files scanned:"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4(2)"))->text(), QStringLiteral("# Replacements made:"));
    QVERIFY(!form->cmdUndo->isEnabled());
    QVERIFY(form->mnuReplaceMode->isChecked());
    QVERIFY(!form->mnuSafeMode->isChecked());
    QVERIFY(form->mnuLog->isChecked());
    QVERIFY(form->mnuShowStats->isChecked());
    QVERIFY(!form->mnuCaseSens->isChecked());
    QVERIFY(!form->Check1->isChecked());
    // The compare mode starts as case sensitive while the menu item and the check box are both
    // off. From the first use of either control the three move together, as caseCommands() checks.
    QCOMPARE(programState().run.compareMode, Qt::CaseSensitive);
    // No edit box counts as focused until one has received the focus; focusTracking() covers the
    // values after that.
    QVERIFY(!programState().focusedBox.isSet());
    // The template button sits between the Find and the Replace box, at its design place.
    QCOMPARE(form->Command9->geometry(),
             QRect(Twips::px(2400), Twips::px(4160), Twips::px(735), Twips::px(350)));
}

void TestMainWindow::captionsAndToolTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    // The name serves twice: as the row's tag in the test output and as the object name by which
    // the test finds the widget. The "&" stays in the captions, so a moved accelerator key fails
    // the row too.
    const auto row = [](const char *name, const char *caption, const char *tip) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << QString::fromLatin1(tip);
    };
    // An empty caption or tool tip is an expectation as well: the widget must show none.
    row("Frame1", "Files", "");
    row("Drive1", "", "Select drive");
    row("Dir1", "", "Select the folder where to find the file(s)");
    row("File1", "", "File(s) in selected folder");
    row("Label3", "Ext:", "File Extension Mask");
    row("Text4", "*.htm", "");
    row("Command8", "Add all &incl text",
        "Add all files including subdirectories containing special searchstring in SELECTED folder");
    row("Command6", "&Add ALL", "Add ALL files including subdirectories in SELECTED folder");
    row("Command3", "Add &Selected", "Add selected file(s) from the list above to Find/Replace list");
    row("Frame4", "Find/Replace Options", "");
    row("Label1", "Find:", "");
    row("Label2", "Replace with:", "");
    row("Image3", "", "Enlarge FIND text box");
    row("Image2", "", "Enlarge REPLACE text box");
    row("Text2", "", "Insert text  to find in your page(s)");
    row("Text3", "", "Insert text  to replace in your page(s)");
    row("Command9", "", "Open/Save/Use a Template ");
    row("Check1", "Match Case when searching", "");
    row("Command1", "&Find/Replace", "Finds and Replaces text in any text document");
    row("cmdUndo", "&Undo", "Reverses Find/Replace");
    row("Frame3", "Document text:", "");
    row("Text1", "", "Text/Code of the highlighted file");
    row("Image1", "", "Enlarge");
    row("Command11", "View code in browser", "");
    row("Frame2", "Replace List", "");
    row("List1", "", "List of file(s) to be changed");
    row("Command5", "&Clear List", "Removes ALL files in list");
    row("Command4", "&Remove", "Removes selected file(s)");
    row("Command2", "E&xit", "End the program");
}

void TestMainWindow::captionsAndToolTips()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    auto form = TestSupport::makeForm1();
    const auto found = form->findChildren<QWidget *>(name);
    // Exactly one widget may carry the name. With none, first() would have nothing to return; with
    // two, the test could look at the wrong one.
    QCOMPARE(found.size(), 1);
    QWidget *w = found.first();
    // Stays empty for a widget that is none of the four kinds below, such as the list List1, and
    // so matches the empty caption in its row.
    QString shown;
    // Push buttons and check boxes both derive from QAbstractButton, so one branch reads Command1
    // as well as Check1.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        shown = button->text();
    else if (auto *label = qobject_cast<QLabel *>(w))
        shown = label->text();
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        shown = group->title();
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        shown = line->text();
    QCOMPARE(shown, caption);
    QCOMPARE(w->toolTip(), toolTip);
}

// Writes a menu as lines: "-" for a separator, "[x]"/"[ ]" for check marks, ">" for
// a submenu, nested entries indented.
static void describeMenu(const QList<QAction *> &actions, const QString &indent, QStringList &out)
{
    // Calls itself for each submenu with two more spaces of indent: "&Edit" starts at the margin,
    // "  Clear Editbox" below it has two spaces and "    &Find" below that has four.
    for (QAction *a : actions) {
        // A separator has no caption or name worth writing, so it ends here and skips the rest of
        // the line's parts.
        if (a->isSeparator()) {
            out << indent + QStringLiteral("-");
            continue;
        }
        QString line = indent + a->text();
        // The parts come in a fixed order: caption, check mark, key, then the name. A checked item
        // without a key gives "  Show Stats at Bottom [x] (mnuShowStats)".
        if (a->isCheckable())
            line += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        // No line of the expected list contains " key ", so menuBarAsDesigned() also fails if an
        // item gains a shortcut.
        if (!a->shortcut().isEmpty())
            line += QStringLiteral(" key ") + a->shortcut().toString();
        // For a submenu the name is taken from the QMenu, not from the action that opens it; only
        // plain items are named by their action.
        if (a->menu()) {
            out << line + QStringLiteral(" >") + QStringLiteral(" (") + a->menu()->objectName() + QLatin1Char(')');
            describeMenu(a->menu()->actions(), indent + QStringLiteral("  "), out);
        } else {
            out << line + QStringLiteral(" (") + a->objectName() + QLatin1Char(')');
        }
    }
}

void TestMainWindow::menuBarAsDesigned()
{
    auto form = TestSupport::makeForm1();
    QStringList shown;
    describeMenu(form->menuBar()->actions(), QString(), shown);
    // Order, indentation, check marks and object names all count, so any item added, moved or
    // renamed in the menu bar needs the same change here.
    const QStringList designed = {
        "&File > (mnufile)",
        "  &Add ALL files in Subdirs..... > (mnuAddAll)",
        "    &Including Textsearch (mnuInclude)",
        "    &No Textsearch (mnuNoSearch)",
        "  -",
        "  &Print file (mnuPrint)",
        "  -",
        "  &Version Check (mnuVersion)",
        "  Run &History... (mnuHistory)",
        "  -",
        "  E&xit (mnuExit)",
        "&Edit > (mnuEdit)",
        "  Cu&t (mnuCut)",
        "  Cop&y (mnuCopy)",
        "  &Paste (mnuPaste)",
        "  -",
        "  Clear Editbox > (mnuClearEditbox)",
        "    &Find (mnuClearFind)",
        "    &Replace (mnuClearReplace)",
        "&Options > (mnuOptions)",
        "  Show Stats at Bottom [x] (mnuShowStats)",
        "  Case Sensitive Matching [ ] (mnuCaseSens)",
        // The search options, off until chosen.
        "  -",
        "  &Regular Expressions [ ] (mnuRegex)",
        "  &Whole Words [ ] (mnuWholeWords)",
        "  Skip &Binary Files [ ] (mnuSkipBinary)",
        "  &Preserve Case [ ] (mnuPreserveCase)",
        "  E&xclude... (mnuExclude)",
        "  File &Filters... (mnuFileFilters)",
        "  -",
        "  Replace &Set... (mnuReplaceSet)",
        "  &Clear Set (mnuClearSet)",
        "Mode > (mnuMode)",
        "  Run in &Safe mode [ ] (mnuSafeMode)",
        "  Run in &Replace mode [x] (mnuReplaceMode)",
        // Off until chosen.
        "  Re&view Before Writing [ ] (mnuReview)",
        "Logging > (mnuLogging)",
        "  &Log events [x] (mnuLog)",
        "  &View logfile (mnuViewLog)",
        "  Clear logfile (mnuClearLogf)",
        "&About > (mnuAbout)",
        "  &Us... (mnuOmOss)",
        "&Help (mnuHelp)",
    };
    QCOMPARE(shown, designed);
    // The file list's context menu stays out of the menu bar.
    QStringList popup;
    // Only the entries inside the popup are described, since no parent menu writes a line for the
    // popup itself. Its title is therefore compared separately.
    describeMenu(form->mnuViewInternal->actions(), QString(), popup);
    QCOMPARE(form->mnuViewInternal->title(), QStringLiteral("popupMenu"));
    QCOMPARE(popup, QStringList{QStringLiteral("View File in Internal Viewer (mnuInternalViewer)")});
}

void TestMainWindow::modeCommands()
{
    auto form = TestSupport::makeForm1();
    form->mnuSafeMode->trigger();
    // Each step checks the setting, the status label and the check marks, because one command has
    // to keep all three in step.
    QVERIFY(programState().run.safeMode);
    QCOMPARE(form->Label4[0]->text(), QStringLiteral("Running Mode: SAFE"));
    QVERIFY(!form->mnuReplaceMode->isChecked());
    form->mnuSafeMode->trigger(); // chosen again: the same settings
    // Triggering a checkable action normally flips its mark. The mode items must behave as a pair
    // of which one stays on, so the second trigger may not switch safe mode off.
    QVERIFY(form->mnuSafeMode->isChecked());
    QVERIFY(programState().run.safeMode);
    form->mnuReplaceMode->trigger();
    QVERIFY(!programState().run.safeMode);
    QCOMPARE(form->Label4[0]->text(), QStringLiteral("Running Mode: REPLACE"));
    QVERIFY(!form->mnuSafeMode->isChecked());
    QVERIFY(form->mnuReplaceMode->isChecked());
    // Unlike the two modes, logging is a plain switch: it starts on, one trigger turns it off and
    // the next turns it on.
    form->mnuLog->trigger();
    QVERIFY(!form->mnuLog->isChecked());
    form->mnuLog->trigger();
    QVERIFY(form->mnuLog->isChecked());
}

void TestMainWindow::caseCommands()
{
    auto form = TestSupport::makeForm1();
    // The check box and the menu item are two views of one setting. The four steps change it
    // through box, menu, menu and box, so each control is used to switch on and to switch off, and
    // the other one must follow.
    form->Check1->click();
    QVERIFY(form->mnuCaseSens->isChecked());
    QCOMPARE(programState().run.compareMode, Qt::CaseSensitive);
    form->mnuCaseSens->trigger();
    QVERIFY(!form->mnuCaseSens->isChecked());
    QVERIFY(!form->Check1->isChecked());
    QCOMPARE(programState().run.compareMode, Qt::CaseInsensitive);
    form->mnuCaseSens->trigger();
    QVERIFY(form->Check1->isChecked());
    QCOMPARE(programState().run.compareMode, Qt::CaseSensitive);
    form->Check1->click();
    QVERIFY(!form->mnuCaseSens->isChecked());
    QCOMPARE(programState().run.compareMode, Qt::CaseInsensitive);
}

void TestMainWindow::showStatsHidesAndShowsAllFive()
{
    auto form = TestSupport::makeForm1();
    // The item starts checked, so the first trigger hides the labels and the second brings them
    // back.
    form->mnuShowStats->trigger();
    for (QLabel *label : form->Label4)
        QVERIFY(!label->isVisible());
    form->mnuShowStats->trigger();
    for (QLabel *label : form->Label4)
        QVERIFY(label->isVisible());
}

void TestMainWindow::focusTracking()
{
    auto form = TestSupport::makeForm1();
    // A widget gets the keyboard focus only in the active window, and activation arrives through
    // the event loop. The checks below therefore poll with QTRY_COMPARE instead of looking once.
    form->activateWindow();
    form->Text3->setFocus();
    // The box is recorded by number: 3 for Text3 and 2 for Text2. Text3 goes first so that the
    // later 2 can only come from a real change of focus.
    QTRY_COMPARE(qint64(programState().focusedBox), qint64(3));
    form->Text2->setFocus();
    QTRY_COMPARE(qint64(programState().focusedBox), qint64(2));
}

void TestMainWindow::clockShowsTimeEverySecond()
{
    auto form = TestSupport::makeForm1();
    QCOMPARE(form->Timer1->interval(), 1000);
    QVERIFY(form->Timer1->isActive());
    form->mnuShowStats->trigger(); // the clock keeps running while hidden
    QLabel *clock = form->Label4[3];
    // This text can never match the pattern below because of its "+", so a match proves that the
    // timer has written the label since.
    clock->setText(QStringLiteral("11+11:11"));
    static const QRegularExpression hhmmss(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    // With an interval of 1000 ms, 2500 ms leaves room for two ticks, so one late tick does not
    // fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(hhmmss.match(clock->text()).hasMatch(), 2500);
    const QTime shown = QTime::fromString(clock->text(), QStringLiteral("HH:mm:ss"));
    // The time may pass midnight between the tick and this line. With 23:59:59 shown and 00:00:01
    // now, secsTo() gives -86398, which is two seconds apart and accepted by the second condition.
    const int off = std::abs(shown.secsTo(QTime::currentTime()));
    QVERIFY2(off <= 2 || off >= 86398, qPrintable(clock->text()));
}

void TestMainWindow::exitEndsProgram_data()
{
    // 0 clicks the button and 1 triggers the menu item; any other value closes the window, here 2.
    QTest::addColumn<int>("how");
    QTest::newRow("Exit button") << 0;
    QTest::newRow("Exit menu item") << 1;
    QTest::newRow("window close control") << 2;
}

void TestMainWindow::exitEndsProgram()
{
    QFETCH(int, how);
    auto form = TestSupport::makeForm1();
    QuestionScript script;
    // It has no parent, so it is not hidden merely because the main window closes; the program has
    // to close it.
    QWidget other; // stands for any other window of the program
    other.setWindowTitle(QStringLiteral("another window"));
    other.show();
    // A zero timer fires only once exec() below is running. Ending the program before that would
    // have no effect, as there would be no event loop to leave.
    QTimer::singleShot(0, form.get(), [&form, how] {
        if (how == 0)
            form->Command2->click();
        else if (how == 1)
            form->mnuExit->trigger();
        else
            form->close();
    });
    // If the program did not ask to end, the event loop would run into this; it
    // dies with the test so that it cannot end a later one.
    QTimer guard;
    guard.setSingleShot(true);
    // Code 99 differs from the expected 0, so the comparison below fails on a timeout instead of
    // waiting forever.
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(form->isClosing());
    QVERIFY(!form->isVisible());
    QVERIFY(!other.isVisible());
    QCOMPARE(script.asked().size(), 0); // nothing asked
    QVERIFY(!form->Timer1->isActive());
}

void TestMainWindow::resizeScalesControlsAndFonts()
{
    auto form = TestSupport::makeForm1();
    // The central widget is resized directly, so the factor applies to the area holding the
    // controls, without the menu bar or window frame.
    QWidget *client = form->centralWidget();
    const QSize design = client->size();
    QList<QWidget *> controls = {form->Command1, form->List1, form->Text1, form->Label4[3],
                                 form->Check1, form->Dir1, form->Text4};
    // Both lists are filled in the order of controls, so index i means the same control in all
    // three.
    QList<QRect> before;
    QList<qreal> fontsBefore;
    for (QWidget *w : controls) {
        before << w->geometry();
        fontsBefore << w->font().pointSizeF();
    }
    client->resize(design * 2);
    for (int i = 0; i < controls.size(); ++i) {
        const QRect g = controls[i]->geometry();
        // Leaves room for rounding to whole pixels: a control at x 15 may land on 29 to 31, and a
        // width of 50 may become 98 to 102.
        QVERIFY2(std::abs(g.x() - 2 * before[i].x()) <= 1 && std::abs(g.y() - 2 * before[i].y()) <= 1,
                 qPrintable(controls[i]->objectName()));
        QVERIFY2(std::abs(g.width() - 2 * before[i].width()) <= 2 && std::abs(g.height() - 2 * before[i].height()) <= 2,
                 qPrintable(controls[i]->objectName()));
        QCOMPARE(controls[i]->font().pointSizeF(), 2 * fontsBefore[i]);
    }
    // Only wider: fonts follow the smaller ratio, so text never outgrows its control.
    client->resize(design.width() * 2, design.height());
    // The width ratio is 2 and the height ratio 1, so the font keeps its design size while the
    // button still becomes twice as wide.
    QCOMPARE(form->Command1->font().pointSizeF(), fontsBefore[0]);
    QCOMPARE(form->Command1->width(), 2 * before[0].width());
    // Going back must restore the exact rectangles. That fails if each resize is worked out from
    // the previous rounded geometry instead of the design's.
    client->resize(design);
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
}

void TestMainWindow::captionsFitTheirControls()
{
    auto form = TestSupport::makeForm1();
    int checked = 0;
    for (QWidget *w : form->centralWidget()->findChildren<QWidget *>()) {
        QString caption;
        // The pixels kept free depend on the kind: 4 here, 22 for a check box with its box beside
        // the text, 10 for a push button. A push button 100 wide thus has room for 90.
        int room = w->width() - 4;
        if (auto *check = qobject_cast<QCheckBox *>(w)) {
            caption = check->text();
            room = w->width() - 22;
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            caption = button->text();
            room = w->width() - 10;
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            caption = label->text();
        }
        // The accelerator mark is not drawn, so "&Find/Replace" is measured as "Find/Replace".
        caption.remove('&');
        if (caption.isEmpty())
            continue;
        ++checked;
        const int needed = w->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                                                .arg(w->objectName(), caption).arg(needed).arg(room)));
    }
    // Keeps the test from passing without having measured anything, for example if the controls
    // were no longer children of the central widget.
    QVERIFY(checked >= 15);
    // The status line still holds a count of five digits.
    form->List1->addItems(QStringList(32767, QStringLiteral("/x.htm")));
    // Writes the new count into the label, so the width measured next is that of the text with
    // 32767 in it.
    form->ShowListCount();
    QVERIFY(form->Label4[1]->fontMetrics().horizontalAdvance(form->Label4[1]->text()) <= form->Label4[1]->width());
}

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

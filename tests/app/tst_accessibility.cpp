// What a screen reader finds in the windows: every control it can reach by keyboard has a
// name of its own, the boxes' labels point at their boxes, and the main window stops
// shrinking before its fonts become unreadable; in each of the program's languages.

#include "TestSupport.h"
#include "app/DesignWindows.h"

#include "app/Accessibility.h"
#include "app/frmExclude.h"
#include "app/frmFileFilters.h"
#include "app/frmReplaceSet.h"
#include "auxwin/Form2.h"
#include "auxwin/Form6.h"
#include "engine/Form3.h"
#include "gather/BrowserLists.h"
#include "gather/Form4.h"
#include "gather/fileadd.h"
#include "engine/ReviewedPages.h"
#include "history/frmHistory.h"
#include "platform/Translations.h"
#include "review/frmReview.h"
#include "templates/foot.h"
#include "textwin/EnlargedBoxes.h"
#include "textwin/frmDocTxt.h"
#include "textwin/frmLogView.h"

#include <functional>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// A control's name as a screen reader says it. On Linux a combo box's name is its current
// text, and the reader names it from the label that points at it.
QString spokenName(QAccessibleInterface *node)
{
    // Qt may list the frame round a box as one of its labels too, so only a relation that leads to
    // a QLabel counts here. A combo box that sits in a titled frame but has no caption of its own
    // therefore does not pass under the frame's title.
    if (node->role() == QAccessible::ComboBox) {
        for (const auto &relation : node->relations(QAccessible::Label))
            if (relation.first && qobject_cast<QLabel *>(relation.first->object()))
                return relation.first->text(QAccessible::Name).trimmed();
        // With no caption pointing at it the combo box counts as nameless, even while it shows a
        // value. The empty string makes unnamedOrDuplicated() report "no name".
        return QString();
    }
    return node->text(QAccessible::Name).trimmed();
}

// "objectName: problem" for each focusable control or button that a screen reader could
// not tell apart: no name, or a name that another control of the same window has too.
QStringList unnamedOrDuplicated(QWidget *window)
{
    // The accessible tree is walked breadth first from the window down, and problems are collected
    // rather than asserted, so one run lists them all.
    QStringList problems;
    QHash<QString, QString> owners; // name -> objectName of the first control with it
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        // Children are queued before the node itself is judged. A plain container is skipped by
        // the tests below, and the controls inside it would be lost if its children were queued
        // after them.
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *child = node->child(i))
                pending << child;
        // Nodes with no widget behind them, such as the rows of a list, give null here and are not
        // judged by themselves.
        auto *widget = qobject_cast<QWidget *>(node->object());
        const QAccessible::State state = node->state();
        // Toolbar buttons take no focus, yet a screen reader's user reaches them too.
        const bool reachable = state.focusable || node->role() == QAccessible::Button;
        // The window's own name is left out, and so is what is hidden. A window that has not been
        // shown would pass with nothing checked, so it must be visible before it is handed in.
        if (!widget || widget == window || !reachable || state.invisible)
            continue;
        const QString name = spokenName(node);
        // A toolbar's buttons are heard with the toolbar's name: they may repeat a
        // command of the window, and its name, as a toolbar does.
        const auto *bar = qobject_cast<const QToolBar *>(widget->parentWidget());
        // The line break keeps the two kinds of key apart. A button "Open" on a toolbar titled
        // "Toolbar" gets the key "Toolbar\nOpen" and does not clash with the window's own "Open",
        // while two "Open" buttons on that toolbar still do.
        const QString key = bar ? bar->windowTitle() + QLatin1Char('\n') + name : name;
        // A widget without an object name is reported by its class, so that the message still
        // leads somewhere.
        const QString who = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                           : widget->objectName();
        // The name is tested and not the key: the key of a nameless toolbar button still holds the
        // toolbar's title and the line break, so it is not empty.
        if (name.isEmpty())
            problems << who + QStringLiteral(": no name");
        else if (owners.contains(key))
            problems << who + QStringLiteral(": same name as ") + owners.value(key) + QStringLiteral(", \"")
                            + name + QLatin1Char('"');
        else
            owners.insert(key, who);
    }
    return problems;
}

// A name goes through spokenName(), so a combo box answers with its caption. Other kinds of text
// come back untrimmed, which lets a test see the blanks at the end of a description. A widget
// without an accessible node gives an empty string.
QString accessibleText(QWidget *widget, QAccessible::Text kind)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    if (!node)
        return QString();
    return kind == QAccessible::Name ? spokenName(node) : node->text(kind);
}

} // namespace

// QTest runs init() before and cleanup() after each data row, so every row starts with new program
// state. The windows are locals of the test functions and are gone before cleanup() drops that
// state.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<TestSupport::FreshProgram>(); }
    void cleanup();
    void mainWindowControlsAllNamed_data();
    void mainWindowControlsAllNamed();
    void everyWindowsControlsNamed_data();
    void everyWindowsControlsNamed();
    void namesAndDescriptions_data();
    void namesAndDescriptions();
    void labelsBelongToTheirBoxes();
    void namesAndRolesInTheWindows_data();
    void namesAndRolesInTheWindows();
    void boxesLabelledByTheirFrame_data();
    void boxesLabelledByTheirFrame();
    void smallestWindowKeepsFontsReadable();
    void tabLeavesEveryBox_data();
    void focusedRowIsFramed_data();
    void focusedRowIsFramed();
    void tabLeavesEveryBox();

private:
    std::unique_ptr<TestSupport::FreshProgram> m_program;
};

// This runs after a failed row as well, so German or French does not leak into the tests that
// compare English names. The default locale has to be set before install(), since QLocale() is a
// copy of the default at that moment.
void TestAccessibility::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Translations::install(QLocale());
    m_program.reset();
}

namespace {
// The names must stay apart in every language: a translation may make two of them equal.
const QLocale kLanguages[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                              QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France)};

// The order matters: QLocale() in the second line picks up the default set in the first. Both
// callers speak before they build a window, so that its texts are made in that language.
void speak(const QLocale &locale)
{
    QLocale::setDefault(locale);
    Translations::install(QLocale());
}
} // namespace

// One row for each language, named after it, such as "German", so a failure tells which
// translation made two names equal or left one out.
void TestAccessibility::mainWindowControlsAllNamed_data()
{
    QTest::addColumn<QLocale>("locale");
    for (const QLocale &locale : kLanguages)
        QTest::newRow(qPrintable(QLocale::languageToString(locale.language()))) << locale;
}

void TestAccessibility::mainWindowControlsAllNamed()
{
    QFETCH(QLocale, locale);
    speak(locale);
    auto form = TestSupport::makeForm1();
    const QStringList problems = unnamedOrDuplicated(form.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

using DesignWindows::WindowMaker;
// QTest can only carry a type in a data column once it is known to the meta-type system.
Q_DECLARE_METATYPE(WindowMaker)

void TestAccessibility::everyWindowsControlsNamed_data()
{
    // The rows are the product of languages and windows. Each is named from both, the window first
    // and then the language, so that a single pair can be run from the command line.
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QLocale>("locale");
    const auto &windows = DesignWindows::all();
    for (const QLocale &locale : kLanguages)
        for (const auto &window : windows)
            QTest::newRow(qPrintable(QLatin1String(window.first) + QLatin1Char(' ')
                                     + QLocale::languageToString(locale.language())))
                << window.second << locale;
}

void TestAccessibility::everyWindowsControlsNamed()
{
    QFETCH(WindowMaker, make);
    QFETCH(QLocale, locale);
    speak(locale);
    auto form = TestSupport::makeForm1();
    // The maker takes the main window, so that is built first. As a local it also outlives the
    // window made here, which is deleted by hand further down.
    QWidget *window = make(*form);
    // The test deletes the window itself, so a close must not do it first.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Until it is shown its controls are all in the invisible state, and unnamedOrDuplicated()
    // would skip them and find nothing wrong.
    window->show();
    // The problems are kept and the window is deleted before the check, because a failing QVERIFY2
    // returns at once and would leave the window behind.
    const QStringList problems = unnamedOrDuplicated(window);
    window->hide();
    delete window;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

void TestAccessibility::namesAndDescriptions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description"); // the design's tool tip
    // The texts are compared to the letter: the double blank here and the blank at the end of the
    // template button's description belong to the expected values.
    QTest::newRow("Find box") << "Text2" << "Find" << "Insert text  to find in your page(s)";
    QTest::newRow("Replace box") << "Text3" << "Replace with" << "Insert text  to replace in your page(s)";
    // An empty description means that the box has neither a description nor a tool tip.
    QTest::newRow("mask") << "Text4" << "File extension mask" << "";
    QTest::newRow("template button") << "Command9" << "Templates" << "Open/Save/Use a Template ";
    QTest::newRow("drives") << "Drive1" << "Drives" << "Select drive";
    QTest::newRow("folders") << "Dir1" << "Folders" << "Select the folder where to find the file(s)";
    QTest::newRow("files") << "File1" << "Files in folder" << "File(s) in selected folder";
    QTest::newRow("replace list") << "List1" << "Replace list" << "List of file(s) to be changed";
    QTest::newRow("enlarge Find") << "Image3" << "Enlarge Find box" << "Enlarge FIND text box";
    QTest::newRow("enlarge Replace") << "Image2" << "Enlarge Replace box" << "Enlarge REPLACE text box";
    QTest::newRow("enlarge document") << "Image1" << "Enlarge document text" << "Enlarge";
    QTest::newRow("document text") << "Text1" << "Document text" << "Text/Code of the highlighted file";
    QTest::newRow("a button says its caption") << "Command6" << "Add ALL"
                                               << "Add ALL files including subdirectories in SELECTED folder";
}

void TestAccessibility::namesAndDescriptions()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    auto form = TestSupport::makeForm1();
    auto *widget = form->findChild<QWidget *>(control);
    // findChild() gives null for a name that no child has, so a renamed control fails here and
    // does not crash in the lines below.
    QVERIFY(widget);
    QCOMPARE(accessibleText(widget, QAccessible::Name), name);
    QCOMPARE(accessibleText(widget, QAccessible::Description), description);
    QCOMPARE(widget->toolTip(), description); // the design's tool tip stays
}

// A label's buddy is what Qt turns into the accessible label relation that spokenName() reads. The
// captions are checked as well because the spoken names differ from them: the mask box is called
// "File extension mask", yet its label must go on showing "Ext:".
void TestAccessibility::labelsBelongToTheirBoxes()
{
    auto form = TestSupport::makeForm1();
    QCOMPARE(form->Label1->buddy(), form->Text2);
    QCOMPARE(form->Label2->buddy(), form->Text3);
    QCOMPARE(form->Label3->buddy(), form->Text4);
    QCOMPARE(form->Label1->text(), QStringLiteral("Find:"));
    QCOMPARE(form->Label3->text(), QStringLiteral("Ext:"));
}

void TestAccessibility::namesAndRolesInTheWindows_data()
{
    QTest::addColumn<WindowMaker>("make"); // none: the main window
    QTest::addColumn<QString>("control");  // empty: the window itself
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    // An empty maker tests as false, which the test takes to mean the main window.
    const WindowMaker mainWindow;
    const WindowMaker history = [](Form1 &f) -> QWidget * { return new frmHistory(&f); };
    const WindowMaker scan = [](Form1 &f) -> QWidget * { return new Form4(&f, programState().scans); };
    const WindowMaker logViewer = [](Form1 &f) -> QWidget * { return new frmLogView(&f, DesignWindows::noLog()); };
    // This reads the node's own name and not spokenName(), so the combo box itself must answer
    // "Drives" and not the drive it shows.
    QTest::newRow("drive list, not its value") << mainWindow << "Drive1" << "Drives" << int(QAccessible::ComboBox);
    QTest::newRow("inner frame") << mainWindow << "Frame4" << "Find/Replace Options" << int(QAccessible::Grouping);
    QTest::newRow("runs") << history << "runList" << "Runs" << int(QAccessible::Tree);
    QTest::newRow("files of a run") << history << "fileList" << "Files of the run" << int(QAccessible::Tree);
    // A negative role leaves the role unchecked; only the name counts in this row.
    QTest::newRow("diff") << history << "diffView" << "Changes in the file" << -1;
    QTest::newRow("scan window") << scan << "" << "Scan" << int(QAccessible::Window);
    QTest::newRow("toolbar") << logViewer << "Toolbar1" << "Toolbar" << int(QAccessible::ToolBar);
}

void TestAccessibility::namesAndRolesInTheWindows()
{
    QFETCH(WindowMaker, make);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    auto form = TestSupport::makeForm1();
    // Declared after the form, the made window is destroyed before it, as it should be when it was
    // built with a reference to that form.
    std::unique_ptr<QWidget> made(make ? make(*form) : nullptr);
    QWidget *window = made ? made.get() : form.get();
    // The window belongs to a smart pointer in both cases. If closing it deleted it as well, it
    // would be deleted twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QWidget *widget = control.isEmpty() ? window : window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), name);
    if (role >= 0)
        QCOMPARE(int(node->role()), role);
}

// The labels must be written in sorted order, since the test sorts what it finds. "Find/Replace
// Options" comes before "Find:" because "/" sorts before ":".
void TestAccessibility::boxesLabelledByTheirFrame_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("Find") << "Text2" << QStringList{"Find/Replace Options", "Find:"};
    QTest::newRow("Replace") << "Text3" << QStringList{"Find/Replace Options", "Replace with:"};
    QTest::newRow("mask") << "Text4" << QStringList{"Ext:", "Files"};
}

// What a screen reader reads as a box's labels: its caption and the frame it is in.
void TestAccessibility::boxesLabelledByTheirFrame()
{
    QFETCH(QString, box);
    QFETCH(QStringList, labels);
    auto form = TestSupport::makeForm1();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(form->findChild<QWidget *>(box));
    QVERIFY(node);
    QStringList found;
    // Unlike spokenName(), this takes every label relation, caption and frame alike. Qt promises
    // no order for them, hence the sort before the comparison.
    for (const auto &relation : node->relations(QAccessible::Label))
        if (relation.first)
            found << relation.first->text(QAccessible::Name);
    found.sort();
    QCOMPARE(found, labels);
}

void TestAccessibility::smallestWindowKeepsFontsReadable()
{
    auto form = TestSupport::makeForm1();
    const QSize designSize = form->size();
    // If the smallest size were not below the design's in both directions, the resize below would
    // shrink nothing and the font check would prove nothing.
    QVERIFY(form->minimumWidth() < designSize.width() && form->minimumHeight() < designSize.height());
    // Qt holds a resize to the minimum size, so asking for far too little ends at the smallest
    // window allowed. The window system may take a while to settle, hence the wait.
    form->resize(100, 80);
    QTRY_VERIFY_WITH_TIMEOUT(form->size() == form->minimumSize(), 5000);
    // Events that the resize left in the queue are handled before the fonts are read.
    QCoreApplication::processEvents();
    for (const QWidget *child : form->centralWidget()->findChildren<QWidget *>()) {
        // A font whose size was set in pixels reports -1 points and cannot be compared. Hidden
        // controls are skipped, since nobody reads them.
        if (!child->isVisibleTo(form.get()) || child->font().pointSizeF() <= 0)
            continue;
        // The margin of 0.05 point allows for rounding when a font is scaled down to the limit.
        QVERIFY2(child->font().pointSizeF() >= kSmallestReadablePointSize - 0.05,
                 qPrintable(child->objectName() + QStringLiteral(" at ") + QString::number(child->font().pointSizeF())));
    }
}

void TestAccessibility::tabLeavesEveryBox_data()
{
    QTest::addColumn<QString>("box");
    for (const char *box : {"Text1", "Text2", "Text3", "Text4"})
        QTest::newRow(box) << box;
}

// Tab goes on to the next control from every box of the main window, and types nothing.
void TestAccessibility::tabLeavesEveryBox()
{
    QFETCH(QString, box);
    auto form = TestSupport::makeForm1();
    // Only the active window can hold the keyboard focus, so without this the focus checks would
    // depend on the desktop.
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *widget = form->findChild<QWidget *>(box);
    QVERIFY(widget);
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    // The boxes are of different classes, so the text is read through a property: asking for one
    // that a widget does not have gives an invalid QVariant, and the other name is tried.
    const auto typed = [widget] {
        const QVariant plain = widget->property("plainText"); // the text boxes; the mask has "text"
        return plain.isValid() ? plain.toString() : widget->property("text").toString();
    };
    const QString before = typed();
    QTest::keyClick(widget, Qt::Key_Tab);
    QVERIFY(!widget->hasFocus());
    // Comparing with the text from before, and not with an empty string, also works for a box that
    // starts with text in it.
    QCOMPARE(typed(), before);
}

void TestAccessibility::focusedRowIsFramed_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("folders") << "Dir1";
    QTest::newRow("files") << "File1";
}

// The keyboard's row is seen at once in a list with the focus, and the list looks
// different without it.
void TestAccessibility::focusedRowIsFramed()
{
    QFETCH(QString, list);
    QTemporaryDir folder;
    // Two files give the file list the second row that the test moves to.
    for (const char *name : {"a.htm", "b.htm"})
        QVERIFY(TestSupport::writeAll(folder.filePath(QLatin1String(name)), "x"));
    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(folder.path());
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *view = form->findChild<QListWidget *>(list);
    QVERIFY(view && view->count() > 1);
    // NoUpdate makes the row current without selecting it. A selected row would be filled with the
    // highlight colour, and the pixel test below would then pass without any frame.
    view->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    view->setFocus();
    QVERIFY(view->hasFocus());
    const QRect row = view->visualItemRect(view->item(1));
    const QImage focused = view->viewport()->grab().toImage();
    // The focus goes to another control of the same window, so the window stays active and only
    // the list's focus differs between the two pictures.
    form->Text4->setFocus();
    QVERIFY(!view->hasFocus());
    const QImage unfocused = view->viewport()->grab().toImage();
    QVERIFY(focused != unfocused);
    const QColor frame = view->palette().color(QPalette::Active, QPalette::Highlight);
    // The picture is in device pixels and the row in logical ones. A row at left 0 whose centre is
    // at y 23 is probed at (1, 23) on a plain screen and at (2, 46) when the ratio is 2.
    const qreal ratio = focused.devicePixelRatio();
    // One pixel in from the left edge, at half height, lies on the frame and clear of its corners.
    QCOMPARE(focused.pixelColor(QPoint(int((row.left() + 1) * ratio), int(row.center().y() * ratio))), frame);
}

// The class with Q_OBJECT is defined in a .cpp file, so moc's output for it is included below;
// without that the test would not link.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

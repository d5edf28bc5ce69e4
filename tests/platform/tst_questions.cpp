/*
 * Checks how the dialogs opened through Questions react while they are up. Each call blocks until
 * its dialog is closed, so a ModalAnswerer is set up first and works on the dialog from within
 * that wait. What it sees goes into locals captured by reference, which the test compares once the
 * call has returned. The answerer's problem() is looked at before those results, since they mean
 * little if it failed.
 */
#include "platform/Questions.h"
#include "textwin/TextBoxCommands.h"

#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The real message boxes and file dialogs, answered the way a person would.
class TestQuestions : public QObject
{
    Q_OBJECT
private slots:
    void yesNoNeedsAnAnswer();
    void escapeCancelsWhereThereIsACancel_data();
    void escapeCancelsWhereThereIsACancel();
    void allFilesListsNamesWithoutADot_data();
    void allFilesListsNamesWithoutADot();
};

namespace {
// Runs `act` on the message box once it is shown.
std::unique_ptr<TestSupport::ModalAnswerer> whenShown(const std::function<void(QMessageBox *)> &act)
{
    // The lambda keeps its own copy of `act`, as the caller's std::function may be a temporary
    // that is gone before the box appears. The caller must hold the returned pointer until the
    // question is answered.
    return std::make_unique<TestSupport::ModalAnswerer>([act](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        act(box);
    });
}
} // namespace

void TestQuestions::yesNoNeedsAnAnswer()
{
    bool stillShown = false;
    Qt::WindowFlags flags;
    const auto answerer = whenShown([&](QMessageBox *box) {
        flags = box->windowFlags();
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        // Lets anything the key or the close request has queued take effect before the box is
        // checked for being visible.
        QCoreApplication::processEvents();
        stillShown = box->isVisible();
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The one step here that is meant to end the question; without it ask would go on waiting.
        box->button(QMessageBox::Yes)->click();
    });
    const auto answer = Questions::ask(nullptr, QStringLiteral("Would you like to Add to your current list?"),
                                       Questions::Buttons::YesNo);
    QVERIFY2(answerer->problem().isEmpty(), qPrintable(answerer->problem()));
    QVERIFY2(stillShown, "Escape or the close control dismissed a Yes/No question");
    // Its frame offers no close control, only its title.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(answer, Questions::Answer::Yes);
}

void TestQuestions::escapeCancelsWhereThereIsACancel_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes/no/cancel") << int(Questions::Buttons::YesNoCancel) << int(Questions::Answer::Cancel);
    // With a single button there is nothing to cancel, so Escape counts as that button.
    QTest::newRow("ok") << int(Questions::Buttons::Ok) << int(Questions::Answer::Ok);
}

void TestQuestions::escapeCancelsWhereThereIsACancel()
{
    QFETCH(int, buttons);
    QFETCH(int, expected);
    bool closeControl = false;
    const auto answerer = whenShown([&](QMessageBox *box) {
        // Without CustomizeWindowHint the window gets the default frame, which has a close
        // control; with it, the control must be asked for by its own flag.
        closeControl = !box->windowFlags().testFlag(Qt::CustomizeWindowHint)
            || box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const auto answer = Questions::ask(nullptr, QStringLiteral("<b>x</b>"), Questions::Buttons(buttons));
    QVERIFY2(answerer->problem().isEmpty(), qPrintable(answerer->problem()));
    QCOMPARE(int(answer), expected);
    QVERIFY(closeControl); // the close control means what Escape means
}

void TestQuestions::allFilesListsNamesWithoutADot_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// The text windows' dialogs: the captions as designed, "All Files (*.*)" listing a
// README too, and "HTML Pages (*.html)" still only pages.
void TestQuestions::allFilesListsNamesWithoutADot()
{
    QFETCH(bool, save);
    QTemporaryDir folder;
    // README has no dot, so "*.*" taken as a plain wildcard would miss it.
    for (const char *name : {"README", "page.html", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList captions;
    QStringList listedAtFirst;
    QStringList listedUnderAllFiles;
    bool seen = false;
    TestSupport::ModalAnswerer answerer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        seen = true;
        // These are the object names inside Qt's own file dialog; a native dialog would have no
        // such children and fail the check below.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(types && view);
        for (int i = 0; i < types->count(); ++i)
            captions << types->itemText(i);
        // Reads the rows under the folder shown. Sorting makes the result independent of the
        // view's order, with README first because capitals sort before small letters.
        const auto listed = [view] {
            QStringList names;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                names << view->model()->index(row, 0, view->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        // The dialog's file system model fills in the background, so the rows have to be waited
        // for.
        QTRY_VERIFY_WITH_TIMEOUT(!listed().isEmpty(), 10000);
        listedAtFirst = listed();
        types->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, which stands for a user's choice and is
        // what makes the dialog apply the filter.
        emit types->activated(0);
        QTRY_COMPARE_WITH_TIMEOUT(listed().size(), 3, 10000);
        listedUnderAllFiles = listed();
        // Rejecting closes the dialog and lets the blocked call return, with an empty name.
        dialog->reject();
    });
    Questions::FileDialogRequest request;
    request.filter = TextBoxCommands::kFileFilter;
    request.filterIndex = TextBoxCommands::kInitialFilter;
    // The full path also makes the dialog start in the temporary folder, so just the three files
    // made above can be listed.
    request.initialName = folder.filePath(QStringLiteral("page.html"));
    const QString chosen = save ? Questions::saveFileName(nullptr, request) : Questions::openFileName(nullptr, request);
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
    QVERIFY(seen);
    QVERIFY(chosen.isEmpty());
    QCOMPARE(captions, (QStringList{"All Files (*.*)", "Text Files (*.Txt)", "HTML Pages (*.html)", "HTML Pages (*.htm)"}));
    // Of the four filters, "*.html" alone gives this list: "*.htm" does not match page.html, and
    // the text filter would not show it.
    QCOMPARE(listedAtFirst, QStringList{"page.html"});
    QCOMPARE(listedUnderAllFiles, (QStringList{"README", "notes.txt", "page.html"}));
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"

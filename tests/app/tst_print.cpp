/*
 * Triggers the main window's print action and checks the result by printing to a PDF and reading
 * it back with pdftotext. Each test fills Text1, queues an answer for the print dialog on a
 * QuestionScript and only then triggers mnuPrint, because the answer runs during the trigger. That
 * answer points the dialog's printer at a file and notes in a DialogSeen how the dialog was
 * offered, so the test can check both afterwards. Output paths lie under the appFolder of a
 * FreshProgram made for the test.
 */
#include "TestSupport.h"

#include "platform/Questions.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextEdit>

using Range = QAbstractPrintDialog::PrintRange;

class TestPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void printsToPdf_data();
    void printsToPdf();
    void cancelPrintsNothingAndSaysNothing();
    void printingErrorIsSilent();

private:
    // Made by init() and released by cleanup(). The forms are local to the test functions, so they
    // are gone before it is.
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    QString pdfText(const QString &pdf, int *pages = nullptr) const;
};

namespace {
const QString kText = QStringLiteral("Hello printed world\nSecond line of the page");

// Numbered lines, enough for several pages: a page number under a page would show
// among them, and a line lost at a page break would leave a gap.
QString manyLines()
{
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Line L%1 of the text").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// Filled by the dialog's answer and read after the trigger. If no print dialog opened, the
// defaults remain, so shown must be checked before the other fields mean anything.
struct DialogSeen
{
    bool shown = false;
    Range initialRange = QAbstractPrintDialog::AllPages;
    QAbstractPrintDialog::PrintDialogOptions options;
};

// Answers the print dialog as a user who picks a PDF file and a range.
Questions::DialogAction printToPdf(const QString &pdf, Range range, DialogSeen *seen)
{
    // The captures are copies because the function runs after printToPdf() has returned. For seen
    // only the pointer is copied: the DialogSeen itself must still be alive when the dialog opens.
    return [=](QDialog *dialog) {
        auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
        if (!printDialog)
            return;
        seen->shown = true;
        // Read before setPrintRange() below overwrites it, or the test would get back its own
        // choice instead of the program's preselection.
        seen->initialRange = printDialog->printRange();
        seen->options = printDialog->options();
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(pdf);
        printDialog->setPrintRange(range);
        printDialog->done(QDialog::Accepted);
    };
}
// QTextCursor separates lines with U+2029 instead of a newline. Replacing it one for one makes the
// result comparable with a slice of the plain text.
QString selectedLines(const QTextCursor &cursor)
{
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}
} // namespace

void TestPrint::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    // A skip in init() covers whichever test is about to run, so without the tool the cancel and
    // error tests do not run either, though they never call pdfText().
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: scripts/deps.sh test installs it");
}

void TestPrint::cleanup()
{
    m_program.reset();
}

QString TestPrint::pdfText(const QString &pdf, int *pages) const
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The marker equals no expected text, so a timeout shows up as a failed comparison; *pages is
    // left as it was.
    if (!p.waitForFinished(20000))
        return QStringLiteral("<pdftotext did not finish>");
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Counted before simplified(), which turns form feeds, line breaks and runs of spaces into
    // single spaces. Expected texts are simplified too, so layout does not matter, only the words
    // and their order.
    if (pages)
        *pages = int(text.count(QLatin1Char('\f'))); // one after every page
    return text.simplified();
}

void TestPrint::printsToPdf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<Range>("choice");
    QTest::addColumn<Range>("preselected");
    QTest::addColumn<QString>("printed"); // empty: no file printed
    QTest::addColumn<int>("pages"); // at least
    const QString all = kText.simplified();
    const QString many = manyLines();
    QTest::newRow("all, nothing selected") << kText << 0 << 0 << QAbstractPrintDialog::AllPages
                                           << QAbstractPrintDialog::AllPages << all << 1;
    // Position 6 is the start of "printed" and 7 its length. The dialog opens on Selection, yet
    // choosing AllPages must print both lines.
    QTest::newRow("all chosen over a selection") << kText << 6 << 7 << QAbstractPrintDialog::AllPages
                                                 << QAbstractPrintDialog::Selection << all << 1;
    QTest::newRow("selection") << kText << 6 << 13 << QAbstractPrintDialog::Selection
                               << QAbstractPrintDialog::Selection << "printed world" << 1;
    QTest::newRow("selection chosen, nothing selected") << kText << 3 << 0 << QAbstractPrintDialog::Selection
                                                        << QAbstractPrintDialog::AllPages << QString() << 0;
    QTest::newRow("all, several pages") << many << 0 << 0 << QAbstractPrintDialog::AllPages
                                        << QAbstractPrintDialog::AllPages << many.simplified() << 2;
    // The slice ends before the newline in front of L221, so it holds the 151 lines L70 to L220.
    const qsizetype from = many.indexOf(QLatin1String("Line L70 "));
    const qsizetype to = many.indexOf(QLatin1String("Line L221 "));
    const QString part = many.mid(from, to - from - 1);
    QTest::newRow("selection over a page") << many << int(from) << int(part.size())
                                           << QAbstractPrintDialog::Selection << QAbstractPrintDialog::Selection
                                           << part.simplified() << 2;
}

void TestPrint::printsToPdf()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(Range, choice);
    QFETCH(Range, preselected);
    QFETCH(QString, printed);
    QFETCH(int, pages);
    auto form = TestSupport::makeForm1();
    form->Text1->setPlainText(text);
    // Must follow setPlainText(), which resets the cursor and would drop the selection.
    TestSupport::selectText(form->Text1, selStart, selLength);

    const QString pdf = m_program->appFolder.filePath("out.pdf");
    DialogSeen seen;
    QuestionScript script;
    script.answerDialog(printToPdf(pdf, choice, &seen));
    form->mnuPrint->trigger();

    QVERIFY(seen.shown);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(seen.initialRange, preselected);
    QVERIFY(seen.options.testFlag(QAbstractPrintDialog::PrintSelection));
    QVERIFY(!seen.options.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!seen.options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    if (printed.isEmpty()) {
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QVERIFY(QFile::exists(pdf));
    int printedPages = 0;
    QCOMPARE(pdfText(pdf, &printedPages), printed); // the text alone, no page numbers
    // Only a lower bound, since the page count depends on font and paper size.
    QVERIFY2(printedPages >= pages, qPrintable(QString::number(printedPages)));
    const QTextCursor after = form->Text1->textCursor();
    // Printing everything drops a selection and leaves the cursor at its start: position 6 for the
    // row with 6 and 7.
    if (choice == QAbstractPrintDialog::AllPages) {
        QVERIFY(!after.hasSelection());
        QCOMPARE(after.position(), selStart);
    } else {
        QCOMPARE(selectedLines(after), text.mid(selStart, selLength)); // the selection stays
    }
}

void TestPrint::cancelPrintsNothingAndSaysNothing()
{
    auto form = TestSupport::makeForm1();
    form->Text1->setPlainText(kText);
    TestSupport::selectText(form->Text1, 0, 5);
    QuestionScript script;
    script.answerDialog([](QDialog *dialog) { dialog->reject(); });
    form->mnuPrint->trigger();
    QCOMPARE(script.asked().size(), 1); // the dialog, and no message after it
    QCOMPARE(script.asked().first().kind, Questions::Asked::Kind::Dialog);
    QCOMPARE(form->Text1->textCursor().selectedText(), QStringLiteral("Hello"));
}

void TestPrint::printingErrorIsSilent()
{
    auto form = TestSupport::makeForm1();
    form->Text1->setPlainText(kText);
    // The folder is never created, so the printer cannot open its output file.
    const QString pdf = m_program->appFolder.filePath("no-such-folder/out.pdf");
    DialogSeen seen;
    QuestionScript script;
    script.answerDialog(printToPdf(pdf, QAbstractPrintDialog::AllPages, &seen));
    form->mnuPrint->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(script.asked().size(), 1); // no message after the dialog
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(form->Text1->toPlainText(), kText);
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"

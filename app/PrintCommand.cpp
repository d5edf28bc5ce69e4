#include "app/PrintCommand.h"

#include "app/Form1.h"
#include "gather/FilePreview.h"
#include "platform/Questions.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// The selection is printed from a document of its own, laid out like the preview.
void printSelection(const QTextEdit *box, QPrinter *printer)
{
    QTextDocument fragment;
    fragment.setDefaultFont(box->document()->defaultFont());
    QTextCursor(&fragment).insertFragment(box->textCursor().selection());
    fragment.print(printer);
}

void printAll(QTextEdit *box, QPrinter *printer)
{
    // The selection goes; the caret stays where it began.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(cursor.selectionStart());
    box->setTextCursor(cursor);
    box->document()->print(printer);
}

} // namespace

void printDocumentText(Form1 &form)
{
    flushPendingPreview(form);
    QTextEdit *box = form.Text1;
    const bool hasSelection = box->textCursor().hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, &form);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog1"));
    // All text or the selection; no page range.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintSelection
                      | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setPrintRange(hasSelection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    if (Questions::exec(&dialog) != QDialog::Accepted)
        return;
    if (dialog.printRange() == QAbstractPrintDialog::Selection) {
        if (box->textCursor().hasSelection())
            printSelection(box, &printer);
        return;
    }
    printAll(box, &printer);
}

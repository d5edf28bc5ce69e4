#include "app/PrintCommand.h"

#include "platform/Questions.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>

#include <memory>

namespace {

// A copy of the document laid out on the printer's pages with the 2 cm margins that
// QTextDocument::print gives.
std::unique_ptr<QTextDocument> laidOutForPrinter(const QTextDocument &source, QPrinter *printer)
{
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->documentLayout()->setPaintDevice(printer);
    // The layout scales frame margins from the screen's resolution to the printer's.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal marginX = 2 / 2.54 * (screen ? screen->logicalDotsPerInchX() : 96);
    const qreal marginY = 2 / 2.54 * (screen ? screen->logicalDotsPerInchY() : 96);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setLeftMargin(marginX);
    frame.setRightMargin(marginX);
    frame.setTopMargin(marginY);
    frame.setBottomMargin(marginY);
    doc->rootFrame()->setFrameFormat(frame);
    doc->setPageSize(QSizeF(printer->width(), printer->height()));
    return doc;
}

void drawPage(QPainter &painter, const QTextDocument &doc, int index)
{
    const QSizeF page = doc.pageSize();
    const QRectF view(0, index * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black); // not the desktop's text colour
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

// The text as the box shows it, page after page. QTextDocument::print would add a
// page number under every page, which the box does not show.
void printAsShown(const QTextDocument &source, QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const std::unique_ptr<QTextDocument> doc = laidOutForPrinter(source, printer);
    const int pages = doc->pageCount();
    // A printer that cannot make copies itself gets each of them.
    const int copies = printer->supportsMultipleCopies() ? 1 : qMax(1, printer->copyCount());
    const bool collate = printer->collateCopies();
    bool first = true;
    for (int c = 0; c < (collate ? copies : 1); ++c) {
        for (int index = 0; index < pages; ++index) {
            for (int k = 0; k < (collate ? 1 : copies); ++k) {
                if (!first && !printer->newPage())
                    return;
                first = false;
                drawPage(painter, *doc, index);
            }
        }
    }
}

// The selection is printed from a document of its own, laid out like the preview.
void printSelection(const QTextEdit *box, QPrinter *printer)
{
    QTextDocument fragment;
    fragment.setDefaultFont(box->document()->defaultFont());
    QTextCursor(&fragment).insertFragment(box->textCursor().selection());
    printAsShown(fragment, printer);
}

void printAll(QTextEdit *box, QPrinter *printer)
{
    // The selection goes; the caret stays where it began.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(cursor.selectionStart());
    box->setTextCursor(cursor);
    printAsShown(*box->document(), printer);
}

} // namespace

void printDocumentText(QWidget *window, QTextEdit &documentText)
{
    QTextEdit *box = &documentText;
    const bool hasSelection = box->textCursor().hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window);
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

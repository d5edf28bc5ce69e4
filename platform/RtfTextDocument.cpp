/*
 * Rebuilds a QTextDocument from a parsed RtfDocument: each paragraph becomes a text block, and its
 * runs are inserted in order with character formats translated from their own.
 */
#include "platform/RtfTextDocument.h"

#include "platform/RtfReader.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {
Qt::Alignment alignmentOf(RtfParagraph::Alignment alignment)
{
    switch (alignment) {
    case RtfParagraph::Alignment::Center: return Qt::AlignHCenter;
    case RtfParagraph::Alignment::Right: return Qt::AlignRight;
    case RtfParagraph::Alignment::Justify: return Qt::AlignJustify;
    case RtfParagraph::Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat charFormatOf(const RtfCharFormat &format)
{
    QTextCharFormat out;
    if (!format.fontFamily.isEmpty())
        out.setFontFamilies({format.fontFamily});
    out.setFontPointSize(format.pointSize);
    out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(format.italic);
    out.setFontUnderline(format.underline);
    out.setFontStrikeOut(format.strike);
    // QColor(QRgb) ignores the alpha byte and yields an opaque colour; without a colour the
    // foreground stays unset.
    if (format.hasColor)
        out.setForeground(QColor(QRgb(format.rgb)));
    return out;
}
} // namespace

void fillTextDocument(QTextDocument *document, const RtfDocument &rtf)
{
    // Turning undo off drops the history, so the fill cannot be undone. Undo is on afterwards,
    // whatever it was before.
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    bool first = true;
    for (const RtfParagraph &paragraph : rtf.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(alignmentOf(paragraph.alignment));
        // A cleared document still has one empty block. The first paragraph takes it over;
        // inserting a block would leave a blank line on top.
        if (first)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat);
        first = false;
        for (const RtfRun &run : paragraph.runs)
            cursor.insertText(run.text, charFormatOf(run.format));
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
}

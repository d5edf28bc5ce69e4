/*
 * Finds the line of the document's current text that a position lies on, with its number and its
 * text. lineBefore reads from the start of the document up to the position and counts line ends on
 * the way; hitLine takes that result and adds the rest of the line.
 */
#include "document/HitLine.h"

#include "document/RunDocument.h"

namespace {
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}
} // namespace

HitLine lineBefore(const RunDocument &document, qsizetype position)
{
    position = qBound<qsizetype>(0, position, document.length());
    const QString head = document.currentText(0, position);
    HitLine line;
    // A CR LF counts once, at its LF: up to the b of "a\r\nb" the number goes from 1 to 2.
    for (qsizetype i = 0; i < head.size(); ++i)
        if (head.at(i) == u'\n' || (head.at(i) == u'\r' && (i + 1 == head.size() || head.at(i + 1) != u'\n')))
            ++line.number;
    qsizetype lineStart = head.size();
    while (lineStart > 0 && !isLineBreak(head.at(lineStart - 1)))
        --lineStart;
    line.text = head.mid(lineStart);
    return line;
}

HitLine hitLine(const RunDocument &document, qsizetype start, qsizetype maxChars)
{
    const qsizetype total = document.length();
    start = qBound<qsizetype>(0, start, total);
    HitLine line = lineBefore(document, start);
    // The rest of the line, read only as far as it is shown.
    const QString rest = document.currentText(start, qMin(total, start + maxChars));
    qsizetype end = 0;
    while (end < rest.size() && !isLineBreak(rest.at(end)))
        ++end;
    line.text += rest.left(end);
    // The cut counts from the line's start, so a hit far along a long line may not be in the text.
    if (line.text.size() > maxChars)
        line.text = line.text.left(maxChars) + QChar(0x2026);
    return line;
}

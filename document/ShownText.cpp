/*
 * Cuts out the stretch of the document to show, then copies it character by character into the
 * result, noting where the selection's two ends land in the copy as line breaks shrink.
 */
#include "document/ShownText.h"

#include "document/RunDocument.h"

ShownText shownText(const RunDocument &document, qsizetype selectionStart, qsizetype selectionLength,
                    qsizetype maxChars)
{
    const qsizetype length = document.length();
    qsizetype from = 0;
    qsizetype to = length;
    if (length > maxChars) {
        from = qMax<qsizetype>(0, selectionStart - maxChars / 2);
        to = qMin(length, from + maxChars);
        // Near the end the window is moved back to stay full: length 100, maxChars 10 and a
        // selection at 98 give 93 to 100, then 90 to 100.
        from = qMax<qsizetype>(0, to - maxChars);
    }
    const QString raw = document.currentText(from, to);
    const qsizetype start = selectionStart - from;
    const qsizetype end = start + selectionLength;

    ShownText shown;
    shown.text.reserve(raw.size());
    qsizetype mappedStart = -1;
    qsizetype mappedEnd = -1;
    const auto mark = [&](qsizetype rawIndex) {
        if (rawIndex == start && mappedStart < 0)
            mappedStart = shown.text.size();
        if (rawIndex == end && mappedEnd < 0)
            mappedEnd = shown.text.size();
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        mark(i);
        const QChar c = raw.at(i);
        if (c == u'\r' && i + 1 < raw.size() && raw.at(i + 1) == u'\n') {
            ++i;
            mark(i);
            shown.text += u'\n';
        } else if (c == u'\0') {
            shown.text += QChar(0x2400);
        } else {
            shown.text += c;
        }
    }
    mark(raw.size());
    shown.selectionStart = qMax<qsizetype>(0, mappedStart);
    // An end beyond the cut was not met, so the selection runs to the end of the shown text.
    shown.selectionLength = qMax<qsizetype>(0, (mappedEnd < 0 ? shown.text.size() : mappedEnd) - shown.selectionStart);
    return shown;
}

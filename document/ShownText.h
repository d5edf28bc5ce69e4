#pragma once

#include <QString>

class RunDocument;

// What the document box shows of a run's document. The box turns CR LF into one
// paragraph break and drops NUL, so the text is given to it with CR LF as LF and NUL
// as a visible sign, and the selection is moved to match. A document longer than
// maxChars is shown as the part around the selection.
struct ShownText
{
    QString text;
    qsizetype selectionStart = 0;
    qsizetype selectionLength = 0;
};

ShownText shownText(const RunDocument &document, qsizetype selectionStart, qsizetype selectionLength,
                    qsizetype maxChars);

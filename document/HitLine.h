#pragma once

#include <QString>

class RunDocument;

// The line a hit begins on, for a screen reader's description of the question: its
// number (from 1; CR LF, LF and a lone CR each end a line) and its text, a long line
// cut after `maxChars` characters.
struct HitLine
{
    qsizetype number = 1;
    QString text;
};
HitLine hitLine(const RunDocument &document, qsizetype start, qsizetype maxChars = 200);

// The number of the line `position` is on and the part of that line before it.
HitLine lineBefore(const RunDocument &document, qsizetype position);

#pragma once

#include <QString>

// The filtered scan's test for one file: its whole text, read as a run reads it,
// contains the filter text (compareMode 0 exact, 1 without regard to case). A file
// that cannot be read, or is too big for a run, counts as empty; an empty text never
// passes, and an empty filter text lets every other file pass. The filter's lines
// are separated by '\n'.
bool fileContainsText(const QString &path, const QString &filterText, int compareMode);

#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The find primitive shared by the runs and the text-filtered scan.
//
// Find returns the 1-based position of the first occurrence of pattern in text at or
// after the 1-based start, or 0 when there is none. compareMode 0 compares exactly,
// 1 without regard to letter case. An empty pattern matches nothing, so every loop
// that advances past its hits ends.
qsizetype Find(qsizetype start, QStringView text, QStringView pattern, int compareMode);

// Letter case folded one UTF-16 unit at a time, so that positions in the folded text
// are positions in the original (ASCII, Latin-1 and the other simple foldings;
// surrogates are left as they are).
void foldCaseInPlace(QString &text);
QString foldedCase(QStringView text);
// One unit folded as foldCaseInPlace folds it.
char16_t foldedUnit(char16_t unit);
// Every unit that foldedUnit turns into `folded` (none for a surrogate), in ascending order.
std::vector<char16_t> unitsFoldingTo(char16_t folded);

#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Letter case folded one UTF-16 unit at a time, so that positions in the folded text
// are positions in the original (ASCII, Latin-1 and the other simple foldings;
// surrogates are left as they are).
void foldCaseInPlace(QString &text);
QString foldedCase(QStringView text);
// One unit folded as foldCaseInPlace folds it.
char16_t foldedUnit(char16_t unit);
// Every unit that foldedUnit turns into `folded` (none for a surrogate), in ascending order.
std::vector<char16_t> unitsFoldingTo(char16_t folded);

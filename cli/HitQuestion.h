#pragma once

#include "engine/RunState.h"

#include <QString>

#include <optional>

class RunDocument;

// The terminal's form of the confirmation window: the line around a hit with the hit
// marked, and the answer read from what the user typed.
namespace HitQuestion {

// The lines that hold [start, start + length) of the document as it stands, the hit
// marked with `before` and `after` (longer lines cut around it), and the number of the
// line the hit begins on. Control characters are made printable.
struct HitLines
{
    QString text;
    qsizetype lineNumber = 1;
};
HitLines hitLines(const RunDocument &document, qsizetype start, qsizetype length, const QString &before,
                  const QString &after);

// "c", "change", "s", "skip", "a", "always", "always change", without regard to case
// or surrounding blanks; nothing for anything else.
std::optional<HitAnswer> parseAnswer(const QString &typed);

} // namespace HitQuestion

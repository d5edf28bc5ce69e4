#include "cli/HitQuestion.h"

#include "cli/Console.h"
#include "document/HitLine.h"
#include "document/RunDocument.h"

namespace {
// How much of a long line is shown on each side of the hit, and of a long hit.
constexpr qsizetype kContextChars = 80;
constexpr qsizetype kHitChars = 400;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// A part of a line that may be cut at its far end (`cutAtStart`: at its beginning).
QString cut(const QString &text, qsizetype keep, bool cutAtStart)
{
    if (text.size() <= keep)
        return text;
    return cutAtStart ? QStringLiteral("...") + text.right(keep) : text.left(keep) + QStringLiteral("...");
}

// The hit's own text: its line breaks stay, each line made printable.
QString printableHit(const QString &hit)
{
    QString shown;
    QString line;
    for (qsizetype i = 0; i < hit.size(); ++i) {
        const QChar c = hit.at(i);
        if (isLineBreak(c)) {
            if (c == u'\r' && i + 1 < hit.size() && hit.at(i + 1) == u'\n')
                ++i;
            shown += Console::printable(line) + QLatin1Char('\n');
            line.clear();
        } else {
            line += c;
        }
    }
    return shown + Console::printable(line);
}
} // namespace

HitQuestion::HitLines HitQuestion::hitLines(const RunDocument &document, qsizetype start, qsizetype length,
                                            const QString &before, const QString &after)
{
    const qsizetype total = document.length();
    start = qBound<qsizetype>(0, start, total);
    const qsizetype end = qBound<qsizetype>(start, start + length, total);

    const HitLine head = lineBefore(document, start);
    HitLines lines;
    lines.lineNumber = head.number;
    const QString &lead = head.text;

    // The rest of the line behind the hit, read a piece at a time: lines can be long.
    QString tail;
    for (qsizetype from = end; from < total && tail.size() <= kContextChars;) {
        const qsizetype to = qMin(total, from + kContextChars + 1);
        const QString piece = document.currentText(from, to);
        const qsizetype breakAt = std::find_if(piece.begin(), piece.end(), isLineBreak) - piece.begin();
        tail += piece.left(breakAt);
        if (breakAt < piece.size())
            break;
        from = to;
    }
    const QString hit = document.currentText(start, qMin(end, start + kHitChars));
    const QString hitShown = printableHit(hit) + (end - start > kHitChars ? QStringLiteral("...") : QString());
    lines.text = Console::printable(cut(lead, kContextChars, true)) + before + hitShown + after
                 + Console::printable(cut(tail, kContextChars, false));
    return lines;
}

std::optional<HitAnswer> HitQuestion::parseAnswer(const QString &typed)
{
    const QString word = typed.simplified().toLower();
    if (word == QLatin1String("c") || word == QLatin1String("change"))
        return HitAnswer::Change;
    if (word == QLatin1String("s") || word == QLatin1String("skip"))
        return HitAnswer::Skip;
    if (word == QLatin1String("a") || word == QLatin1String("always") || word == QLatin1String("always change"))
        return HitAnswer::AlwaysChange;
    return std::nullopt;
}

/*
 * Builds help text by breaking it at spaces while tracking the column reached. wrapped ends
 * without a newline, so commandHelp adds one after the usage line, each paragraph and each option.
 */
#include "cli/HelpText.h"

#include <QStringList>

#include <algorithm>

namespace {
// Names wider than this put their description on a line of its own.
constexpr int kMaxNamesColumn = 26;
} // namespace

QString HelpText::wrapped(const QString &text, int indent, int firstColumn, int width)
{
    QString out;
    int column = firstColumn;
    bool lineHasWord = false;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word: at column 75 a word of 4 still fits in 80, one of 5
        // moves down. A line's first word is never moved, so one too long for the width runs over.
        if (lineHasWord && column + 1 + word.size() > width) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
        lineHasWord = true;
    }
    return out;
}

QString HelpText::commandHelp(const QString &usage, const QString &description, const std::vector<Option> &options)
{
    QString help = wrapped(QStringLiteral("Usage: ") + usage, 7) + QLatin1Char('\n');
    for (const QString &paragraph : description.split(QLatin1Char('\n')))
        help += wrapped(paragraph, 0) + QLatin1Char('\n');
    if (options.empty())
        return help;
    int namesWidth = 0;
    for (const Option &option : options)
        if (option.names.size() <= kMaxNamesColumn)
            namesWidth = std::max(namesWidth, int(option.names.size()));
    // Two spaces stand before the names and two after: a widest counted name of 11 gives column
    // 15. Longer names than the limit don't widen it.
    const int column = 2 + namesWidth + 2;
    help += QStringLiteral("\nOptions:\n");
    for (const Option &option : options) {
        QString line = QStringLiteral("  ") + option.names;
        if (line.size() + 2 > column)
            line += QLatin1Char('\n') + QString(column, QLatin1Char(' '));
        else
            line += QString(column - line.size(), QLatin1Char(' '));
        help += line + wrapped(option.description, column, column) + QLatin1Char('\n');
    }
    return help;
}

#pragma once

#include <QString>

#include <vector>

// The commands' --help, laid out for a terminal of 80 columns: a usage line, what the
// command does, and its options with their descriptions in one column.
namespace HelpText {

constexpr int kWidth = 80;

// `text` broken at spaces into lines of at most `width` columns; every line but the
// first starts with `indent` spaces, the first continues at column `firstColumn`.
QString wrapped(const QString &text, int indent, int firstColumn = 0, int width = kWidth);

struct Option
{
    QString names;       // such as "-q, --quiet" or "--find <TEXT>"
    QString description;
};

QString commandHelp(const QString &usage, const QString &description, const std::vector<Option> &options);

} // namespace HelpText

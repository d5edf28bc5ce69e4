#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// What the history window shows of one file: the changes between its old and new
// content with a few unchanged lines around each, the rest folded into one row. Lines
// are split at the file's own breaks and decoded as the file is (UTF-8 or Latin-1).
namespace DiffRows {

struct Mark
{
    int start = 0;
    int length = 0;
};

struct Row
{
    enum class Kind { Same, Old, New, Fold };
    Kind kind = Kind::Same;
    int oldNumber = 0; // 1-based; 0 where the line is not on that side
    int newNumber = 0;
    int folded = 0;    // a fold: how many unchanged lines it stands for
    QString text;      // without its line break
    QList<Mark> marks; // an old or new line: the parts of it that changed
};

// The break the text's lines end with: "CR LF", "LF", "CR", "mixed", or empty for a
// text of one line without a break.
QString lineBreaks(const QByteArray &text);

// Unchanged texts give no rows.
std::vector<Row> build(const QByteArray &oldText, const QByteArray &newText, int context = 3);

} // namespace DiffRows

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <vector>

// A line diff of two texts (Myers' shortest edit script), in the texts' own line breaks:
// a line ends after "\r\n", "\n" or a lone "\r", and keeps its break. Shared by the
// history's window and `valdrix show`.
namespace LineDiff {

struct Line
{
    enum class Kind { Same, Old, New };
    Kind kind = Kind::Same;
    QByteArrayView text; // with its line break; points into the texts compared
    int oldNumber = 0;   // 1-based; 0 for a new line
    int newNumber = 0;   // 1-based; 0 for an old line
};

// Splits a text into its lines, each with its break.
QList<QByteArrayView> splitLines(QByteArrayView text);

// Every line of both texts, in order: same lines, and at each change the old lines
// before the new ones. The texts must outlive the result. Past a few thousand changes
// the rest of a change is shown as its old lines then its new ones, which is still
// correct, only less short.
std::vector<Line> compare(QByteArrayView oldText, QByteArrayView newText);

// A unified diff as `diff -u` writes it, with `context` lines around each change;
// empty when the texts are the same.
QByteArray unified(QByteArrayView oldText, QByteArrayView newText, const QByteArray &oldName,
                   const QByteArray &newName, int context = 3);

} // namespace LineDiff

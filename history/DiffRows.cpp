#include "history/DiffRows.h"

#include "platform/DocumentCodec.h"
#include "history/LineDiff.h"

#include <algorithm>

namespace DiffRows {

namespace {

using LineDiff::Line;

QByteArrayView withoutBreak(QByteArrayView line)
{
    if (line.endsWith("\r\n"))
        return line.chopped(2);
    if (line.endsWith('\n') || line.endsWith('\r'))
        return line.chopped(1);
    return line;
}

// A line's break as it is shown where it is all that changed.
QString visibleBreak(QByteArrayView line)
{
    if (line.endsWith("\r\n"))
        return QStringLiteral("\u240D\u240A");
    if (line.endsWith('\n'))
        return QStringLiteral("\u240A");
    if (line.endsWith('\r'))
        return QStringLiteral("\u240D");
    return QStringLiteral("\u2205"); // no break at the end of the file
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Words, runs of spaces, and every other character on its own: a replaced word is
// marked whole, and the markup around it stays unmarked.
QList<Mark> tokensOf(const QString &text)
{
    QList<Mark> tokens;
    for (int at = 0; at < text.size();) {
        int end = at + 1;
        if (isWordCharacter(text[at]))
            while (end < text.size() && isWordCharacter(text[end]))
                ++end;
        else if (text[at].isSpace())
            while (end < text.size() && text[end].isSpace())
                ++end;
        tokens.append({at, end - at});
        at = end;
    }
    return tokens;
}

// One token per line, so that the line diff compares the tokens.
QByteArray tokenLines(const QString &text, const QList<Mark> &tokens)
{
    QByteArray lines;
    for (const Mark &t : tokens)
        lines += QStringView(text).mid(t.start, t.length).toUtf8() + '\n';
    return lines;
}

void addMark(QList<Mark> &marks, const Mark &token)
{
    if (!marks.isEmpty() && marks.last().start + marks.last().length == token.start)
        marks.last().length += token.length;
    else
        marks.append(token);
}

// Marks the tokens of an old line and the new line that took its place that are not
// in both.
void markChanges(Row &oldRow, Row &newRow)
{
    const QList<Mark> oldTokens = tokensOf(oldRow.text);
    const QList<Mark> newTokens = tokensOf(newRow.text);
    const QByteArray oldLines = tokenLines(oldRow.text, oldTokens);
    const QByteArray newLines = tokenLines(newRow.text, newTokens);
    int i = 0, j = 0;
    for (const Line &l : LineDiff::compare(oldLines, newLines)) {
        if (l.kind == Line::Kind::Same)
            ++i, ++j;
        else if (l.kind == Line::Kind::Old)
            addMark(oldRow.marks, oldTokens[i++]);
        else
            addMark(newRow.marks, newTokens[j++]);
    }
}

struct Decoded
{
    DocumentText::Codec codec;
    QString text(QByteArrayView line) const { return decodeText(withoutBreak(line), codec); }
};

Row lineRow(const Line &l, const Decoded &decode)
{
    Row row;
    row.kind = l.kind == Line::Kind::Same ? Row::Kind::Same : l.kind == Line::Kind::Old ? Row::Kind::Old : Row::Kind::New;
    row.oldNumber = l.oldNumber;
    row.newNumber = l.newNumber;
    row.text = decode.text(l.text);
    return row;
}

// A change: its old lines, then its new ones; the n-th old line is paired with the
// n-th new one for the marks.
void addChange(std::vector<Row> &rows, const std::vector<Line> &lines, int first, int end, const Decoded &decode)
{
    std::vector<Row> olds, news;
    std::vector<QByteArrayView> oldLines, newLines;
    for (int i = first; i < end; ++i) {
        const Line &l = lines[size_t(i)];
        (l.kind == Line::Kind::Old ? olds : news).push_back(lineRow(l, decode));
        (l.kind == Line::Kind::Old ? oldLines : newLines).push_back(l.text);
    }
    for (size_t n = 0; n < std::min(olds.size(), news.size()); ++n) {
        if (olds[n].text == news[n].text) {
            // Only the break changed: show both breaks, marked.
            for (auto [row, line] : {std::pair{&olds[n], oldLines[n]}, std::pair{&news[n], newLines[n]}}) {
                row->marks.append({int(row->text.size()), int(visibleBreak(line).size())});
                row->text += visibleBreak(line);
            }
        } else {
            markChanges(olds[n], news[n]);
        }
    }
    rows.insert(rows.end(), olds.begin(), olds.end());
    rows.insert(rows.end(), news.begin(), news.end());
}

void addFold(std::vector<Row> &rows, int count)
{
    if (count <= 0)
        return;
    Row fold;
    fold.kind = Row::Kind::Fold;
    fold.folded = count;
    rows.push_back(fold);
}

} // namespace

QString lineBreaks(const QByteArray &text)
{
    const qsizetype crlf = text.count("\r\n");
    const qsizetype lf = text.count('\n') - crlf;
    const qsizetype cr = text.count('\r') - crlf;
    const int kinds = (crlf > 0) + (lf > 0) + (cr > 0);
    if (kinds > 1)
        return QStringLiteral("mixed");
    return crlf ? QStringLiteral("CR LF") : lf ? QStringLiteral("LF") : cr ? QStringLiteral("CR") : QString();
}

std::vector<Row> build(const QByteArray &oldText, const QByteArray &newText, int context)
{
    const std::vector<Line> lines = LineDiff::compare(oldText, newText);
    // Both sides in the codec of the old content, as the run read it.
    const Decoded decode{decodeDocument(oldText).codec};
    std::vector<Row> rows;
    const int count = int(lines.size());
    int shownUpTo = 0; // lines before this one are shown or folded
    for (int at = 0; at < count;) {
        if (lines[size_t(at)].kind == Line::Kind::Same) {
            ++at;
            continue;
        }
        const int from = std::max(shownUpTo, at - context);
        addFold(rows, from - shownUpTo);
        for (int i = from; i < at; ++i)
            rows.push_back(lineRow(lines[size_t(i)], decode));
        int end = at;
        while (end < count && lines[size_t(end)].kind != Line::Kind::Same)
            ++end;
        addChange(rows, lines, at, end, decode);
        // Unchanged lines up to the next change, or `context` of them.
        int next = end;
        while (next < count && lines[size_t(next)].kind == Line::Kind::Same)
            ++next;
        const int after = next < count && next - end <= 2 * context ? next : std::min(next, end + context);
        for (int i = end; i < after; ++i)
            rows.push_back(lineRow(lines[size_t(i)], decode));
        shownUpTo = after;
        at = after;
    }
    if (!rows.empty())
        addFold(rows, count - shownUpTo);
    return rows;
}

} // namespace DiffRows

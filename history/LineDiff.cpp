/*
 * Works out which lines to remove and add to turn one text into another, and prints that as a
 * unified diff. Both texts are cut into views and hashed; compare sets aside the lines equal at
 * the start and end, gives the middle to myers, then walks the resulting kinds with one counter
 * per text to number each line. unified groups that list into hunks.
 */
#include "history/LineDiff.h"

#include <QHash>

#include <algorithm>

namespace LineDiff {

namespace {

// Beyond this many differences the search stops: its memory grows with their square.
constexpr int kMaxDifferences = 2000;

struct Side
{
    QList<QByteArrayView> lines;
    std::vector<size_t> hashes;
};

Side sideOf(QByteArrayView text)
{
    Side s;
    s.lines = splitLines(text);
    s.hashes.reserve(size_t(s.lines.size()));
    for (QByteArrayView line : s.lines)
        s.hashes.push_back(qHash(line));
    return s;
}

// Different hashes settle it without a look at the bytes; equal ones do not, since two different
// lines may share a hash.
bool same(const Side &a, int i, const Side &b, int j)
{
    return a.hashes[size_t(i)] == b.hashes[size_t(j)] && a.lines[i] == b.lines[j];
}

// The edit script of a[lo..aEnd) against b[lo2..bEnd) as a list of kinds, in order.
void myers(const Side &a, int a0, int n, const Side &b, int b0, int m, std::vector<Line::Kind> &out)
{
    // x counts the old lines used and y the new ones, with k = x - y. A step down adds a new line,
    // a step right drops an old one, and d is the number of such steps.
    const int max = n + m;
    const int limit = std::min(max, kMaxDifferences);
    std::vector<int> v(size_t(2 * max + 3), 0);
    // v[k] is how far diagonal k got, for k in [-max-1, max+1].
    const auto diagonal = v.begin() + (max + 1);
    // Step d reads nothing outside diagonals -d-1 to d+1, so a slice of 2d + 3 numbers per step is
    // enough to find the way back.
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= limit && found < 0; ++d) {
        trace.emplace_back(diagonal - d - 1, diagonal + d + 2);
        for (int k = -d; k <= d; k += 2) {
            // The neighbour further along wins; on a tie an old line is dropped. The diagonals of
            // step d differ in parity from those of step d - 1, so v can be overwritten in place.
            int x = (k == -d || (k != d && diagonal[k - 1] < diagonal[k + 1])) ? diagonal[k + 1]
                                                                              : diagonal[k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && same(a, a0 + x, b, b0 + y))
                ++x, ++y;
            diagonal[k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) {
        out.insert(out.end(), size_t(n), Line::Kind::Old);
        out.insert(out.end(), size_t(m), Line::Kind::New);
        return;
    }
    // Back along the trace: trace[d] holds v before step d, for k in [-d-1, d+1].
    std::vector<Line::Kind> reversed;
    int x = n, y = m;
    for (int d = found; d > 0; --d) {
        const auto pastDiagonal = trace[size_t(d)].cbegin() + (d + 1);
        auto at = [&](int k) { return pastDiagonal[k]; };
        const int k = x - y;
        // The same test on the same numbers as in the forward search, so the way back retraces the
        // steps taken there. For one line B against X it yields New, then Old, which is turned
        // round into Old, New.
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const int prevK = down ? k + 1 : k - 1;
        const int prevX = at(prevK);
        const int prevY = prevX - prevK;
        // Undoes the run of same lines that followed the step, stopping at the point the step
        // itself led to.
        while (x > (down ? prevX : prevX + 1) && y > (down ? prevY + 1 : prevY))
            reversed.push_back(Line::Kind::Same), --x, --y;
        reversed.push_back(down ? Line::Kind::New : Line::Kind::Old);
        x = prevX, y = prevY;
    }
    while (x > 0 && y > 0)
        reversed.push_back(Line::Kind::Same), --x, --y;
    out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

} // namespace

// "\r\n" is one break: "a\r\nb\rc" gives "a\r\n", "b\r" and "c". A text ending in a break gets no
// empty last line, and an empty text has no lines.
QList<QByteArrayView> splitLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines << text.sliced(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < text.size())
        lines << text.sliced(start);
    return lines;
}

std::vector<Line> compare(QByteArrayView oldText, QByteArrayView newText)
{
    const Side a = sideOf(oldText);
    const Side b = sideOf(newText);
    int n = int(a.lines.size()), m = int(b.lines.size());
    int head = 0;
    while (head < n && head < m && same(a, head, b, head))
        ++head;
    int tail = 0;
    // The bounds leave out the head, so no line is counted twice: for two lines "a" against one,
    // the head takes one, the tail none, and the second "a" becomes an old line.
    while (tail < n - head && tail < m - head && same(a, n - 1 - tail, b, m - 1 - tail))
        ++tail;
    std::vector<Line::Kind> kinds(size_t(head), Line::Kind::Same);
    myers(a, head, n - head - tail, b, head, m - head - tail, kinds);
    kinds.insert(kinds.end(), size_t(tail), Line::Kind::Same);
    std::vector<Line> lines;
    lines.reserve(kinds.size());
    int i = 0, j = 0;
    for (Line::Kind kind : kinds) {
        switch (kind) {
        case Line::Kind::Same:
            lines.push_back({kind, a.lines[i], i + 1, j + 1}), ++i, ++j;
            break;
        case Line::Kind::Old:
            lines.push_back({kind, a.lines[i], i + 1, 0}), ++i;
            break;
        case Line::Kind::New:
            lines.push_back({kind, b.lines[j], 0, j + 1}), ++j;
            break;
        }
    }
    return lines;
}

QByteArray unified(QByteArrayView oldText, QByteArrayView newText, const QByteArray &oldName,
                   const QByteArray &newName, int context)
{
    const std::vector<Line> lines = compare(oldText, newText);
    QByteArray out;
    const int count = int(lines.size());
    for (int at = 0; at < count;) {
        if (lines[size_t(at)].kind == Line::Kind::Same) {
            ++at;
            continue;
        }
        // A hunk: from `context` lines before this change to `context` lines after the
        // last change that is at most 2 * context same lines away.
        const int first = std::max(0, at - context);
        int last = at;
        // With a context of 3, changes with 6 same lines between them share a hunk and with 7 they
        // get two, so the next hunk's leading context never reaches back into this one.
        for (int i = at, sameRun = 0; i < count; ++i) {
            sameRun = lines[size_t(i)].kind == Line::Kind::Same ? sameRun + 1 : 0;
            if (sameRun == 0)
                last = i;
            if (sameRun > 2 * context)
                break;
        }
        const int end = std::min(count, last + 1 + context);
        int oldStart = 0, newStart = 0, oldCount = 0, newCount = 0;
        for (int i = first; i < end; ++i) {
            const Line &l = lines[size_t(i)];
            if (l.kind != Line::Kind::New && !oldCount++)
                oldStart = l.oldNumber;
            if (l.kind != Line::Kind::Old && !newCount++)
                newStart = l.newNumber;
        }
        // An empty side names the line before it, as diff does.
        if (!oldCount)
            oldStart = first > 0 ? lines[size_t(first - 1)].oldNumber : 0;
        if (!newCount)
            newStart = first > 0 ? lines[size_t(first - 1)].newNumber : 0;
        if (out.isEmpty())
            out += "--- " + oldName + "\n+++ " + newName + '\n';
        // An empty old text against two new lines gives "@@ -0,0 +1,2 @@".
        out += "@@ -" + QByteArray::number(oldStart) + ',' + QByteArray::number(oldCount) + " +"
               + QByteArray::number(newStart) + ',' + QByteArray::number(newCount) + " @@\n";
        for (int i = first; i < end; ++i) {
            const Line &l = lines[size_t(i)];
            out += l.kind == Line::Kind::Same ? ' ' : l.kind == Line::Kind::Old ? '-' : '+';
            out += l.text;
            if (!l.text.endsWith('\n') && !l.text.endsWith('\r'))
                out += "\n\\ No newline at end of file\n";
        }
        at = end;
    }
    return out;
}

} // namespace LineDiff

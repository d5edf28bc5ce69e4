/*
 * Turns the finished pages of a run into output for the console: one JSON object a hit, or a
 * unified diff of the old and new bytes, coloured if asked. pageDone writes each page as it comes
 * and adds to the running counts, which finish prints as the JSON summary, so finish belongs after
 * the last page. The colouring works on the finished diff text and pairs removed with added lines
 * to mark what differs between them.
 */
#include "cli/RunReport.h"

#include "cli/Console.h"
#include "history/LineDiff.h"

#include <QDir>

#include <vector>

namespace {

constexpr char kRed[] = "\033[31m";
constexpr char kGreen[] = "\033[32m";
constexpr char kCyan[] = "\033[36m";
constexpr char kBold[] = "\033[1m";
constexpr char kMarkOn[] = "\033[7m";
// Ends the inversion alone, so that the line's colour goes on after the marked part; a full reset
// would end both.
constexpr char kMarkOff[] = "\033[27m";
constexpr char kReset[] = "\033[0m";

// A diff's line without its break, and the break.
struct DiffLine
{
    QByteArray text;
    QByteArray ending;
};

// Takes every CR and LF off the end: "-a\r\n" gives "-a" and "\r\n". A line without a break gets
// an empty ending.
DiffLine splitEnding(const QByteArray &line)
{
    qsizetype end = line.size();
    while (end > 0 && (line.at(end - 1) == '\n' || line.at(end - 1) == '\r'))
        --end;
    return {line.left(end), line.mid(end)};
}

bool continuationByte(char c)
{
    // In UTF-8 these bytes have the form 10xxxxxx: 0xA9 is one, while 0xC3 begins a character and
    // 0x61 is one by itself.
    return (uchar(c) & 0xC0) == 0x80;
}

// The part of `a` (after its sign) that differs from `b`: [start, end).
std::pair<qsizetype, qsizetype> differingPart(const QByteArray &a, const QByteArray &b)
{
    // For "-abcd" against "+abXd" the prefix ends at 3 and the suffix is 1 long, which gives [3,
    // 4), the "c".
    qsizetype prefix = 1; // both begin with their sign
    while (prefix < a.size() && prefix < b.size() && a.at(prefix) == b.at(prefix))
        ++prefix;
    while (prefix > 1 && prefix < a.size() && continuationByte(a.at(prefix)))
        --prefix; // not inside a character
    qsizetype suffix = 0;
    // Both limits keep the suffix off the prefix: "+aaa" against "-aa" gives [3, 4), one added
    // letter, and not a range that ends before it starts.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix
           && a.at(a.size() - 1 - suffix) == b.at(b.size() - 1 - suffix))
        ++suffix;
    // Characters may differ and still share their last byte, as C3 A9 and C2 A9 do; the whole
    // character is then marked.
    while (suffix > 0 && continuationByte(a.at(a.size() - suffix)))
        --suffix;
    return {prefix, a.size() - suffix};
}

QByteArray paint(const DiffLine &line, const char *colour, const QByteArray *partner)
{
    QByteArray out = colour;
    if (partner) {
        const auto [start, end] = differingPart(line.text, *partner);
        out += line.text.left(start) + kMarkOn + line.text.mid(start, end - start) + kMarkOff + line.text.mid(end);
    } else {
        out += line.text;
    }
    // The reset stands before the break, so that no colour runs into the next line.
    return out + kReset + line.ending;
}

// A run of removed lines and the added lines after it; the n-th of each are partners.
void paintChange(const std::vector<DiffLine> &removed, const std::vector<DiffLine> &added, QByteArray &out)
{
    // Of three removed and two added lines, the third removed one has no partner and is coloured
    // without a mark.
    for (size_t i = 0; i < removed.size(); ++i)
        out += paint(removed[i], kRed, i < added.size() ? &added[i].text : nullptr);
    for (size_t i = 0; i < added.size(); ++i)
        out += paint(added[i], kGreen, i < removed.size() ? &removed[i].text : nullptr);
}

} // namespace

RunReport::RunReport(Form form, bool preview, bool colour, const QString &workingFolder, Console &console)
    : m_form(form), m_preview(preview), m_colour(colour), m_folder(workingFolder), m_console(console)
{}

std::optional<bool> RunReport::answer(int, const PageHit &)
{
    // A preview agrees to each hit, so that the new bytes hold the full result for the diff.
    if (m_preview)
        return true;
    return std::nullopt;
}

QByteArray RunReport::headerName(const char *prefix, const QString &path, const QString &folder)
{
    const QString relative = QDir(folder).relativeFilePath(path);
    // The prefix goes in before quoting, so that quotes, where needed, enclose it too.
    const QByteArray name = Console::quotedName(QString::fromLatin1(prefix) + relative).toUtf8();
    // As git writes it: a name with a blank ends with a tab, so that patch takes all of it.
    return name.contains(' ') && !name.startsWith('"') ? name + '\t' : name;
}

QByteArray RunReport::jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // The two halves are converted together, since neither has a UTF-8 form alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QStringView(text).mid(i, 2).toUtf8();
            ++i;
        } else if (u == u'"' || u == u'\\') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\n";
        } else if (u == u'\r') {
            out += "\\r";
        } else if (u == u'\t') {
            out += "\\t";
        } else if (u < 0x20 || c.isSurrogate()) {
            // A lone surrogate has no UTF-8; its escape keeps it.
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        } else {
            out += QStringView(text).mid(i, 1).toUtf8();
        }
    }
    return out + '"';
}

QByteArray RunReport::coloured(const QByteArray &diff)
{
    QByteArray out;
    std::vector<DiffLine> removed, added;
    const auto flush = [&] {
        paintChange(removed, added, out);
        removed.clear();
        added.clear();
    };
    for (const QByteArrayView view : LineDiff::splitLines(diff)) {
        const QByteArray line = view.toByteArray();
        const DiffLine parts = splitEnding(line);
        const bool header = line.startsWith("--- ") || line.startsWith("+++ ");
        if (!header && line.startsWith('-')) {
            // A removed line after added ones begins a new change; without the flush it would be
            // paired with lines of the one before.
            if (!added.empty())
                flush();
            removed.push_back(parts);
            continue;
        }
        if (!header && line.startsWith('+')) {
            added.push_back(parts);
            continue;
        }
        // The held lines must go out before this one, or the diff would change its order.
        flush();
        if (header)
            out += kBold + parts.text + kReset + parts.ending;
        else if (line.startsWith("@@"))
            out += kCyan + parts.text + kReset + parts.ending;
        else
            out += line;
    }
    // A change at the very end has no line after it to flush it.
    flush();
    return out;
}

void RunReport::pageDone(PageOutcome &&page)
{
    if (!page.hits.empty())
        ++m_files;
    m_hits += qint64(page.hits.size());
    if (m_form == Form::Json) {
        const QByteArray path = jsonString(QDir(m_folder).relativeFilePath(page.path));
        QByteArray lines;
        for (const PageHit &hit : page.hits) {
            // A hit counts as written only if it was changed and its page was written as well.
            const bool written = hit.changed && page.written;
            m_changed += written;
            lines += "{\"path\":" + path + ",\"line\":" + QByteArray::number(hit.line)
                     + ",\"column\":" + QByteArray::number(hit.column) + ",\"match\":" + jsonString(hit.match)
                     + ",\"replacement\":" + jsonString(hit.replacement)
                     + ",\"written\":" + (written ? "true" : "false") + "}\n";
        }
        // The page's hits go out in one call; a page without hits prints nothing.
        if (!lines.isEmpty())
            m_console.sayBytes(lines);
        return;
    }
    const QByteArray diff = LineDiff::unified(page.oldBytes, page.newBytes, headerName("a/", page.path, m_folder),
                                              headerName("b/", page.path, m_folder));
    if (!diff.isEmpty())
        m_console.sayBytes(m_colour ? coloured(diff) : diff);
}

void RunReport::finish()
{
    // The summary is printed even when nothing was found, with zeros; the diff form ends without
    // one.
    if (m_form != Form::Json)
        return;
    m_console.sayBytes("{\"summary\":{\"files\":" + QByteArray::number(m_files) + ",\"hits\":"
                       + QByteArray::number(m_hits) + ",\"changed\":" + QByteArray::number(m_changed) + "}}\n");
}

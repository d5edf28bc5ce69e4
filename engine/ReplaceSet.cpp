/*
 * Turns replace sets into text lines and back, and words the captions a set is shown with. Reading
 * goes from read to parse, which takes the bytes line by line, splits each at its tab and undoes
 * the escapes of both halves; the first bad line ends it with an error and no set. Writing goes
 * from write to format, which escapes the texts so that parse can split the lines again. In memory
 * a line break is CR LF, in the file it is the escape \n.
 */
#include "engine/ReplaceSet.h"


#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A text of one line as the boxes show it: every kind of line break becomes CR LF.
QString asBoxText(const QString &text)
{
    QString box;
    box.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pair is copied whole and its LF stepped over, or the next branch would add a second
        // CR. A CR without an LF falls through to the last branch and stays alone.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            box += QLatin1String("\r\n");
            ++i;
        } else if (c == u'\n') {
            box += QLatin1String("\r\n");
        } else {
            box += c;
        }
    }
    return box;
}

// The text of one field; false (and why) for an escape the format does not know.
bool unescape(QStringView field, QString &text, QString &why)
{
    text.clear();
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c != u'\\') {
            text += c;
            continue;
        }
        // A backslash with nothing after it gives a null QChar, which matches no escape and so
        // picks the first of the two messages below.
        const QChar next = i + 1 < field.size() ? field.at(i + 1) : QChar();
        // Steps over the escaped character as well, so that two backslashes and a t give a
        // backslash and a t, not a tab.
        ++i;
        if (next == u't')
            text += u'\t';
        else if (next == u'n')
            text += u'\n';
        else if (next == u'r')
            text += u'\r';
        else if (next == u'\\' || next == u'#')
            text += next;
        else {
            why = next.isNull() ? QCoreApplication::translate("RunMessages", "a backslash at the end of a text (write \\\\ for one)")
                                : QCoreApplication::translate("RunMessages", "unknown escape \\%1 (\\t, \\n, \\r, \\\\ and \\# are known)").arg(next);
            return false;
        }
    }
    // Comes after the escapes are undone, because \n yields a bare LF: a\nb in the file ends as
    // four characters, a, CR, LF, b.
    text = asBoxText(text);
    return true;
}

// The reverse of unescape. A raw tab or line break would split the field or the line when read
// back. A '#' is left to format, as it matters only at the start of a line.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            out += QLatin1String("\\n");
            ++i;
        } else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

} // namespace

QString ReplaceSet::label() const
{
    return QCoreApplication::translate("RunMessages", "(set: %1, %2 pairs)").arg(name).arg(pairs.size());
}

QString ReplaceSet::pairCaption(qsizetype index) const
{
    // One line each, cut short: a caption has no room for a page of text.
    const auto shown = [](QString text) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\u23CE"));
        text.replace(QLatin1Char('\n'), QStringLiteral("\u23CE")).replace(QLatin1Char('\r'), QStringLiteral("\u23CE"));
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // 40 characters are shown whole; a text of 41 or more becomes 39 and the ellipsis, so 40
        // again.
        return text.size() > 40 ? text.left(39) + QStringLiteral("\u2026") : text;
    };
    const ReplacePair &pair = pairs.at(size_t(index));
    // Both texts go into one arg call, so a %4 inside the Find text is not filled with the Replace
    // text.
    return QCoreApplication::translate("RunMessages", "%1 of %2: %3 \u2192 %4")
        .arg(index + 1)
        .arg(pairs.size())
        .arg(shown(pair.find), shown(pair.replace));
}

namespace ReplaceSetFile {

Read parse(const QByteArray &bytes, const QString &name)
{
    Read result;
    ReplaceSet set;
    set.name = name;
    // Splitting before decoding is sound because the LF byte never occurs inside a longer UTF-8
    // sequence. A newline at the end of the file leaves an empty last piece, which is skipped as
    // blank.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines.at(n);
        if (line.endsWith('\r'))
            line.chop(1);
        const auto refuse = [&](const QString &why) {
            // Lines are counted from 1 and include blank ones and comments: a fault in the third
            // line of a.txt starts with "a.txt:3:".
            result.error = QStringLiteral("%1:%2: %3").arg(name).arg(n + 1).arg(why);
            return result;
        };
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(line);
        if (decoder.hasError())
            return refuse(QCoreApplication::translate("RunMessages", "not UTF-8 text"));
        // A byte order mark left here would become part of the first Find text, or hide a '#' that
        // starts the line.
        if (n == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        // Only a '#' in the first column makes a comment; after a space it belongs to the Find
        // text. A line of nothing but tabs and spaces counts as blank, not as an empty pair.
        if (text.trimmed().isEmpty() || text.startsWith(u'#'))
            continue;
        // Done before the escapes are undone, so a tab written as \t does not count as a
        // separator.
        const QStringList fields = text.split(u'\t');
        if (fields.size() < 2)
            return refuse(QCoreApplication::translate("RunMessages", "no tab between the Find and the Replace text"));
        if (fields.size() > 2)
            return refuse(QCoreApplication::translate("RunMessages", "more than one tab (write a tab in a text as \\t)"));
        ReplacePair pair;
        QString why;
        if (!unescape(fields.at(0), pair.find, why) || !unescape(fields.at(1), pair.replace, why))
            return refuse(why);
        // Only the Find text must have content: "Old" followed by a tab and nothing else is a pair
        // with an empty Replace text.
        if (pair.find.isEmpty())
            return refuse(QCoreApplication::translate("RunMessages", "the Find text is empty"));
        set.pairs.push_back(pair);
    }
    if (set.pairs.empty()) {
        result.error = QCoreApplication::translate("RunMessages", "%1: no pairs (one a line: the Find text, a tab, the Replace text)").arg(name);
        return result;
    }
    result.set = std::move(set);
    return result;
}

Read read(const QString &path)
{
    // The limit is 64 × 1,048,576 = 67,108,864 bytes.
    const ReadResult file = readWholeFile(path, 64 << 20);
    const QString name = QFileInfo(path).fileName();
    if (!file.ok()) {
        Read result;
        const QString why = file.status == FileResult::Status::TooBig    ? QCoreApplication::translate("RunMessages", "too big for a set")
                            : file.status == FileResult::Status::NotFound   ? QCoreApplication::translate("RunMessages", "no such file")
                            : file.status == FileResult::Status::NotRegular ? QCoreApplication::translate("RunMessages", "not a regular file")
                                                                            : qt_error_string(file.osError);
        result.error = QCoreApplication::translate("RunMessages", "%1: cannot be read: %2").arg(name, why);
        return result;
    }
    return parse(file.bytes, name);
}

QByteArray format(const ReplaceSet &set)
{
    QString text;
    for (const ReplacePair &pair : set.pairs) {
        // A Find text of #1 is written as \#1, or parse would drop the line as a comment. The
        // Replace text never starts a line and needs no such care.
        QString find = escaped(pair.find);
        if (find.startsWith(u'#'))
            find.prepend(u'\\');
        text += find + u'\t' + escaped(pair.replace) + u'\n';
    }
    return text.toUtf8();
}

FileResult write(const QString &path, const ReplaceSet &set)
{
    return writeFileSafely(path, format(set));
}

} // namespace ReplaceSetFile

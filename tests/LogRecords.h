#pragma once

// The run log as the tests write and read it: through the program's own writer and its
// words (engine/RunLog.h), so that the records' form is spelled in one place.

#include "engine/RunLog.h"
#include "storage/FileNames.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTest>

#include <optional>
#include <utility>

namespace LogRecords {

using RunLog::HitAction;

inline QByteArray replaced(qsizetype position, const std::optional<QString> &replacement = std::nullopt)
{
    return RunLog::hitRecord(position, HitAction::Replaced, replacement);
}
inline QByteArray skipped(qsizetype position)
{
    return RunLog::hitRecord(position, HitAction::Skipped);
}
// A hit left without an answer, or whose replacement never reached the disk.
inline QByteArray unanswered(qsizetype position)
{
    return RunLog::hitRecord(position, HitAction::None);
}

// One piece of the log, each kind what one of the writer's calls writes: a file's
// header and "File:" line, a pair of texts (after the file's lines, or before each of
// a replace set's pairs' hits), a hit, or a file left alone and why.
struct Entry
{
    enum class Kind { File, Texts, Hit, SkippedFile, Unreadable };
    Kind kind = Kind::File;
    QString file;          // File, SkippedFile
    QString find, replace; // Texts
    qsizetype position = 0;
    HitAction action = HitAction::None;
    std::optional<QString> replacement;
    QString reason; // SkippedFile; Unreadable: the line

    bool operator==(const Entry &) const = default;
};

inline Entry fileEntry(const QString &file)
{
    return {Entry::Kind::File, file, {}, {}, 0, HitAction::None, std::nullopt, {}};
}
inline Entry textsEntry(const QString &find, const QString &replace)
{
    return {Entry::Kind::Texts, {}, find, replace, 0, HitAction::None, std::nullopt, {}};
}
inline Entry hitEntry(qsizetype position, HitAction action, const std::optional<QString> &replacement = std::nullopt)
{
    return {Entry::Kind::Hit, {}, {}, {}, position, action, replacement, {}};
}
inline Entry skippedFileEntry(const QString &file, const QString &reason)
{
    return {Entry::Kind::SkippedFile, file, {}, {}, 0, HitAction::None, std::nullopt, reason};
}

// The entries as the writer puts them down (a file's lines and its texts in one record,
// as a run of one pair writes them).
inline QByteArray bytesOf(const QList<Entry> &entries)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries.at(i);
        const bool textsNext = i + 1 < entries.size() && entries.at(i + 1).kind == Entry::Kind::Texts;
        switch (e.kind) {
        case Entry::Kind::File:
            if (textsNext) {
                bytes += RunLog::fileRecord(e.file, entries.at(i + 1).find, entries.at(i + 1).replace);
                ++i;
            } else {
                bytes += RunLog::fileLines(e.file);
            }
            break;
        case Entry::Kind::Texts: bytes += RunLog::textLines(e.find, e.replace); break;
        case Entry::Kind::Hit: bytes += RunLog::hitRecord(e.position, e.action, e.replacement); break;
        case Entry::Kind::SkippedFile: bytes += RunLog::skippedRecord(e.file, e.reason); break;
        case Entry::Kind::Unreadable: bytes += e.reason.toUtf8() + RunLog::Format::kLineEnd; break;
        }
    }
    return bytes;
}

namespace detail {
struct Lines
{
    QList<QByteArray> lines;
    qsizetype at = 0;

    bool atEnd() const { return at >= lines.size(); }
    bool startsWith(const char *label) const { return !atEnd() && lines.at(at).startsWith(label); }
    bool is(const QByteArray &line) const { return !atEnd() && lines.at(at) == line; }
    // A box's text goes on over lines of its own up to the next label (`until`, or what
    // begins a record): the writer puts it down with its line breaks as they are.
    QString value(const char *label, const QList<const char *> &until)
    {
        QByteArray text = lines.at(at++).mid(qstrlen(label));
        auto ends = [&] {
            if (atEnd() || is(RunLog::Format::kHeader))
                return true;
            for (const char *next : until)
                if (startsWith(next))
                    return true;
            return false;
        };
        while (!ends())
            text += RunLog::Format::kLineEnd + lines.at(at++);
        return QString::fromUtf8(text);
    }
};
} // namespace detail

// The log's pieces in order. A line that begins none of them is an Unreadable entry.
// The form cannot tell a text that holds a line beginning with a label from the label
// itself; such a text is read up to that line.
inline QList<Entry> read(const QByteArray &log)
{
    using namespace RunLog::Format;
    const QList<const char *> recordStarts{kFind, kPosition};
    // Lines end at CR LF only: a lone CR or LF is part of its line.
    QList<QByteArray> lines;
    for (qsizetype from = 0; from < log.size();) {
        qsizetype end = log.indexOf(kLineEnd, from);
        if (end < 0)
            end = log.size(); // a last line cut short
        lines << log.mid(from, end - from);
        from = end + 2;
    }
    detail::Lines in{lines};

    QList<Entry> entries;
    while (!in.atEnd()) {
        if (in.is(kHeader) && in.at + 1 < lines.size() && lines.at(in.at + 1).startsWith(kFile)) {
            ++in.at;
            const QString file = FileNames::nameFromNative(lines.at(in.at++).mid(qstrlen(kFile)));
            if (in.startsWith(kSkipped))
                entries << skippedFileEntry(file, in.value(kSkipped, recordStarts));
            else
                entries << fileEntry(file);
        } else if (in.startsWith(kFind)) {
            const QString find = in.value(kFind, {kReplace});
            const QString replace = in.startsWith(kReplace) ? in.value(kReplace, recordStarts) : QString();
            entries << textsEntry(find, replace);
        } else if (in.startsWith(kPosition)) {
            Entry hit = hitEntry(lines.at(in.at++).mid(qstrlen(kPosition)).toLongLong(), HitAction::None);
            // An action the writer does not write is left to be read as unreadable.
            for (const auto &[word, action] :
                 {std::pair{kReplaced, HitAction::Replaced}, std::pair{kSkippedHit, HitAction::Skipped}})
                if (in.is(QByteArray(kAction) + word)) {
                    hit.action = action;
                    ++in.at;
                }
            if (in.startsWith(kReplacement))
                hit.replacement = in.value(kReplacement, recordStarts);
            entries << hit;
        } else {
            Entry unreadable;
            unreadable.kind = Entry::Kind::Unreadable;
            unreadable.reason = QString::fromUtf8(lines.at(in.at++));
            entries << unreadable;
        }
    }
    return entries;
}

inline char *toString(const Entry &e)
{
    const char *kinds[] = {"File", "Texts", "Hit", "SkippedFile", "Unreadable"};
    return QTest::toString(QStringLiteral("%1(%2|%3|%4|%5 %6 %7|%8)")
                               .arg(QLatin1String(kinds[int(e.kind)]), e.file, e.find, e.replace)
                               .arg(e.position)
                               .arg(int(e.action))
                               .arg(e.replacement.value_or(QStringLiteral("-")), e.reason));
}

} // namespace LogRecords

Q_DECLARE_METATYPE(LogRecords::Entry)

#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Which files the folder scans take by their size and modification time: all of them
// until a bound is set. Sizes are bytes, both bounds taken; a file is newer than a
// time when it was modified after it, older when before it.
struct FileFilters
{
    std::optional<qint64> minSize;
    std::optional<qint64> maxSize;
    QDateTime newerThan; // invalid: no bound
    QDateTime olderThan;

    bool isEmpty() const { return !minSize && !maxSize && !newerThan.isValid() && !olderThan.isValid(); }
    // The file at the path (a link's target) is within every bound; one that cannot be
    // looked at is not.
    bool takes(const QString &path) const;
    bool takes(qint64 size, qint64 modifiedNs) const;

    // The command line's forms: SIZE is a number of bytes with an optional k, M or G
    // (1024-based); WHEN is "YYYY-MM-DD[ HH:MM]" in local time or a span back from
    // `now` such as "7d" or "12h". Nothing when the text is not one.
    static std::optional<qint64> parseSize(const QString &text);
    static std::optional<QDateTime> parseWhen(const QString &text, const QDateTime &now);
};

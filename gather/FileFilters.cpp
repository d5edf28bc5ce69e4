/*
 * Checks a file's size and modification time against optional limits, and parses such limits from
 * text. The check by path reads both values from the disk and hands them to the check by numbers,
 * which touches no file. The parsers return nothing for text they cannot read, so a caller can
 * tell that from a limit of zero.
 */
#include "gather/FileFilters.h"

#include "storage/FileNames.h"

#include <QFile>
#include <QRegularExpression>

#include <limits>

#include <sys/stat.h>

bool FileFilters::takes(qint64 size, qint64 modifiedNs) const
{
    // Both size limits are inclusive, while a time equal to either time limit is refused.
    if ((minSize && size < *minSize) || (maxSize && size > *maxSize))
        return false;
    constexpr qint64 kNsPerMs = 1000000;
    if (newerThan.isValid() && modifiedNs <= newerThan.toMSecsSinceEpoch() * kNsPerMs)
        return false;
    return !(olderThan.isValid() && modifiedNs >= olderThan.toMSecsSinceEpoch() * kNsPerMs);
}

bool FileFilters::takes(const QString &path) const
{
    // Without limits even a missing file passes; with one, a failed stat refuses it.
    if (isEmpty())
        return true;
    struct stat info {};
    if (::stat(FileNames::nativeName(path).constData(), &info) != 0)
        return false;
    return takes(qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
}

std::optional<qint64> FileFilters::parseSize(const QString &text)
{
    static const QRegularExpression kSize(QStringLiteral("^(\\d{1,18})([kKmMgG]?)$"));
    const QRegularExpressionMatch match = kSize.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 number = match.capturedView(1).toLongLong();
    const QChar unit = match.capturedView(2).isEmpty() ? QChar() : match.capturedView(2).at(0).toLower();
    const int shift = unit == u'k' ? 10 : unit == u'm' ? 20 : unit == u'g' ? 30 : 0;
    // Checked before shifting, which could overflow: with 'g' the largest number taken is
    // 8589934591.
    if (number > (std::numeric_limits<qint64>::max() >> shift))
        return std::nullopt;
    return number << shift;
}

std::optional<QDateTime> FileFilters::parseWhen(const QString &text, const QDateTime &now)
{
    const QString when = text.trimmed();
    static const QRegularExpression kSpan(QStringLiteral("^(\\d{1,6})([dh])$"));
    if (const QRegularExpressionMatch span = kSpan.match(when); span.hasMatch()) {
        // "2d" becomes 48 hours, so 172800 seconds before now.
        const qint64 hours = span.capturedView(1).toLongLong() * (span.capturedView(2) == u"d" ? 24 : 1);
        return now.addSecs(-hours * 3600);
    }
    // A date alone means its midnight, local time.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        QDateTime time = QDateTime::fromString(when, format);
        if (time.isValid()) {
            time.setTimeSpec(Qt::LocalTime);
            return time;
        }
    }
    return std::nullopt;
}

/*
 * Builds the run log's records as byte strings and appends them to the log. Single records are
 * formatted through addLine, so labels and line ends come from Format alone. FileRecords gathers
 * one file's records and gives them out in two steps: takeDecided moves m_hitsTaken forward over
 * what can be logged early, and bytes gives the remainder once the outcome of the write is known.
 */
#include "engine/RunLog.h"

#include "platform/AppFolder.h"
#include "storage/FileNames.h"

#include <QFile>

namespace RunLog {

namespace {
// Appends one line: a label, its value and the line end.
void addLine(QByteArray &to, const char *label, QByteArrayView value = {})
{
    to.append(label).append(value).append(Format::kLineEnd);
}
} // namespace

QString path()
{
    return AppFolder::dataFile(QStringLiteral("logfile.txt"));
}

QByteArray fileLines(const QString &file)
{
    QByteArray lines;
    addLine(lines, Format::kHeader);
    addLine(lines, Format::kFile, FileNames::nativeName(file));
    return lines;
}

QByteArray textLines(const QString &findText, const QString &replaceText)
{
    QByteArray lines;
    addLine(lines, Format::kFind, findText.toUtf8());
    addLine(lines, Format::kReplace, replaceText.toUtf8());
    return lines;
}

QByteArray fileRecord(const QString &file, const QString &findText, const QString &replaceText)
{
    return fileLines(file) + textLines(findText, replaceText);
}

// Position 12 with Replaced gives a "Position:" and an "Action:" line; None gives the "Position:"
// line alone. A replacement is written only beside Replaced.
QByteArray hitRecord(qsizetype position, HitAction action, const std::optional<QString> &replacement)
{
    QByteArray record;
    record.reserve(40);
    addLine(record, Format::kPosition, QByteArray::number(position));
    if (action == HitAction::Replaced)
        addLine(record, Format::kAction, Format::kReplaced);
    else if (action == HitAction::Skipped)
        addLine(record, Format::kAction, Format::kSkippedHit);
    if (action == HitAction::Replaced && replacement)
        addLine(record, Format::kReplacement, replacement->toUtf8());
    return record;
}

QByteArray skippedRecord(const QString &file, const QString &reason)
{
    QByteArray record = fileLines(file);
    addLine(record, Format::kSkipped, reason.toUtf8());
    return record;
}

QByteArray FileRecords::hitsFrom(size_t first, bool written) const
{
    QByteArray records;
    // `first` must not exceed the number of hits, as the subtraction is unsigned; the callers pass
    // 0 or m_hitsTaken. 32 bytes a hit is only an estimate.
    records.reserve(qsizetype(m_hits.size() - first) * 32);
    for (size_t i = first; i < m_hits.size(); ++i) {
        const Hit &hit = m_hits[i];
        if (!hit.texts.isEmpty()) {
            records += hit.texts;
            continue;
        }
        const bool claimed = hit.action == HitAction::Replaced && !written;
        records += claimed ? hitRecord(hit.position, HitAction::None) : hitRecord(hit.position, hit.action, hit.replacement);
    }
    return records;
}

QByteArray FileRecords::takeDecided(bool claimsToo)
{
    QByteArray records;
    if (!m_fileRecordTaken) {
        records = m_fileRecord;
        m_fileRecordTaken = true;
    }
    for (; m_hitsTaken < m_hits.size(); ++m_hitsTaken) {
        const Hit &hit = m_hits[m_hitsTaken];
        if (!hit.texts.isEmpty()) {
            records += hit.texts;
            continue;
        }
        // m_hitsTaken stays at this hit, which keeps the log in order: with hits skipped,
        // replaced, skipped, the first call takes one, a second call none, and bytes() gives the
        // last two.
        if (hit.action == HitAction::Replaced && !claimsToo)
            break;
        records += hitRecord(hit.position, hit.action, hit.replacement);
    }
    // Taken records are formatted just as allWritten formats them, so they match its beginning,
    // and this count tells where the remainder starts.
    m_takenBytes += records.size();
    return records;
}

QByteArray FileRecords::bytes(bool written) const
{
    return (m_fileRecordTaken ? QByteArray() : m_fileRecord) + hitsFrom(m_hitsTaken, written);
}

QByteArray FileRecords::allWritten() const
{
    return m_fileRecord + hitsFrom(0, true);
}

FileResult append(const QByteArray &records)
{
    return appendRecord(path(), records);
}

bool clear()
{
    return QFile::remove(path());
}

} // namespace RunLog

#include "engine/RunLog.h"

#include "platform/AppFolder.h"
#include "storage/FileNames.h"

#include <QFile>

namespace RunLog {

namespace {
const QByteArray kHeader("*************************** Valdrix Logfile Begins **************************\r\n");
} // namespace

QString path()
{
    return AppFolder::dataFile(QStringLiteral("logfile.txt"));
}

QByteArray fileLines(const QString &file)
{
    return kHeader + "File:\t\t" + FileNames::nativeName(file) + "\r\n";
}

QByteArray textLines(const QString &findText, const QString &replaceText)
{
    return "Find:\t\t" + findText.toUtf8() + "\r\nReplace:\t\t" + replaceText.toUtf8() + "\r\n";
}

QByteArray fileRecord(const QString &file, const QString &findText, const QString &replaceText)
{
    return fileLines(file) + textLines(findText, replaceText);
}

QByteArray hitRecord(qsizetype position, HitAction action, const std::optional<QString> &replacement)
{
    QByteArray record = "Position:\t" + QByteArray::number(position) + "\r\n";
    if (action == HitAction::Replaced)
        record += "Action:\t\tReplaced\r\n";
    else if (action == HitAction::Skipped)
        record += "Action:\t\tSkipped\r\n";
    if (action == HitAction::Replaced && replacement)
        record += "Replacement:\t" + replacement->toUtf8() + "\r\n";
    return record;
}

QByteArray skippedRecord(const QString &file, const QString &reason)
{
    QByteArray record = kHeader;
    record += "File:\t\t" + FileNames::nativeName(file) + "\r\n";
    record += "Skipped:\t" + reason.toUtf8() + "\r\n";
    return record;
}

QByteArray FileRecords::hitsFrom(size_t first, bool written) const
{
    QByteArray records;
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
        if (hit.action == HitAction::Replaced && !claimsToo)
            break;
        records += hitRecord(hit.position, hit.action, hit.replacement);
    }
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

/*
 * Formats the log's records as bytes and appends them to the file that path() names. The record
 * functions build text and nothing else; a FileRecords object gathers one file's hits and turns
 * them into text in bytes(), whose argument decides how replaced hits are told. append() and
 * clear() work on the file itself.
 */
#include "engine/RunLog.h"

#include "platform/AppFolder.h"

#include <QFile>

namespace RunLog {

namespace {
const QByteArray kHeader("*************************** Valdrix Logfile Begins **************************\r\n");
} // namespace

QString path()
{
    return AppFolder::dataFile(QStringLiteral("logfile.txt"));
}

QByteArray fileRecord(const QString &file, const QString &findText, const QString &replaceText)
{
    QByteArray record = kHeader;
    record += "File:\t\t" + file.toUtf8() + "\r\n";
    record += "Find:\t\t" + findText.toUtf8() + "\r\n";
    record += "Replace:\t\t" + replaceText.toUtf8() + "\r\n";
    return record;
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
    record += "File:\t\t" + file.toUtf8() + "\r\n";
    record += "Skipped:\t" + reason.toUtf8() + "\r\n";
    return record;
}

QByteArray FileRecords::bytes(bool written) const
{
    QByteArray records = m_fileRecord;
    // An estimate, not a limit: a replaced hit at a one-digit position takes 13 + 19 = 32 bytes,
    // and the array grows by itself when the hits need more.
    records.reserve(m_fileRecord.size() + qsizetype(m_hits.size()) * 32);
    for (const Hit &hit : m_hits) {
        // Skipped hits pass through as they are. A replaced hit turns into HitAction::None when
        // the file was not written, which drops its replacement text too.
        const bool claimed = hit.action == HitAction::Replaced && !written;
        records += claimed ? hitRecord(hit.position, HitAction::None) : hitRecord(hit.position, hit.action, hit.replacement);
    }
    return records;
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

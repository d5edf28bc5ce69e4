#include "engine/RunLog.h"

#include "platform/AppFolder.h"

#include <QFile>

namespace RunLog {

namespace {
const QByteArray kHeader("*************************** Valdrix Logfile Begins **************************\r\n");
} // namespace

QString path()
{
    return AppFolder::file(QStringLiteral("logfile.txt"));
}

QByteArray fileRecord(const QString &file, const QString &findText, const QString &replaceText)
{
    QByteArray record = kHeader;
    record += "File:\t\t" + file.toUtf8() + "\r\n";
    record += "Find:\t\t" + findText.toUtf8() + "\r\n";
    record += "Replace:\t\t" + replaceText.toUtf8() + "\r\n";
    return record;
}

QByteArray hitRecord(qsizetype position, HitAction action)
{
    QByteArray record = "Position:\t" + QByteArray::number(position) + "\r\n";
    if (action == HitAction::Replaced)
        record += "Action:\t\tReplaced\r\n";
    else if (action == HitAction::Skipped)
        record += "Action:\t\tSkipped\r\n";
    return record;
}

FileResult appendFileRecord(const QString &file, const QString &findText, const QString &replaceText)
{
    return appendRecord(path(), fileRecord(file, findText, replaceText));
}

FileResult appendHitRecord(qsizetype position, HitAction action)
{
    return appendRecord(path(), hitRecord(position, action));
}

bool clear()
{
    return QFile::remove(path());
}

} // namespace RunLog

#pragma once

#include "platform/SafeWrite.h"

#include <QByteArray>
#include <QString>

// The run log, logfile.txt in the application folder: one file record per file a run
// takes on, one hit record per hit, every line ended by CR LF. Each record is appended
// in one write and the file is closed again, so a record is complete on disk when the
// call returns. Text is written as UTF-8, as everything the program writes from a box.
namespace RunLog {

enum class HitAction { None, Replaced, Skipped };

// Where the log lives (the log viewer reads it from here).
QString path();

QByteArray fileRecord(const QString &file, const QString &findText, const QString &replaceText);
QByteArray hitRecord(qsizetype position, HitAction action);

FileResult appendFileRecord(const QString &file, const QString &findText, const QString &replaceText);
FileResult appendHitRecord(qsizetype position, HitAction action);

// Deletes the log; false when it does not exist or cannot be deleted.
bool clear();

} // namespace RunLog

#pragma once

#include <QString>
#include <QStringList>

// The names of --files-from: one a line, or separated by NUL bytes (find -print0,
// git ls-files -z), from a file, a pipe or standard input ("-"). Each name is taken as
// the bytes it is; empty names are skipped.
struct NameList
{
    QStringList names;
    QString error; // why the list could not be read; empty when it was
};

NameList readNameList(const QString &file, const QString &workingFolder, bool nulSeparated);

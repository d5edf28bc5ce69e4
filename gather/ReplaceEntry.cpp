/*
 * Joins folder and name; an empty folder gives "/" plus the name.
 */
#include "gather/ReplaceEntry.h"

QString replaceEntryFor(const QString &folder, const QString &fileName)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

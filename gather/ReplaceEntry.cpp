#include "gather/ReplaceEntry.h"

#include <QStringBuilder>

QString replaceEntryFor(const QString &folder, const QString &fileName)
{
    // Built in one piece: a walk makes one of these for every file it lists.
    if (folder.endsWith(QLatin1Char('/')))
        return folder % fileName;
    return folder % QLatin1Char('/') % fileName;
}

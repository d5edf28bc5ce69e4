#pragma once

#include "gather/WalkFilter.h"

#include <QString>
#include <QStringList>

// The files a command runs over, from the paths it was given, in their order: a file
// as named; a folder's own files that match the mask, in the file list's order; with
// `recursive`, a folder walked as Add ALL walks the browser (the same walk and the same
// folder reading, over the file system instead of the lists). What `leaveOut` names is
// left out of folders as Add ALL leaves it out (a folder's own files too); a file named
// as such is taken as it stands. Each file is taken once.
struct GatheredFiles
{
    QStringList entries; // absolute paths, as the replace list would hold them
    QStringList errors;  // one per path that could not be taken, each with why
};

GatheredFiles gatherFiles(const QStringList &paths, const QString &workingFolder, const QString &mask, bool recursive,
                          const WalkOptions &leaveOut = {});

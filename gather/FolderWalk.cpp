#include "gather/FolderWalk.h"

#include "app/AppState.h"
#include "gather/ReplaceEntry.h"
#include "platform/SafeWrite.h"

#include <QFileInfo>

namespace {

// A link to a folder is not entered: it could lead back to an ancestor and the walk
// would never end, or reach the same files twice.
bool isLinkedFolder(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

// Returns true to abandon. Appends one file of the open folder unless a stop came.
bool scanFile(FolderWalkHost &host, int index)
{
    AppState &state = appState();
    const QString name = host.fileName(index);
    const QString entry = replaceEntryFor(host.openFolder(), name);
    // Our own writer's leftovers from a killed write are never anybody's page.
    const bool wanted = !isSafeWriteTemporary(name)
        && (qint64(state.textFilterOn) != 1 || host.passesContentTest(entry));
    if (!host.letEventsThrough() || qint64(state.stopScan) == 1)
        return true;
    if (!wanted)
        return false;
    if (host.entryCount() >= kMaxReplaceEntries) {
        host.tellListFull();
        return true;
    }
    host.appendEntry(entry);
    return false;
}

} // namespace

bool ScanFolder(FolderWalkHost &host, const QString &folder, const QString &returnFolder)
{
    AppState &state = appState();
    if (qint64(state.stopScan) == 1)
        return true;
    state.scanActive = true;
    if (!host.letEventsThrough() || !bool(state.scanActive))
        return true;

    const int subfolders = host.subfolderCount();
    for (int k = subfolders; k >= 1 && bool(state.scanActive); --k) {
        host.moveFolderList(folder);
        if (host.subfolderCount() < k)
            continue; // the folder changed on disk meanwhile
        const QString sub = host.subfolderPath(k - 1);
        if (isLinkedFolder(sub))
            continue;
        host.moveFolderList(sub);
        if (ScanFolder(host, sub, folder))
            return true;
    }

    const int files = host.fileCount();
    for (int i = 0; i < files; ++i)
        if (scanFile(host, i))
            return true;

    host.folderDone();
    if (!returnFolder.isEmpty())
        host.moveFolderList(returnFolder);
    return false;
}

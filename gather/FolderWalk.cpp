#include "gather/FolderWalk.h"

#include "gather/ReplaceEntry.h"
#include "gather/ScanState.h"
#include "gather/WalkFilter.h"
#include "storage/FileNames.h"
#include "storage/SafeWrite.h"

#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

bool FolderWalkHost::testsContent()
{
    return state().textFilterOn;
}

namespace {

// A link to a folder is not entered: it could lead back to an ancestor and the walk
// would never end, or reach the same files twice. A folder removed since the folder
// list showed it is passed over.
bool isEnterableFolder(const QString &path)
{
    // Not following links, a folder is one and no link to one: one look tells both.
    struct stat st = {};
    return ::lstat(FileNames::nativeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns true to abandon. Appends one file of the folder unless a stop came.
bool scanFile(FolderWalkHost &host, const QString &folder, const QString &name)
{
    ScanState &state = host.state();
    const QString entry = replaceEntryFor(folder, name);
    const WalkFilter *filter = host.walkFilter();
    // Our own writer's leftovers from a killed write are never anybody's page.
    const bool wanted = !isSafeWriteTemporary(name) && (!filter || filter->takesFile(entry))
        && (!host.testsContent() || host.passesContentTest(entry));
    if (!host.letEventsThrough() || state.stopScan)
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

// The folder's own .gitignore is in force while the walk is inside it.
class FilterScope
{
public:
    FilterScope(WalkFilter *filter, const QString &folder) : m_filter(filter)
    {
        if (m_filter)
            m_filter->enter(folder);
    }
    ~FilterScope()
    {
        if (m_filter)
            m_filter->leave();
    }
    FilterScope(const FilterScope &) = delete;
    FilterScope &operator=(const FilterScope &) = delete;

private:
    WalkFilter *m_filter;
};

} // namespace

bool ScanFolder(FolderWalkHost &host, const QString &folder, const QString &returnFolder)
{
    ScanState &state = host.state();
    if (state.stopScan)
        return true;
    state.scanActive = true;
    if (!host.letEventsThrough() || !state.scanActive)
        return true;

    // The subfolders as the folder list showed them on entry: a folder made or removed
    // meanwhile must not shift the positions and send the walk into a folder twice.
    WalkFilter *filter = host.walkFilter();
    const FilterScope scope(filter, folder);
    QStringList subfolders;
    for (int k = 0, n = host.subfolderCount(); k < n; ++k)
        subfolders << host.subfolderPath(k);
    for (qsizetype k = subfolders.size(); k >= 1 && state.scanActive; --k) {
        host.moveFolderList(folder);
        const QString &sub = subfolders.at(k - 1);
        if (!isEnterableFolder(sub) || (filter && !filter->entersFolder(sub)))
            continue;
        host.moveFolderList(sub);
        if (ScanFolder(host, sub, folder))
            return true;
    }

    // The folder's files as the file list read them: whatever re-reads the list while
    // the walk lets events through (a new mask) must not shift names under the walk.
    const QString openFolder = host.openFolder();
    const QStringList files = host.fileNames();
    for (const QString &name : files)
        if (scanFile(host, openFolder, name))
            return true;

    host.folderDone();
    if (!returnFolder.isEmpty())
        host.moveFolderList(returnFolder);
    return false;
}

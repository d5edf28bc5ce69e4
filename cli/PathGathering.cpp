/*
 * Turns the paths given to a command into one ordered list of absolute file paths, with error
 * texts for what could not be taken. gatherFiles resolves each path against the working folder and
 * passes folders to gatherFolder, which reads a single folder itself or gives ScanFolder a
 * FileSystemWalk to work on. Both ways append to the same list, so the limit kMaxReplaceEntries
 * counts across the whole run, not per folder. Duplicates are dropped only after the last path, so
 * until then they take up room in that list.
 */
#include "cli/PathGathering.h"

#include "app/ProgramState.h"
#include "gather/FolderReading.h"
#include "gather/FolderWalk.h"
#include "gather/ReplaceEntry.h"
#include "platform/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace {

// The folder walk over the file system: the open folder stands for the folder list,
// its files matching the mask for the file list. Nothing is filtered by content; the
// search options leave out what they leave out of the window's walks.
class FileSystemWalk final : public FolderWalkHost
{
public:
    // Keeps a reference to `entries`, so the caller's list must outlive the walk; it may already
    // hold files from earlier paths.
    FileSystemWalk(const QString &mask, const WalkOptions &leaveOut, const QString &start, QStringList &entries)
        : m_mask(mask), m_entries(entries)
    {
        if (leaveOut.leavesOutAnything())
            m_filter.emplace(leaveOut, start);
    }

    bool listFull() const { return m_listFull; }

    QString openFolder() const override { return m_folder; }
    void moveFolderList(const QString &folder) override
    {
        // As the folder list takes a path.
        const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
        // m_folder starts out empty, so the first move always reads. Later, a move to the folder
        // already open keeps the names read before, and indexes into them stay valid.
        if (clean == m_folder)
            return;
        m_folder = clean;
        m_subfolders = readSubfolders(m_folder).names;
    }
    int subfolderCount() const override { return int(m_subfolders.size()); }
    QString subfolderPath(int index) const override
    {
        // The root already ends in a slash: "/" and "srv" give "/srv", while "/srv" and "www" need
        // one put between them.
        const QString prefix = m_folder == QLatin1String("/") ? m_folder : m_folder + QLatin1Char('/');
        return prefix + m_subfolders.value(index);
    }
    QStringList fileNames() const override { return readFiles(m_folder, m_mask).names; }
    int entryCount() const override { return int(m_entries.size()); }
    void appendEntry(const QString &entry) override { m_entries.append(entry); }
    void folderDone() override {}
    void tellListFull() override { m_listFull = true; }
    AppState &state() override { return appState(); }
    bool letEventsThrough() override { return true; }
    bool passesContentTest(const QString &) override { return true; }
    WalkFilter *walkFilter() override { return m_filter ? &*m_filter : nullptr; }

private:
    NameMask m_mask;
    std::optional<WalkFilter> m_filter;
    QStringList &m_entries;
    QString m_folder;
    QStringList m_subfolders;
    bool m_listFull = false;
};

QString tooMany()
{
    return QStringLiteral("You've filled the list box. Abandoning search... (a run takes at most %1 files)")
        .arg(kMaxReplaceEntries);
}

// Appends a folder's files; false when the list is full.
bool gatherFolder(const QString &folder, const QString &mask, bool recursive, const WalkOptions &leaveOut,
                  QStringList &entries)
{
    if (recursive) {
        FileSystemWalk walk(mask, leaveOut, folder, entries);
        // Until this call the walk has no open folder and no subfolder names to offer.
        walk.moveFolderList(folder);
        ScanFolder(walk, folder, QString());
        return !walk.listFull();
    }
    // The folder's own files, as Add ALL takes them from the file list.
    std::optional<WalkFilter> filter;
    if (leaveOut.leavesOutAnything()) {
        filter.emplace(leaveOut, folder);
        filter->enter(folder); // its own .gitignore counts
    }
    for (const QString &name : readFiles(folder, NameMask(mask)).names) {
        if (isSafeWriteTemporary(name))
            continue;
        if (filter && !filter->takesFile(replaceEntryFor(folder, name)))
            continue;
        // Tested before appending: a list holding exactly kMaxReplaceEntries is still accepted,
        // and only a further file gives false.
        if (entries.size() >= kMaxReplaceEntries)
            return false;
        entries.append(replaceEntryFor(folder, name));
    }
    return true;
}

} // namespace

// The entries are filled in at the very end, so a folder that overfills the list returns the
// errors so far and no entries at all.
GatheredFiles gatherFiles(const QStringList &paths, const QString &workingFolder, const QString &mask, bool recursive,
                          const WalkOptions &leaveOut)
{
    GatheredFiles gathered;
    QStringList all;
    const QDir base(workingFolder);
    for (const QString &argument : paths) {
        // Absolute arguments stay as they are. From /home/site, "../a/./b.htm" becomes
        // "/home/a/b.htm", so different spellings of a path compare equal below; symbolic links
        // are not resolved.
        const QString path = QDir::cleanPath(base.absoluteFilePath(argument));
        const QFileInfo info(path);
        if (info.isDir()) {
            // Read only to learn whether it can be: gatherFolder looks at the names alone and
            // would pass over an unreadable folder in silence.
            if (!readFiles(path, NameMask()).readable) {
                gathered.errors.append(QStringLiteral("%1: the folder cannot be read").arg(argument));
                continue;
            }
            if (!gatherFolder(path, mask, recursive, leaveOut, all)) {
                gathered.errors.append(tooMany());
                return gathered;
            }
        } else if (info.isFile()) {
            all.append(path);
        } else if (info.exists() || info.isSymLink()) {
            // exists() follows links and is false for a dangling one, hence the separate
            // isSymLink().
            gathered.errors.append(QStringLiteral("%1: not a regular file or folder").arg(argument));
        } else {
            gathered.errors.append(QStringLiteral("%1: no such file or folder").arg(argument));
        }
    }
    // The same file named twice would get the replacement twice.
    QSet<QString> seen;
    // The first mention keeps its place: a, b, a gives a, b.
    for (const QString &entry : std::as_const(all))
        if (!seen.contains(entry)) {
            seen.insert(entry);
            gathered.entries.append(entry);
        }
    // Catches files named one by one, which are appended above without a limit test. Here the
    // entries stay filled beside the error.
    if (gathered.entries.size() > kMaxReplaceEntries)
        gathered.errors.append(tooMany());
    return gathered;
}

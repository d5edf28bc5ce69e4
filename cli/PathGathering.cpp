#include "cli/PathGathering.h"

#include "cli/Console.h"
#include "gather/FolderReading.h"
#include "gather/FolderWalk.h"
#include "gather/ReplaceEntry.h"
#include "gather/ScanState.h"
#include "storage/FileNames.h"
#include "storage/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <functional>

#include <dirent.h>
#include <optional>

namespace {

using Put = std::function<bool(const QString &)>; // false: stop walking

// The folder walk over the file system: the open folder stands for the folder list,
// its files matching the mask for the file list. Nothing is filtered by content; the
// search options leave out what they leave out of the window's walks. It runs on the
// stream's thread, with a record of its own.
class FileSystemWalk final : public FolderWalkHost
{
public:
    FileSystemWalk(const QString &mask, const WalkOptions &leaveOut, const QString &start, const Put &put,
                   QStringList &unread)
        : m_mask(mask), m_put(put), m_unread(unread)
    {
        if (leaveOut.leavesOutAnything())
            m_filter.emplace(leaveOut, start);
    }

    QString openFolder() const override { return m_folder; }
    void moveFolderList(const QString &folder) override
    {
        // As the folder list takes a path.
        const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
        if (clean == m_folder)
            return;
        m_folder = clean;
        const FolderListing listing = readSubfolders(m_folder);
        m_subfolders = listing.names;
        if (!listing.readable && !m_unread.contains(m_folder))
            m_unread << m_folder;
    }
    int subfolderCount() const override { return int(m_subfolders.size()); }
    QString subfolderPath(int index) const override
    {
        const QString prefix = m_folder == QLatin1String("/") ? m_folder : m_folder + QLatin1Char('/');
        return prefix + m_subfolders.value(index);
    }
    QStringList fileNames() const override { return readFiles(m_folder, m_mask).names; }
    // No list to fill: the walk never finds it full.
    int entryCount() const override { return 0; }
    void appendEntry(const QString &entry) override { m_going = m_going && m_put(entry); }
    void folderDone() override {}
    void tellListFull() override {}
    ScanState &state() override { return m_state; }
    bool letEventsThrough() override { return m_going; }
    bool passesContentTest(const QString &) override { return true; }
    WalkFilter *walkFilter() override { return m_filter ? &*m_filter : nullptr; }

private:
    NameMask m_mask;
    std::optional<WalkFilter> m_filter;
    const Put &m_put;
    QStringList &m_unread;
    ScanState m_state;
    QString m_folder;
    QStringList m_subfolders;
    bool m_going = true;
};

// Why a folder gives no listing, for a message.
QString unreadFolder(const QString &shown, const QString &path)
{
    DIR *dir = ::opendir(FileNames::nativeName(path).constData());
    const int err = dir ? 0 : errno;
    if (dir)
        ::closedir(dir);
    return QStringLiteral("%1: the folder cannot be read").arg(Console::quotedName(shown))
           + (err ? QStringLiteral(" (%1)").arg(qt_error_string(err)) : QString());
}

// A folder's files; false when the walk is to stop.
bool walkFolder(const QString &folder, const QString &mask, bool recursive, const WalkOptions &leaveOut,
                const Put &put, QStringList &unread)
{
    if (recursive) {
        FileSystemWalk walk(mask, leaveOut, folder, put, unread);
        walk.moveFolderList(folder);
        return !ScanFolder(walk, folder, QString());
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
        const QString entry = replaceEntryFor(folder, name);
        if (filter && !filter->takesFile(entry))
            continue;
        if (!put(entry))
            return false;
    }
    return true;
}

// Only paths of which one holds the other (or the same path twice) can give the same
// file twice: a walk enters no folder twice and no link to a folder. --files-from may
// name a great many paths, so they are compared sorted, not each with each: with every
// "/" (and the end) as a character below all others, a path that holds another is its
// key's prefix, and sorts right before a path it holds.
bool anyOverlap(const QStringList &paths)
{
    if (paths.size() > 1 && paths.contains(QStringLiteral("/")))
        return true;
    QStringList keys;
    keys.reserve(paths.size());
    for (const QString &path : paths)
        keys << QString(path + QLatin1Char('/')).replace(QLatin1Char('/'), QChar(1));
    keys.sort();
    for (qsizetype i = 1; i < keys.size(); ++i)
        if (keys.at(i).startsWith(keys.at(i - 1)))
            return true;
    return false;
}

} // namespace

FileStream::FileStream(const QStringList &paths, const QString &workingFolder, const QString &mask, bool recursive,
                       const WalkOptions &leaveOut)
{
    QStringList taken;
    const QDir base(workingFolder);
    for (const QString &argument : paths) {
        const QString path = QDir::cleanPath(base.absoluteFilePath(argument));
        int osError = 0;
        const FileNames::Kind kind = FileNames::kindOf(path, &osError);
        if (kind == FileNames::Kind::Unreachable) {
            // Such as a folder on the way that may not be looked into: not "no such file".
            m_errors.append(QStringLiteral("%1: %2").arg(Console::quotedName(argument), qt_error_string(osError)));
        } else if (kind == FileNames::Kind::Folder) {
            if (!readFiles(path, NameMask()).readable)
                m_errors.append(unreadFolder(argument, path));
            else
                taken.append(path);
        } else if (kind == FileNames::Kind::File) {
            taken.append(path);
        } else if (kind != FileNames::Kind::Missing) {
            m_errors.append(QStringLiteral("%1: not a regular file or folder").arg(Console::quotedName(argument)));
        } else {
            m_errors.append(QStringLiteral("%1: no such file or folder").arg(Console::quotedName(argument)));
        }
    }
    if (!m_errors.isEmpty()) {
        m_ended = true;
        return;
    }
    const bool overlapping = anyOverlap(taken);
    m_walker.start([=, this] { walk(taken, mask, recursive, leaveOut, overlapping); });
}

FileStream::~FileStream()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_forWalk.notify_all();
    m_walker.waitForDone();
}

void FileStream::walk(const QStringList &paths, const QString &mask, bool recursive, const WalkOptions &leaveOut,
                      bool overlapping)
{
    // The same file named twice would get the replacement twice.
    QSet<QString> seen;
    QStringList unread;
    const Put put = [&](const QString &entry) {
        if (overlapping) {
            if (seen.contains(entry))
                return true;
            seen.insert(entry);
        }
        return this->put(entry);
    };
    bool going = true;
    for (const QString &path : paths) {
        going = FileNames::kindOf(path) == FileNames::Kind::Folder
                    ? walkFolder(path, mask, recursive, leaveOut, put, unread)
                    : put(path);
        if (!going)
            break;
    }
    if (going)
        handOver();
    {
        std::lock_guard lock(m_mutex);
        for (const QString &folder : std::as_const(unread))
            m_unreadFolders << unreadFolder(folder, folder);
        m_ended = true;
    }
    m_forRun.notify_all();
}

bool FileStream::put(const QString &entry)
{
    m_batch.push_back(entry);
    return qsizetype(m_batch.size()) < kBatch || handOver();
}

bool FileStream::handOver()
{
    std::unique_lock lock(m_mutex);
    m_walkWaits = true;
    m_forWalk.wait(lock, [this] { return m_stopping || endLocked() - m_wanted < kAhead; });
    m_walkWaits = false;
    if (m_stopping)
        return false;
    for (QString &entry : m_batch)
        m_entries.push_back(std::move(entry));
    m_batch.clear();
    const bool wake = m_runNeeds >= 0 && endLocked() >= m_runNeeds;
    lock.unlock();
    if (wake)
        m_forRun.notify_all();
    return true;
}

bool FileStream::has(qsizetype index)
{
    std::unique_lock lock(m_mutex);
    if (index > m_wanted) {
        m_wanted = index;
        while (m_first < m_wanted - kBehind) {
            m_entries.pop_front();
            ++m_first;
        }
        // Woken with room for half a stretch, not for each file taken.
        if (m_walkWaits && endLocked() - m_wanted <= kAhead / 2)
            m_forWalk.notify_all();
    }
    // The first file waits for a whole stretch ahead, so that a walk that ends within
    // it has its count known from the start.
    const qsizetype needed = index == 0 ? kAhead : index + 1;
    if (!m_ended && endLocked() < needed) {
        m_runNeeds = needed;
        if (m_walkWaits)
            m_forWalk.notify_all();
        m_forRun.wait(lock, [&] { return m_ended || endLocked() >= needed; });
        m_runNeeds = -1;
    }
    return index < endLocked();
}

QString FileStream::at(qsizetype index) const
{
    std::lock_guard lock(m_mutex);
    if (index < m_first || index >= m_first + qsizetype(m_entries.size()))
        return QString();
    return m_entries[size_t(index - m_first)];
}

qsizetype FileStream::total() const
{
    std::lock_guard lock(m_mutex);
    return m_ended ? m_first + qsizetype(m_entries.size()) : -1;
}

QStringList FileStream::unreadFolders() const
{
    std::lock_guard lock(m_mutex);
    return m_unreadFolders;
}

qsizetype FileStream::found() const
{
    std::lock_guard lock(m_mutex);
    return m_first + qsizetype(m_entries.size());
}

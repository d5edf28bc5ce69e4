#include "storage/SafeWrite.h"

#include "storage/LargeBuffer.h"
#include "storage/FileNames.h"
#include "storage/SafeWritePosix.h"
#include "storage/WriteJournal.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace safewrite;
using Status = FileResult::Status;

FileSnapshot safewrite::snapshotOf(const struct stat &st)
{
    const auto nanoseconds = [](const struct timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, qint64(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim), quint64(st.st_dev),
            quint64(st.st_ino)};
}

namespace {

const char kTemporaryPrefix[] = ".valdrix-tmp-";

bool sameState(const struct stat &a, const struct stat &b)
{
    return snapshotOf(a).sameAs(snapshotOf(b));
}

// The file as it was, with one more name (which moves its status-change time).
bool sameButOneMoreName(const struct stat &now, const struct stat &before)
{
    FileSnapshot a = snapshotOf(now);
    a.ctimeNs = snapshotOf(before).ctimeNs;
    return a.sameAs(snapshotOf(before)) && now.st_nlink == before.st_nlink + 1;
}

// The file a write replaces: a link's final target (the link itself stays), split into
// its folder and name so that the temporary file lands beside it.
struct Target
{
    QByteArray path;
    QByteArray folder;
    QByteArray name;
    bool exists = false;
    bool ownFile = false; // one of the program's own: made readable by this user alone
    std::optional<quint64> folderDevice; // the folder's device, where it is known already
    struct stat st {};
};

void splitFolderAndName(Target &t)
{
    const qsizetype slash = t.path.lastIndexOf('/');
    t.folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : t.path.left(slash);
    t.name = t.path.mid(slash + 1);
}

enum class Links { Follow, Refuse };

FileResult resolveTarget(const QString &path, Links links, Target &t)
{
    const QByteArray native = FileNames::nativeName(path);
    if (native.isEmpty())
        return failure(Status::NotFound, ErrorNumber::FileNotFound, ENOENT, QLatin1String("empty path"));
    struct stat lst {};
    if (::lstat(native.constData(), &lst) != 0) {
        const int err = errno;
        if (err != ENOENT || folderMissing(native))
            return pathFailure(err, native, path);
        t.path = native;
        splitFolderAndName(t);
        return {};
    }
    if (S_ISLNK(lst.st_mode) && links == Links::Refuse)
        return linkAtOwnFile(path);
    if (S_ISLNK(lst.st_mode)) {
        char *real = ::realpath(native.constData(), nullptr);
        if (!real) {
            const int err = errno;
            return systemFailure(err, QLatin1String("link target of ") + path);
        }
        t.path = real;
        std::free(real);
    } else {
        t.path = native;
    }
    splitFolderAndName(t);
    // What no link stands for, the first look has seen already.
    if (!S_ISLNK(lst.st_mode))
        t.st = lst;
    else if (::stat(t.path.constData(), &t.st) != 0)
        return systemFailure(errno, path);
    if (!S_ISREG(t.st.st_mode))
        return notRegular(path);
    t.exists = true;
    return {};
}

// The file as the run read it, in the folder it was read in: a regular file there. False
// where it is not (gone, replaced by a link or by something else): it is looked up by name.
bool resolveInKept(const KeptFolder &folder, const QString &path, Target &t)
{
    t.path = FileNames::nativeName(path);
    splitFolderAndName(t);
    struct stat st {};
    if (t.folder != folder.path() || ::fstatat(folder.fd(), t.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(st.st_mode))
        return false;
    t.st = st;
    t.exists = true;
    return true;
}

FileResult checkUnchanged(const Target &t, const FileSnapshot &expected, const QString &path)
{
    if (!expected.valid)
        return {};
    if (!t.exists)
        return failure(Status::NotFound, ErrorNumber::FileNotFound, ENOENT,
                       QLatin1String("deleted since it was read: ") + path);
    if (!snapshotOf(t.st).sameAs(expected))
        return changedOnDisk(path);
    return {};
}

// A new file of ours beside the target, readable by us alone until it gets the target's
// mode, and removed again unless keep() is called. Its name is told to the write's
// intent record before the file exists, so that a kill at any moment leaves nothing
// beside the target that the records do not name.
class TemporaryFile
{
public:
    TemporaryFile(int folderFd, const char *kind, WriteJournal::Record &record, WriteJournal::Intent &intent,
                  QByteArray WriteJournal::Intent::*nameField, const QByteArray &absoluteFolder, bool inPlace,
                  bool durable)
        : m_folderFd(folderFd)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = QByteArray(kTemporaryPrefix) + kind + randomLetters(10);
            intent.*nameField = absoluteFolder + '/' + name;
            if (record.isOpen()) {
                if (const int err = record.write(intent, inPlace && durable)) {
                    // A rewrite in place may not go on unrecorded; a rename may.
                    if (inPlace) {
                        m_error = err;
                        return;
                    }
                    record.removeFile(); // the file stays claimed
                }
            }
            m_fd = Fd(::openat(folderFd, name.constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (m_fd.valid()) {
                m_name = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        m_error = errno;
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile() { remove(); }

    int error() const { return m_error; }
    int fd() const { return m_fd.get(); }
    const QByteArray &name() const { return m_name; }
    int closeChecked() { return m_fd.closeChecked(); }
    void keep() { m_name.clear(); }
    void remove() { (void)removeChecked(); }
    // 0, or the errno of an unlink that failed (the file then stays, not ours any more).
    int removeChecked()
    {
        m_fd = Fd();
        const int err = m_name.isEmpty() || ::unlinkat(m_folderFd, m_name.constData(), 0) == 0 ? 0 : errno;
        m_name.clear();
        return err;
    }

private:
    int m_folderFd;
    Fd m_fd;
    QByteArray m_name;
    int m_error = 0;
};

// After the rename: the file holds its new content, though its name may not last a crash.
FileResult folderNotSynced(int err, const QByteArray &folder)
{
    FileResult result = systemFailure(err, QLatin1String("syncing the folder ") + FileNames::nameFromNative(folder));
    result.folderUnsynced = true;
    return result;
}

int syncFolder(int folderFd)
{
    if (::fsync(folderFd) == 0)
        return 0;
    // Some file systems cannot sync a folder (or the descriptor is only a path); the
    // rename is then as durable as they make it. A device error must still be told.
    return errno == EIO ? EIO : 0;
}

QByteArray absolute(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    char *cwd = ::getcwd(nullptr, 0);
    QByteArray result = cwd ? QByteArray(cwd) + '/' + path : path;
    std::free(cwd);
    return result;
}

WriteJournal::Intent intentFor(const Target &t, WriteJournal::Intent::Kind kind, const PiecedBytes &bytes)
{
    WriteJournal::Intent in;
    in.kind = kind;
    in.file = absolute(t.path);
    in.device = t.exists ? quint64(t.st.st_dev) : 0;
    in.inode = t.exists ? quint64(t.st.st_ino) : 0;
    in.newSize = bytes.size();
    in.newHash = kind == WriteJournal::Intent::Kind::InPlace ? bytes.hash() : 0;
    return in;
}

// The folder as the record names the file's, so that the recovery can tell what is beside it.
QByteArray folderOf(const WriteJournal::Intent &in)
{
    return in.file.left(in.file.lastIndexOf('/'));
}

FileResult busyElsewhere(const QString &path)
{
    return failure(Status::Changed, ErrorNumber::PathFileAccess, 0,
                   QLatin1String("being written by another program: ") + path);
}

// The usual case: new content in a synced temporary file, renamed over the target.
FileResult replaceThroughTemporary(const Target &t, int folderFd, const PiecedBytes &bytes,
                                   WriteMode mode, const QString &path, const BatchWrite &batch)
{
    // The record only lets a leftover temporary file be known for ours after a kill (the
    // rename keeps the file whole anyway), so it is not synced, and the write goes on
    // without it where the data folder cannot take one.
    WriteJournal::Record own;
    const struct stat *existing = t.exists ? &t.st : nullptr;
    int claimed = ENOLCK;
    if (batch.series && batch.series->isOpen())
        claimed = batch.series->begin(existing);
    // Where no claim can be made, a record of the write's own keeps writers apart.
    WriteJournal::Record &record = claimed == ENOLCK ? own : *batch.series;
    if (&record == &own)
        claimed = own.open(existing);
    if (claimed == EBUSY)
        return busyElsewhere(path);
    const auto endOfSeriesWrite = qScopeGuard([&] {
        if (&record != &own)
            record.end();
    });
    WriteJournal::Intent intent = intentFor(t, WriteJournal::Intent::Kind::Replace, bytes);
    TemporaryFile tmp(folderFd, "", record, intent, &WriteJournal::Intent::temporary, folderOf(intent),
                      false, false);
    if (tmp.error())
        return pathFailure(tmp.error(), t.path, QLatin1String("creating a temporary file beside ") + path);
    const auto fail = [&](int err, const char *what) {
        tmp.remove();
        return systemFailure(err, QLatin1String(what) + QLatin1String(" for ") + path);
    };
    // Enlisted before the first byte, so that a failed write-back of it is heard of.
    const DiskCommits::Member shared =
        mode == WriteMode::Durable && batch.commits ? batch.commits->enlist(folderFd, t.folderDevice) : DiskCommits::Member();
    if (const int err = bytes.writeTo(tmp.fd()))
        return fail(err, "writing");
    // Given a second name by the history, the file shows it (and nothing else changed).
    bool secondName = false;
    if (mode == WriteMode::Durable && batch.beforeCommit) {
        // Started now, the new content's write reaches the disk with the commit the
        // other work waits for, and its own sync then finds it there.
        (void)::sync_file_range(tmp.fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
        const BatchWrite::Kept kept = batch.beforeCommit(shared);
        if (kept.error)
            return fail(kept.error, "keeping the run's history record");
        secondName = kept.secondName && t.exists;
    }
    if (mode == WriteMode::Durable && !shared.valid() && ::fdatasync(tmp.fd()) != 0)
        return fail(errno, "syncing");
    // What the file must still look like at the rename.
    struct stat expected = t.st;
    if (t.exists) {
        // Read the original's attributes through a descriptor (no race with a rename);
        // a file we may write but not read is read by name instead.
        Fd original(::openat(folderFd, t.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (original.valid() || secondName) {
            struct stat now {};
            if (original.valid() && ::fstat(original.get(), &now) != 0)
                return fail(errno, "checking");
            const bool looked = original.valid()
                                || ::fstatat(folderFd, t.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
            if (!looked || !(secondName ? sameButOneMoreName(now, t.st) : sameState(now, t.st))) {
                tmp.remove();
                return changedOnDisk(path);
            }
            expected = now;
        }
        if (const int err = copyOwner(t.st, tmp.fd()))
            return fail(err, "keeping the owner");
        if (const int err = copyExtendedAttributes(original.get(), t.path.constData(), tmp.fd()))
            return fail(err, "keeping extended attributes");
        // Mode last: a change of owner clears set-id bits, and copying an access list
        // rewrites the group bits.
        if (const int err = setModeBits(tmp.fd(), t.st.st_mode & 07777))
            return fail(err, "keeping the mode");
    } else if (const int err = setModeBits(tmp.fd(), t.ownFile ? mode_t(0600) : newFileMode())) {
        return fail(err, "setting the mode");
    }
    if (const int err = tmp.closeChecked())
        return fail(err, "closing");
    // The shared sync carries the owner and mode set above as well.
    if (shared.valid())
        if (const int err = batch.commits->commit(shared))
            return fail(err, "syncing");
    // Last look before the rename: another program may have saved the file meanwhile.
    struct stat now {};
    const bool existsNow = ::fstatat(folderFd, t.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (existsNow != t.exists || (t.exists && !sameState(now, expected))) {
        tmp.remove();
        return changedOnDisk(path);
    }
    if (::renameat(folderFd, tmp.name().constData(), folderFd, t.name.constData()) != 0)
        return fail(errno, "renaming the new content over");
    tmp.keep();
    own.discard();
    if (mode == WriteMode::Durable && batch.folderSyncs)
        batch.folderSyncs->add(t.folder, batch.tag);
    else if (mode == WriteMode::Durable)
        if (const int err = syncFolder(folderFd))
            return folderNotSynced(err, t.folder);
    return {};
}

// After a failed in-place write: the old content from the copy beside the file.
bool putBackOldContent(int fileFd, const TemporaryFile &copy, qint64 oldSize)
{
    return copyRange(copy.fd(), 0, fileFd, 0, oldSize) == 0 && ::ftruncate(fileFd, off_t(oldSize)) == 0
           && ::fdatasync(fileFd) == 0;
}

// A file with several names is rewritten in place, so that every name keeps seeing the
// same file; a synced copy of the old content beside it stands in while it is written.
FileResult rewriteInPlace(const Target &t, int folderFd, const PiecedBytes &bytes, WriteMode mode,
                          const QString &path, const BatchWrite &batch)
{
    Fd file(::openat(folderFd, t.name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid())
        return systemFailure(errno, path);
    struct stat now {};
    if (::fstat(file.get(), &now) != 0)
        return systemFailure(errno, path);
    if (!sameState(now, t.st))
        return changedOnDisk(path);
    const qint64 oldSize = now.st_size;

    // The record of what is about to happen is on the disk before the file is touched, so
    // that after a kill the next start can finish or undo the rewrite.
    WriteJournal::Intent intent = intentFor(t, WriteJournal::Intent::Kind::InPlace, bytes);
    intent.oldSize = oldSize;
    if (const int err = WriteJournal::hashOfFile(file.get(), oldSize, intent.oldHash))
        return systemFailure(err, QLatin1String("reading ") + path);
    WriteJournal::Record record;
    if (const int err = record.open(&now))
        return err == EBUSY ? busyElsewhere(path)
                            : systemFailure(err, QLatin1String("recording the rewrite of ") + path);
    TemporaryFile copy(folderFd, "old-", record, intent, &WriteJournal::Intent::copy, folderOf(intent),
                       true, mode == WriteMode::Durable);
    if (copy.error())
        return systemFailure(copy.error(), QLatin1String("creating a copy beside ") + path);
    if (const int err = copyRange(file.get(), 0, copy.fd(), 0, oldSize))
        return systemFailure(err, QLatin1String("copying the old content of ") + path);
    if (mode == WriteMode::Durable) {
        const int err = ::fdatasync(copy.fd()) != 0 ? errno : syncFolder(folderFd);
        if (err)
            return systemFailure(err, QLatin1String("syncing the copy of ") + path);
    }

    // Never a second name here: the file stays.
    if (batch.beforeCommit)
        if (const int err = batch.beforeCommit(DiskCommits::Member()).error)
            return systemFailure(err, QLatin1String("keeping the run's history record for ") + path);
    // Claim the space first, so that a full disk is found before the file is touched.
    if (bytes.size() > oldSize && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && (errno == ENOSPC || errno == EDQUOT))
        return systemFailure(errno, QLatin1String("making room for ") + path);

    int err = bytes.writeTo(file.get(), 0);
    if (err == 0 && ::ftruncate(file.get(), off_t(bytes.size())) != 0)
        err = errno;
    if (err == 0 && mode == WriteMode::Durable && ::fdatasync(file.get()) != 0)
        err = errno;
    if (err != 0) {
        FileResult failed = systemFailure(err, QLatin1String("writing ") + path);
        // Tried twice: the page is not left mixed where a second try can help.
        if (!putBackOldContent(file.get(), copy, oldSize) && !putBackOldContent(file.get(), copy, oldSize)) {
            // The copy is now the only whole old content: it must stay.
            failed.detail += QLatin1String("; putting the old content back failed, it is kept in ")
                             + FileNames::nameFromNative(t.folder + '/' + copy.name());
            failed.mixed = true;
            copy.keep();
            record.keep(); // the next start, or the next write of the file, puts it back
        }
        return failed;
    }
    // The copy has done its work. One that cannot be removed would hold the page's old
    // bytes beside it for ever: its record stays, and the next start removes it.
    FileResult written;
    const QByteArray copyName = copy.name();
    if (copy.removeChecked() != 0) {
        record.keep();
        written.leftBehind = FileNames::nameFromNative(t.folder + '/' + copyName);
    }
    return written;
}

struct CheckedTarget
{
    FileResult result;
    Target target;
    Fd folder;
    std::shared_ptr<const KeptFolder> kept; // in place of `folder`: the one the file was read in
    int folderFd() const { return kept ? kept->fd() : folder.get(); }
};

// What every write and touch does first: find the file, check it is still what was
// read, and that the user may write it.
CheckedTarget checkWritable(const QString &path, const FileSnapshot &expected, Links links = Links::Follow,
                            const WriteJournal::Record *series = nullptr,
                            const std::shared_ptr<const KeptFolder> &kept = nullptr)
{
    CheckedTarget c;
    if (kept && links == Links::Follow && resolveInKept(*kept, path, c.target)) {
        c.kept = kept;
    } else {
        c.target = Target();
        c.result = resolveTarget(path, links, c.target);
        if (!c.result.ok())
            return c;
    }
    // A write of this file that was cut short is set right first; the file may then
    // have changed, which the check against the snapshot below reports.
    const bool settled = c.target.exists
                         && (series ? series->settlePendingOf(c.target.st) : WriteJournal::settlePending(c.target.st));
    if (settled) {
        c.kept = nullptr;
        c.target = Target();
        c.result = resolveTarget(path, links, c.target);
        if (!c.result.ok())
            return c;
    }
    c.result = checkUnchanged(c.target, expected, path);
    if (!c.result.ok())
        return c;
    // The rename needs only the folder's permission; the user's permission to write the
    // file itself decides. This also finds a read-only file system and immutable files.
    const bool mayWrite = !c.target.exists
                          || ::faccessat(c.kept ? c.kept->fd() : AT_FDCWD,
                                         (c.kept ? c.target.name : c.target.path).constData(), W_OK, AT_EACCESS)
                                 == 0;
    if (!mayWrite) {
        c.result = systemFailure(errno, path);
        return c;
    }
    if (c.kept) {
        c.target.folderDevice = c.kept->device();
        return c;
    }
    int err = 0;
    c.folder = openFolder(c.target.folder, err);
    if (err)
        c.result = pathFailure(err, c.target.path, QLatin1String("folder of ") + path);
    return c;
}

} // namespace

namespace {
FileResult writeFile(const QString &path, const PiecedBytes &bytes, const FileSnapshot &expected, WriteMode mode,
                     Links links, const BatchWrite &batch = {})
{
    // A run's writer looked when its series was made.
    const bool series = batch.series && batch.series->isOpen();
    if (!series)
        ignoreFileSizeSignal();
    CheckedTarget c = checkWritable(path, expected, links, series ? batch.series : nullptr, batch.folder);
    if (!c.result.ok())
        return c.result;
    c.target.ownFile = links == Links::Refuse;
    if (c.target.exists && c.target.st.st_nlink > 1 && links == Links::Follow)
        return rewriteInPlace(c.target, c.folderFd(), bytes, mode, path, batch);
    return replaceThroughTemporary(c.target, c.folderFd(), bytes, mode, path, batch);
}
} // namespace

void FolderSyncs::add(const QByteArray &folder, Tag tag)
{
    std::lock_guard lock(m_mutex);
    m_folders[folder].push_back(tag);
}

std::vector<FolderSyncs::Failed> FolderSyncs::sync()
{
    QHash<QByteArray, std::vector<Tag>> folders;
    {
        std::lock_guard lock(m_mutex);
        folders.swap(m_folders);
    }
    std::vector<Failed> failed;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        const QByteArray &folder = it.key();
        const std::vector<Tag> &tags = it.value();
        int err = 0;
        const Fd fd = openFolder(folder, err);
        // A folder removed or moved away since cannot be named any more; any other
        // failure leaves its files' new names unsynced, which is told.
        if (err == ENOENT)
            continue;
        if (!err)
            err = syncFolder(fd.get());
        if (err)
            for (Tag tag : tags)
                failed.push_back({tag, folderNotSynced(err, folder)});
    }
    return failed;
}

FileResult writeFileSafely(const QString &path, const QByteArray &bytes, const FileSnapshot &expected,
                           WriteMode mode)
{
    return writeFile(path, PiecedBytes(bytes), expected, mode, Links::Follow);
}

FileResult writeFileSafely(const QString &path, const PiecedBytes &bytes, const FileSnapshot &expected,
                           WriteMode mode)
{
    return writeFile(path, bytes, expected, mode, Links::Follow);
}

FileResult writeFileSafely(const QString &path, const PiecedBytes &bytes, const FileSnapshot &expected,
                           const BatchWrite &batch)
{
    return writeFile(path, bytes, expected, WriteMode::Durable, Links::Follow, batch);
}
FileResult writeOwnFile(const QString &path, const QByteArray &bytes, WriteMode mode)
{
    return writeFile(path, PiecedBytes(bytes), FileSnapshot(), mode, Links::Refuse);
}

FileResult writeOwnFile(const QString &path, const PiecedBytes &bytes, WriteMode mode)
{
    return writeFile(path, bytes, FileSnapshot(), mode, Links::Refuse);
}

FileResult touchUnchanged(const QString &path, const FileSnapshot &expected)
{
    ignoreFileSizeSignal();
    CheckedTarget c = checkWritable(path, expected);
    if (!c.result.ok())
        return c.result;
    const Target &t = c.target;
    if (!t.exists)
        return failure(Status::NotFound, ErrorNumber::FileNotFound, ENOENT, path);
    // A rewrite would need to create a file beside it (the temporary file, or the copy
    // of a hard-linked file's old content), and room for the whole content.
    if (::faccessat(AT_FDCWD, t.folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return systemFailure(errno, QLatin1String("folder of ") + path);
    struct statvfs fs {};
    if (::statvfs(t.folder.constData(), &fs) == 0 && fs.f_blocks > 0) {
        const quint64 freeBlocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
        if (freeBlocks * quint64(fs.f_frsize) < quint64(t.st.st_size))
            return systemFailure(ENOSPC, path);
    }
    Fd fd(::open(t.path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        return systemFailure(errno, path);
    struct stat now {};
    if (::fstat(fd.get(), &now) != 0)
        return systemFailure(errno, path);
    if (!sameState(now, t.st))
        return changedOnDisk(path);
    if (::futimens(fd.get(), nullptr) != 0)
        return systemFailure(errno, path);
    if (const int err = fd.closeChecked())
        return systemFailure(err, path);
    return {};
}

FileResult appendRecord(const QString &path, const QByteArray &record)
{
    ignoreFileSizeSignal();
    const QByteArray native = FileNames::nativeName(path);
    // The log names every page and holds the texts found: for this user's eyes alone.
    Fd fd(::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                 0600));
    if (!fd.valid()) {
        const int err = errno;
        return err == ELOOP ? linkAtOwnFile(path) : pathFailure(err, native, path);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return systemFailure(errno, path);
    if (!S_ISREG(st.st_mode))
        return notRegular(path);
    if (const int err = writeAll(fd.get(), record.constData(), record.size())) {
        // Half a record would garble the log for every reader after it.
        // (Should even that fail, the error below is all there is left to say.)
        (void)!::ftruncate(fd.get(), st.st_size);
        return systemFailure(err, path);
    }
    if (const int err = fd.closeChecked())
        return systemFailure(err, path);
    return {};
}

bool isSafeWriteTemporary(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    return QStringView(fileName).sliced(slash + 1).startsWith(QLatin1String(kTemporaryPrefix));
}

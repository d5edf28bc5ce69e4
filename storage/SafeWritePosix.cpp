#include "storage/SafeWritePosix.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace safewrite {

Fd &Fd::operator=(Fd &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

Fd::~Fd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Fd::closeChecked()
{
    if (m_fd < 0)
        return 0;
    // Linux releases the descriptor even when close fails, so it is never retried.
    const int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0 || errno == EINTR ? 0 : errno;
}

ErrorNumber errorNumberFor(int osError)
{
    switch (osError) {
    case ENOENT:
        return ErrorNumber::FileNotFound;
    case EIO:
        return ErrorNumber::DeviceIoError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrorNumber::DiskFull;
    case EMFILE:
    case ENFILE:
        return ErrorNumber::TooManyFiles;
    case EACCES:
    case EPERM:
        return ErrorNumber::PermissionDenied;
    case ENOTDIR:
    case ENAMETOOLONG:
        return ErrorNumber::PathNotFound;
    case ENOMEM:
        return ErrorNumber::OutOfMemory;
    default: // EROFS, ETXTBSY, EISDIR, ELOOP, ENXIO and whatever else
        return ErrorNumber::PathFileAccess;
    }
}

FileResult failure(FileResult::Status status, ErrorNumber errorNumber, int osError, const QString &what)
{
    FileResult r;
    r.status = status;
    r.errorNumber = errorNumber;
    r.osError = osError;
    r.detail = osError ? what + QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(osError))
                       : what;
    return r;
}

FileResult systemFailure(int osError, const QString &what)
{
    const auto status = osError == ENOENT ? FileResult::Status::NotFound
                        : osError == ELOOP || osError == EISDIR || osError == ENXIO
                            ? FileResult::Status::NotRegular
                            : FileResult::Status::Failed;
    return failure(status, errorNumberFor(osError), osError, what);
}

FileResult notRegular(const QString &path)
{
    return failure(FileResult::Status::NotRegular, ErrorNumber::PathFileAccess, 0,
                   QLatin1String("not a regular file: ") + path);
}

FileResult changedOnDisk(const QString &path)
{
    return failure(FileResult::Status::Changed, ErrorNumber::PathFileAccess, 0,
                   QLatin1String("changed on disk since it was read: ") + path);
}

bool folderMissing(const QByteArray &native)
{
    const qsizetype slash = native.lastIndexOf('/');
    if (slash < 0)
        return false;
    const QByteArray folder = slash == 0 ? QByteArray("/") : native.left(slash);
    struct stat st {};
    return ::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode);
}

FileResult pathFailure(int err, const QByteArray &native, const QString &path)
{
    if (err == ENOENT && folderMissing(native))
        return failure(FileResult::Status::NotFound, ErrorNumber::PathNotFound, ENOENT,
                       QLatin1String("no such folder: ") + path);
    return systemFailure(err, path);
}

FileResult linkAtOwnFile(const QString &path)
{
    return failure(FileResult::Status::NotRegular, ErrorNumber::PathFileAccess, ELOOP,
                   QLatin1String("a symbolic link stands at the program's own file ") + path);
}

int writeAll(int fd, const char *data, qint64 size)
{
    return pwriteAll(fd, data, size, -1);
}

int pwriteAll(int fd, const char *data, qint64 size, qint64 offset)
{
    iovec piece{const_cast<char *>(data), size_t(size)};
    return writeAllPieces(fd, &piece, size > 0 ? 1 : 0, offset);
}

int writeAllPieces(int fd, iovec *pieces, size_t count, qint64 offset)
{
    size_t next = 0;
    while (next < count && pieces[next].iov_len == 0)
        ++next;
    while (next < count) {
        const int batch = int(std::min<size_t>(count - next, IOV_MAX));
        // A negative offset writes at the file position (and appends under O_APPEND).
        const ssize_t n = offset < 0 ? ::writev(fd, pieces + next, batch) : ::pwritev(fd, pieces + next, batch, off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        if (offset >= 0)
            offset += n;
        // Past the pieces written whole, into the one written in part.
        size_t written = size_t(n);
        while (next < count && written >= pieces[next].iov_len)
            written -= pieces[next++].iov_len;
        if (written > 0) {
            pieces[next].iov_base = static_cast<char *>(pieces[next].iov_base) + written;
            pieces[next].iov_len -= written;
        }
    }
    return 0;
}

namespace {
int copyThroughBuffer(int fromFd, qint64 fromOffset, int toFd, qint64 toOffset, qint64 size)
{
    std::vector<char> buffer(size_t(std::min<qint64>(size, 1 << 20)));
    while (size > 0) {
        const ssize_t n = ::pread(fromFd, buffer.data(), size_t(std::min<qint64>(size, qint64(buffer.size()))),
                                  off_t(fromOffset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO; // the source is shorter than it said
        if (const int err = pwriteAll(toFd, buffer.data(), n, toOffset))
            return err;
        fromOffset += n;
        toOffset += n;
        size -= n;
    }
    return 0;
}
} // namespace

int copyRange(int fromFd, qint64 fromOffset, int toFd, qint64 toOffset, qint64 size)
{
    // copy_file_range lets the file system share or copy blocks without a round trip
    // through user space; where it is not offered, copy through a buffer.
    while (size > 0) {
        loff_t in = fromOffset, out = toOffset;
        const ssize_t n = ::copy_file_range(fromFd, &in, toFd, &out, size_t(size), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP)
                return copyThroughBuffer(fromFd, fromOffset, toFd, toOffset, size);
            return errno;
        }
        if (n == 0)
            return copyThroughBuffer(fromFd, fromOffset, toFd, toOffset, size);
        fromOffset += n;
        toOffset += n;
        size -= n;
    }
    return 0;
}

namespace {
// The names of a file's extended attributes, NUL-separated as the system lists them.
int listAttributes(int fd, const char *path, std::vector<char> &names)
{
    for (;;) {
        const ssize_t need = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::llistxattr(path, nullptr, 0);
        if (need < 0)
            return errno == ENOTSUP ? 0 : errno;
        names.resize(size_t(need));
        if (need == 0)
            return 0;
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, names.data(), names.size())
                                    : ::llistxattr(path, names.data(), names.size());
        if (got >= 0) {
            names.resize(size_t(got));
            return 0;
        }
        if (errno != ERANGE) // grown meanwhile: ask again
            return errno;
    }
}

int readAttribute(int fd, const char *path, const char *name, std::vector<char> &value)
{
    for (;;) {
        const ssize_t need = fd >= 0 ? ::fgetxattr(fd, name, nullptr, 0) : ::lgetxattr(path, name, nullptr, 0);
        if (need < 0)
            return errno;
        value.resize(size_t(need));
        const ssize_t got = fd >= 0 ? ::fgetxattr(fd, name, value.data(), value.size())
                                    : ::lgetxattr(path, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(size_t(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}
} // namespace

namespace {
const char kAccessAcl[] = "system.posix_acl_access";

bool listed(const std::vector<char> &names, const char *wanted)
{
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1)
        if (std::strcmp(names.data() + at, wanted) == 0)
            return true;
    return false;
}

// The volumes whose files carry no mode bits or owners of their own: the mount gives the
// same ones to every file, and changing them is refused (or not offered at all).
bool volumeHoldsNoModes(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case MSDOS_SUPER_MAGIC: // vfat, msdos
    case EXFAT_SUPER_MAGIC:
    case 0x5346544eUL:      // ntfs
    case 0x7366746eUL:      // ntfs3
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Whether a refused change of mode or owner is the volume's lack, not a real refusal.
// ENOSYS and ENOTSUP mean the file system offers no such change at all (a FUSE FAT
// driver); a normal file system never says so. EPERM is real on a normal file system
// (a file of somebody else's), so it counts only on a volume known to hold no modes.
bool volumeCannotHold(int err, int fd)
{
    return err == ENOSYS || err == ENOTSUP || (err == EPERM && volumeHoldsNoModes(fd));
}
} // namespace

int copyExtendedAttributes(int sourceFd, const char *sourcePath, int destinationFd)
{
    std::vector<char> names;
    if (const int err = listAttributes(sourceFd, sourcePath, names))
        return err;
    std::vector<char> value;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char *name = names.data() + at;
        if (const int err = readAttribute(sourceFd, sourcePath, name, value)) {
            if (err == ENODATA) // removed meanwhile
                continue;
            return err;
        }
        if (::fsetxattr(destinationFd, name, value.data(), value.size(), 0) != 0) {
            const int err = errno;
            // A security label or file capability the process may not set is left to
            // the system (GNU cp and sed -i do the same); user data and ACLs must come.
            const bool security = std::strncmp(name, "security.", 9) == 0;
            if (security && (err == EPERM || err == EACCES || err == ENOTSUP || err == EINVAL))
                continue;
            return err;
        }
    }
    // An ACL inherited from the folder must not outlive a source without one.
    if (!listed(names, kAccessAcl) && ::fremovexattr(destinationFd, kAccessAcl) != 0) {
        const int err = errno;
        if (err != ENODATA && err != ENOTSUP)
            return err;
    }
    return 0;
}

int copyOwner(const struct stat &source, int destinationFd)
{
    struct stat now {};
    if (::fstat(destinationFd, &now) != 0)
        return errno;
    // Not permitted to give the file away (or the volume holds no owners): keep at least
    // the group where we belong to it, otherwise the file becomes ours, as with any
    // editor's save.
    const auto refusal = [](int err) { return err == EPERM || err == ENOSYS || err == ENOTSUP; };
    if (now.st_uid != source.st_uid || now.st_gid != source.st_gid) {
        if (::fchown(destinationFd, source.st_uid, source.st_gid) != 0) {
            const int err = errno;
            if (!refusal(err))
                return err;
            if (now.st_gid != source.st_gid && ::fchown(destinationFd, uid_t(-1), source.st_gid) != 0) {
                const int groupErr = errno;
                if (!refusal(groupErr))
                    return groupErr;
            }
        }
    }
    return 0;
}

int setModeBits(int fd, mode_t mode)
{
    if (::fchmod(fd, mode) == 0)
        return 0;
    const int err = errno;
    return volumeCannotHold(err, fd) ? 0 : err;
}

mode_t newFileMode()
{
    // umask() can only be read by setting it, which would race with other threads
    // creating files; the kernel reports it here since Linux 4.7.
    QFile status(QStringLiteral("/proc/self/status"));
    mode_t mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return mode_t(0666 & ~mask);
}

QByteArray randomLetters(int count)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local QRandomGenerator generator(QRandomGenerator::global()->generate());
    QByteArray name(count, Qt::Uninitialized);
    for (char &c : name)
        c = letters[generator.bounded(36)];
    return name;
}

void ignoreFileSizeSignal()
{
    // Looked at on every write, and once for each run's writer (its series): a child
    // process or a library may have put the default back since.
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
        && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    }
}

Fd openFolder(const QByteArray &folder, int &err)
{
    Fd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() && errno == EACCES) // searchable but not listable: no folder sync then
        fd = Fd(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    err = fd.valid() ? 0 : errno;
    return fd;
}

QByteArray pathOfOpenFile(int fd)
{
    char target[PATH_MAX];
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(opened.constData(), target, sizeof target);
    const QByteArray name = n > 0 && n < ssize_t(sizeof target) ? QByteArray(target, n) : QByteArray();
    return name.startsWith('/') && !name.endsWith(" (deleted)") ? name : QByteArray();
}

} // namespace safewrite

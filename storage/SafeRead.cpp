#include "storage/SafeWrite.h"

#include "storage/FileNames.h"
#include "storage/LargeBuffer.h"
#include "storage/SafeWritePosix.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <unistd.h>

// Reading a file whole: regular files only, never waiting on a FIFO, never opening a device.
using namespace safewrite;
using Status = FileResult::Status;

namespace {

// A run's page opened in its folder, which is kept for the page's write-back: a regular
// file of that name, looked at before it is opened (never a link, device or FIFO). Null
// where it is not so, and the page is then opened by its name as every other file is.
std::shared_ptr<const KeptFolder> openInKeptFolder(const QString &path, Fd &fd, struct stat &st)
{
    const QByteArray native = FileNames::nativeName(path);
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray name = native.mid(slash + 1);
    if (slash <= 0 || name.isEmpty() || name == "." || name == "..")
        return nullptr;
    std::shared_ptr<const KeptFolder> folder = KeptFolder::forPath(native.left(slash));
    if (!folder || ::fstatat(folder->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    fd = Fd(::openat(folder->fd(), name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        fd = Fd();
        return nullptr;
    }
    return folder;
}

} // namespace

FileResult safewrite::openForReading(const QString &path, Fd &fd, struct stat &st)
{
    const QByteArray native = FileNames::nativeName(path);
    // Look before opening: opening a device can have effects of its own.
    if (::stat(native.constData(), &st) != 0) {
        const int err = errno;
        struct stat lst {};
        const bool danglingLink = ::lstat(native.constData(), &lst) == 0;
        return danglingLink ? systemFailure(err, path) : pathFailure(err, native, path);
    }
    if (!S_ISREG(st.st_mode))
        return notRegular(path);
    // O_NONBLOCK: should a FIFO be put at the path meanwhile, the open does not wait.
    fd = Fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        return systemFailure(errno, path);
    if (::fstat(fd.get(), &st) != 0)
        return systemFailure(errno, path);
    if (!S_ISREG(st.st_mode))
        return notRegular(path);
    return FileResult();
}

ReadResult readWholeFile(const QString &path, qint64 sizeLimit, KeepFolder keep)
{
    ReadResult r;
    const auto fail = [&r](FileResult f) {
        static_cast<FileResult &>(r) = std::move(f);
        r.bytes.clear();
        return r;
    };
    Fd fd;
    struct stat st {};
    std::shared_ptr<const KeptFolder> folder = keep == KeepFolder::Yes ? openInKeptFolder(path, fd, st) : nullptr;
    if (!folder)
        if (FileResult opened = openForReading(path, fd, st); !opened.ok())
            return fail(std::move(opened));
    if (st.st_size > sizeLimit)
        return fail(
            failure(Status::TooBig, ErrorNumber::Overflow, 0, QLatin1String("larger than the size limit: ") + path));
    try {
        r.bytes = QByteArray(qsizetype(st.st_size), Qt::Uninitialized);
        adviseHugePages(r.bytes.data(), r.bytes.size());
    } catch (const std::bad_alloc &) {
        return fail(
            failure(Status::Failed, ErrorNumber::OutOfMemory, ENOMEM, QLatin1String("no memory to read ") + path));
    }
    qint64 got = 0;
    while (got < st.st_size) {
        const ssize_t n = ::read(fd.get(), r.bytes.data() + got, size_t(st.st_size - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(systemFailure(errno, path));
        }
        if (n == 0)
            return fail(failure(Status::ShortRead, ErrorNumber::PastEndOfFile, 0,
                                QLatin1String("ends before its size: ") + path));
        got += n;
    }
    // Taken before reading: a change during the read shows at the write-back.
    r.snapshot = snapshotOf(st);
    r.folder = std::move(folder);
    return r;
}

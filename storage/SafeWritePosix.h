#pragma once

// The system calls behind SafeWrite, each checked: no caller of these may lose an error.
// Internal to the platform's file code (SafeWrite.cpp, FileBlocks.cpp).

#include "storage/SafeWrite.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>

namespace safewrite {

// An open file descriptor, closed when it goes out of scope. Where the close can still
// report an error that matters (after writing), call closeChecked() instead.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Fd &operator=(Fd &&other) noexcept;
    ~Fd();

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Hands the descriptor over to the caller, who closes it.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Returns 0, or the errno of a failed close.
    int closeChecked();

private:
    int m_fd = -1;
};

// The program's error number for an errno (see the table in SafeWrite.h).
ErrorNumber errorNumberFor(int osError);

FileResult failure(FileResult::Status status, ErrorNumber errorNumber, int osError, const QString &what);
// A failure described by an errno; NotFound for ENOENT, Failed otherwise.
FileResult systemFailure(int osError, const QString &what);
FileResult notRegular(const QString &path);
// Another program saved the file since it was read.
FileResult changedOnDisk(const QString &path);
// For a path that names nothing: is it its folder that is missing (76, not 53)?
bool folderMissing(const QByteArray &native);
// A failure to reach a path: for a path that names nothing, a missing folder (76) is told
// apart from a missing file (53).
FileResult pathFailure(int err, const QByteArray &native, const QString &path);
// A link where the program's own file should be: refused, never followed.
FileResult linkAtOwnFile(const QString &path);

// What a file looks like now, for a later check that it is still as it was read.
FileSnapshot snapshotOf(const struct stat &st);

// Opens a regular file for reading as readWholeFile does: never a device, never waiting
// on a FIFO; st describes the open file.
FileResult openForReading(const QString &path, Fd &fd, struct stat &st);

// Writes all of data at the file's offset, looping on partial writes and EINTR.
// Returns 0 or the errno (ENOSPC when the system accepts nothing more without saying why).
int writeAll(int fd, const char *data, qint64 size);
int pwriteAll(int fd, const char *data, qint64 size, qint64 offset);
// The same for pieces, in one call where the system takes them all; the pieces are
// changed as they are written.
int writeAllPieces(int fd, iovec *pieces, size_t count, qint64 offset);
// Copies size bytes from one file to another at the given offsets.
int copyRange(int fromFd, qint64 fromOffset, int toFd, qint64 toOffset, qint64 size);

// Copies every extended attribute of the source to the destination, and gives it exactly
// the source's access ACL: a new file inherits its folder's default ACL, which the source
// may not have (and would then let others read the rewritten file). The source is read
// through sourceFd when it is open, else through sourcePath. Security labels the process
// may not set are left to the system's default.
int copyExtendedAttributes(int sourceFd, const char *sourcePath, int destinationFd);

// Gives the destination the source's owner and group where the process may. The mode is
// the caller's to set afterwards (a change of owner clears set-id bits).
int copyOwner(const struct stat &source, int destinationFd);

// Sets a file's mode bits. On a volume that keeps no modes of its own (FAT, exFAT, NTFS,
// SMB: every file shows the mode the mount gives) a refusal is no failure: the file keeps
// the volume's mode, as every file there does.
int setModeBits(int fd, mode_t mode);

// Letters and digits at random, for the names of the program's own files beside a page or
// in its records' folder. Drawn from a generator of the calling thread's own: the shared
// one takes a lock, which many writers at once wait on.
QByteArray randomLetters(int count);

// A folder opened to sync it and to make files in it; where it may be searched but not
// listed, opened as a path only (no folder sync then). Sets err to the errno where not.
Fd openFolder(const QByteArray &folder, int &err);

// Where an open file is, every link resolved, as the kernel names it; empty where that
// is no absolute path or the file was deleted since.
QByteArray pathOfOpenFile(int fd);

// The mode a newly created file gets: 0666 less the process's umask.
mode_t newFileMode();

// A file the system cannot write further (RLIMIT_FSIZE) must fail the write with EFBIG
// instead of killing the program with SIGXFSZ. Keeps a handler someone set.
void ignoreFileSizeSignal();

} // namespace safewrite

#pragma once

#include "storage/SafeWritePosix.h"

#include <QByteArray>
#include <QString>

#include <mutex>

#include <sys/stat.h>

// The program's own records (the write records, the run history) are trusted only as far
// as nobody else could have put them there: each folder from the data folder down is a
// real folder (never a link) of this user's that nobody else may write to, and each file
// read from them is a regular file of this user's, opened relative to its checked folder,
// never through a link and never waiting on a FIFO. Anything else is refused with the
// reason; a record in it is neither read nor followed.
namespace ownfiles {

struct Opened
{
    safewrite::Fd fd;
    int error = 0;   // the errno where nothing was opened (ENOENT: nothing there)
    QString refusal; // why it was not opened or is not trusted; empty on success
    bool ok() const { return fd.valid(); }
};

// A file known by its device and inode (the run history's second name of a user's page,
// which stays the page owner's).
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
};

// Why what `st` describes is not a folder, or a file, of ours; empty when it is. A
// regular file with the identity `alsoOf` counts as ours whoever owns it.
QString folderRefusal(const struct stat &st);
QString fileRefusal(const struct stat &st, const Identity *alsoOf = nullptr);

// The folder at an absolute path. With `make`, a missing folder is made 0700 (with any
// missing folders above it, 0700 too, whatever the umask) and one of ours is made 0700.
Opened openFolder(const QByteArray &path, bool make);
// The folder `name` inside a checked one; `make` as above.
Opened openFolderAt(int folderFd, const QByteArray &name, bool make);
// The file `name` inside a checked folder, with open's access flags (and O_CREAT,
// O_EXCL, O_TRUNC, O_APPEND); one it creates is 0600. Never a device, FIFO or socket.
Opened openFileAt(int folderFd, const QByteArray &name, int flags, const Identity *alsoOf = nullptr);

} // namespace ownfiles

// A folder of the program's own records below the data folder (its parent): private to
// the user (0700), made when it is asked for, asked for from the write-backs' worker
// threads, and opened checked as ownfiles says, the data folder first. Tests and
// benchmarks point it elsewhere.
class PrivateFolder
{
public:
    using DefaultFolder = QString (*)();
    explicit PrivateFolder(DefaultFolder defaultFolder) : m_default(defaultFolder) {}
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    // The folder's path; empty when there is none. Nothing is made or checked.
    QString path();
    // The folder, made when it is missing, checked with the data folder above it. The
    // refusal names the folder that is not trusted.
    ownfiles::Opened open();
    // What `path` names inside the folder: a file (with open's flags, as openFileAt) or,
    // with O_DIRECTORY, a folder; each folder on the way checked and the next opened
    // relative to it. The refusal names what is not trusted.
    ownfiles::Opened openInside(const QString &path, int flags, const ownfiles::Identity *alsoOf = nullptr);
    // An empty folder goes back to the default.
    void setOverride(const QString &folder);

private:
    std::mutex m_mutex;
    DefaultFolder m_default;
    QString m_override;
    // The folder as last opened and checked, for the many writes that look into it; opened
    // and checked again once it is gone or another folder is chosen.
    safewrite::Fd m_opened;
    QString m_openedFor;
};

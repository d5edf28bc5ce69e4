/*
 * Opens the program's own folder and what lies in it, checking type and owner, and for folders the
 * write permission of others, on the descriptor rather than the path. PrivateFolder::open makes
 * and opens the parent, then the folder relative to it, and keeps a duplicate for later calls.
 * openInside starts from there and goes down one name at a time, each opened relative to the
 * folder before it. A refusal carries an error number and a reason, to which the callers add the
 * path. m_mutex guards the override, the kept descriptor and the path it was opened for.
 */
#include "storage/PrivateFolder.h"
#include "storage/FileNames.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using safewrite::Fd;

namespace ownfiles {

namespace {

// Empty when nothing can be looked at there; failedOpen then falls back on the system's reason.
QString whatStandsThere(int folderFd, const char *name)
{
    struct stat st {};
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a symbolic link, not followed");
    return S_ISDIR(st.st_mode) ? QStringLiteral("a folder, not a file") : QStringLiteral("not a folder");
}

QString ownerRefusal(const struct stat &st)
{
    if (st.st_uid != ::geteuid())
        return QStringLiteral("owned by another user (uid %1)").arg(st.st_uid);
    return {};
}

// An open that failed, told by what stands there where a link (or, for a folder, a
// file) made it fail, else by the system's reason.
Opened failedOpen(int err, int folderFd, const char *name, bool wantedFolder)
{
    Opened o;
    o.error = err;
    // O_NOFOLLOW makes a link fail with ELOOP, but together with O_DIRECTORY Linux reports
    // ENOTDIR, the same as for a plain file. Only a look at the name tells the two apart.
    if (err == ELOOP || (wantedFolder && err == ENOTDIR))
        o.refusal = whatStandsThere(folderFd, name);
    if (o.refusal.isEmpty())
        o.refusal = QString::fromLocal8Bit(std::strerror(err));
    return o;
}

// Looks at what was opened; false, with the reason in o, where even that fails.
bool lookAt(const Fd &fd, struct stat &st, Opened &o)
{
    if (::fstat(fd.get(), &st) == 0)
        return true;
    o.error = errno;
    o.refusal = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// A folder of ours gets 0700 through its descriptor: the folder checked is the one changed.
Opened checkedFolder(Fd fd, int err, int folderFd, const char *name, bool make)
{
    if (!fd.valid())
        return failedOpen(err, folderFd, name, true);
    Opened o;
    struct stat st {};
    if (!lookAt(fd, st, o))
        return o;
    // Only a folder asked for with `make` is changed. st is brought up to date by hand, or a
    // folder just taken from 0775 to 0700 would be refused below for its old mode. If fchmod fails
    // the old mode is judged: 0755 still passes, 0775 does not.
    if (make && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0700
        && ::fchmod(fd.get(), 0700) == 0)
        st.st_mode = (st.st_mode & ~07777) | 0700;
    o.refusal = folderRefusal(st);
    if (o.refusal.isEmpty())
        o.fd = std::move(fd);
    else
        o.error = EPERM;
    return o;
}

// Tries the whole path first and climbs only while a parent is missing. With just /a there, /a/b/c
// fails with ENOENT, the inner call makes /a/b, and the last line makes c. EEXIST counts as
// success even if a file stands there, as the opening that follows finds that out.
int mkdirAll(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return 0;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0)
        return ENOENT;
    if (const int err = mkdirAll(path.left(slash)))
        return err;
    return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

} // namespace

QString folderRefusal(const struct stat &st)
{
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("not a folder");
    if (QString owner = ownerRefusal(st); !owner.isEmpty())
        return owner;
    // Others may read the folder, but not write to it: whoever can write to a folder can replace
    // the files in it.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("other users may write to it (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

QString fileRefusal(const struct stat &st, const Identity *alsoOf)
{
    // Reached for a link because openFileAt looks with O_PATH and O_NOFOLLOW, which opens the link
    // itself instead of failing.
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a symbolic link, not followed");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("not a regular file");
    // The file named by alsoOf may belong to another user. The type checks come before this, so it
    // must still be a regular file.
    if (alsoOf && quint64(st.st_dev) == alsoOf->device && quint64(st.st_ino) == alsoOf->inode)
        return {};
    return ownerRefusal(st);
}

Opened openFolder(const QByteArray &path, bool make)
{
    if (!path.startsWith('/')) {
        Opened o;
        o.error = EINVAL;
        o.refusal = QStringLiteral("not an absolute path");
        return o;
    }
    if (make)
        (void)mkdirAll(path); // what cannot be made shows in the open
    Fd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // errno means something only if the open failed, and checkedFolder uses it only then.
    return checkedFolder(std::move(fd), errno, AT_FDCWD, path.constData(), make);
}

// O_NOFOLLOW guards just the last part of a path. Given a single name below an open folder, there
// is no earlier part in which a link could be followed.
Opened openFolderAt(int folderFd, const QByteArray &name, bool make)
{
    if (make)
        (void)::mkdirat(folderFd, name.constData(), 0700);
    Fd fd(::openat(folderFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return checkedFolder(std::move(fd), errno, folderFd, name.constData(), make);
}

// Reading, or making a file with O_EXCL, opens with the caller's flags directly. Other writing
// first takes an O_PATH descriptor, which opens nothing for input or output, checks it, and only
// then opens the file for writing. An O_TRUNC among the flags therefore empties an existing file
// only after it has passed the check.
Opened openFileAt(int folderFd, const QByteArray &name, int flags, const Identity *alsoOf)
{
    Opened o;
    // Never blocking on a FIFO nor becoming a terminal's; the check below then refuses it.
    // A device, FIFO or socket is never opened for writing: opened for reading first
    // where the file is not made here, and checked before it is opened again to write.
    const int access = flags & O_ACCMODE;
    const int common = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const bool writes = access != O_RDONLY && !(flags & O_EXCL);
    Fd fd;
    bool onlyLookedAt = false;
    // Made by another process between the look and the making: looked at again.
    for (int attempt = 0; attempt < 2 && !fd.valid(); ++attempt) {
        fd = Fd(::openat(folderFd, name.constData(), writes ? O_PATH | O_NOFOLLOW | O_CLOEXEC : flags | common, 0600));
        onlyLookedAt = writes && fd.valid();
        // Only a missing name that may be created goes on to the making below; any other failure
        // is final.
        if (fd.valid() || !writes || errno != ENOENT || !(flags & O_CREAT))
            break;
        // O_EXCL makes a new file or fails with EEXIST, even on a link. A descriptor from here
        // already has the caller's access and needs no second opening; after EEXIST the next round
        // looks at what appeared.
        fd = Fd(::openat(folderFd, name.constData(), flags | O_EXCL | common, 0600));
        if (!fd.valid() && errno != EEXIST)
            break;
    }
    if (!fd.valid())
        return failedOpen(errno, folderFd, name.constData(), false);
    struct stat st {};
    if (!lookAt(fd, st, o))
        return o;
    o.refusal = fileRefusal(st, alsoOf);
    if (!o.refusal.isEmpty()) {
        o.error = S_ISREG(st.st_mode) ? EPERM : EINVAL;
        return o;
    }
    if (onlyLookedAt) {
        // The very file checked, opened again through its descriptor to write.
        const QByteArray same = "/proc/self/fd/" + QByteArray::number(fd.get());
        // O_CREAT and O_EXCL are dropped because the file exists. O_NOFOLLOW is not added here,
        // since the entry under /proc/self/fd is itself a link and has to be followed.
        Fd opened(::open(same.constData(), (flags & ~(O_CREAT | O_EXCL)) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!opened.valid()) {
            o.error = errno;
            o.refusal = QString::fromLocal8Bit(std::strerror(o.error));
            return o;
        }
        fd = std::move(opened);
    }
    o.fd = std::move(fd);
    return o;
}

} // namespace ownfiles

// The default is asked for at each call, under the lock, and not remembered.
QString PrivateFolder::path()
{
    std::lock_guard lock(m_mutex);
    return m_override.isEmpty() ? m_default() : m_override;
}

ownfiles::Opened PrivateFolder::open()
{
    // path() takes m_mutex itself, so it is called before the lock below.
    const QString chosen = path();
    {
        std::lock_guard lock(m_mutex);
        struct stat st {};
        // The kept descriptor serves only the same path, and only while the folder exists: a
        // removed folder has a link count of 0.
        if (m_opened.valid() && m_openedFor == chosen && ::fstat(m_opened.get(), &st) == 0 && st.st_nlink > 0) {
            ownfiles::Opened again;
            // The caller gets a duplicate, so closing it leaves the kept one open. If no duplicate
            // can be made, the folder is opened anew.
            again.fd = Fd(::fcntl(m_opened.get(), F_DUPFD_CLOEXEC, 0));
            if (again.ok())
                return again;
        }
    }
    const QByteArray native = FileNames::nativeName(chosen);
    // "/home/u/data/app" is split into the parent "/home/u/data" and the name "app".
    const qsizetype slash = native.lastIndexOf('/');
    if (chosen.isEmpty() || slash < 0) {
        ownfiles::Opened none;
        none.error = ENOENT;
        none.refusal = QStringLiteral("no data folder");
        return none;
    }
    // Made again should someone remove it while the program runs.
    const QByteArray data = slash == 0 ? QByteArray("/") : native.left(slash);
    ownfiles::Opened top = ownfiles::openFolder(data, true);
    if (!top.ok()) {
        top.refusal = FileNames::nameFromNative(data) + QLatin1String(": ") + top.refusal;
        return top;
    }
    ownfiles::Opened folder = ownfiles::openFolderAt(top.fd.get(), native.mid(slash + 1), true);
    if (!folder.ok()) {
        folder.refusal = chosen + QLatin1String(": ") + folder.refusal;
        return folder;
    }
    // The lock was not held during the opening, so two threads may both arrive here: the later
    // one's duplicate is kept, and each returns its own descriptor. m_openedFor records the path
    // really opened, so an override set meanwhile makes the next call open again.
    std::lock_guard lock(m_mutex);
    m_opened = Fd(::fcntl(folder.fd.get(), F_DUPFD_CLOEXEC, 0));
    m_openedFor = chosen;
    return folder;
}

ownfiles::Opened PrivateFolder::openInside(const QString &path, int flags, const ownfiles::Identity *alsoOf)
{
    const QString base = this->path();
    const auto refused = [&](const QString &what, const QString &why) {
        ownfiles::Opened o;
        o.error = EPERM;
        o.refusal = what + QLatin1String(": ") + why;
        return o;
    };
    // The slash belongs to the comparison: without it "/x/app2/f" would pass as inside "/x/app".
    // The folder itself is refused too.
    if (base.isEmpty() || !path.startsWith(base + QLatin1Char('/')))
        return refused(path, QStringLiteral("not inside ") + base);
    const QStringList names = path.mid(base.size() + 1).split(QLatin1Char('/'));
    // ".." would climb out of the folder; an empty name comes from a doubled or trailing slash.
    for (const QString &name : names)
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return refused(path, QStringLiteral("not a name of ours"));
    ownfiles::Opened at = open();
    QString reached = base;
    for (qsizetype i = 0; i < names.size() && at.ok(); ++i) {
        reached += QLatin1Char('/') + names.at(i);
        const QByteArray name = FileNames::nativeName(names.at(i));
        const bool last = i + 1 == names.size();
        // Folders on the way are opened but not made. With O_DIRECTORY the last name is opened as
        // a folder as well, and alsoOf plays no part.
        ownfiles::Opened next = !last || (flags & O_DIRECTORY)
                                    ? ownfiles::openFolderAt(at.fd.get(), name, false)
                                    : ownfiles::openFileAt(at.fd.get(), name, flags, alsoOf);
        if (!next.ok())
            next.refusal = reached + QLatin1String(": ") + next.refusal;
        // The folder above stays open until the name below it has been opened; a failure ends the
        // loop and is what the caller gets.
        at = std::move(next);
    }
    return at;
}

// An empty folder brings the default back. The kept descriptor is left alone, as open() compares
// the path it was opened for.
void PrivateFolder::setOverride(const QString &folder)
{
    std::lock_guard lock(m_mutex);
    m_override = folder;
}

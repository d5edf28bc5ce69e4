#pragma once

// Real file-system faults for tests: a small file system of its own that can be filled
// up, an ext4 image, a read-only view of a folder, immutable files, and work done in a
// child process (as the unprivileged user nobody, or under a file-size limit, or to be
// killed). Mounting needs root; a fixture that cannot be had says why, and the test
// skips with that reason:
//
//     FaultFixtures::TmpfsMount fs(256 * 1024);
//     if (!fs.ok())
//         QSKIP(qPrintable(fs.why()));

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FaultFixtures {

// A file's bytes as a test sees them, "<unreadable>" when it cannot be opened.
inline QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Puts bytes into a file behind the program's back, as another program would.
inline bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// Every call by which a write changes something on the disk; a kill on entering one
// of them catches the write just after the one before. (Opening is left out: the
// program's own start opens hundreds of files, and the call after each creation is
// in this list.)
inline constexpr char kWriteCalls[] = "pwrite64,write,ftruncate,fallocate,fdatasync,fsync,syncfs,copy_file_range,flock,"
                                      "fchmod,fchown,fsetxattr,link,linkat,rename,renameat,renameat2,unlink,unlinkat";

// Empty when strace is not installed; the tests that aim kills with it then skip.
inline QString strace()
{
    return QStandardPaths::findExecutable(QStringLiteral("strace"));
}

// Runs a child (program and arguments) under strace. With a call and n > 0, the child
// is killed on entering the n-th call of it; the writing calls it made are counted into
// `calls` where given. `straceOptions` go before the child: "-E NAME=value" adds to its
// environment, "-P path" narrows tracing, counting and the kill to the calls on that
// path (a folder: also the calls relative to it). Returns false when the run did not
// end in time.
inline bool runTraced(const QStringList &child, const QString &call, int n, std::map<QString, int> *calls = nullptr,
                      const QString &workingDirectory = QString(), const QStringList &straceOptions = {})
{
    QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("trace"));
    QStringList args{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), log,
                     QStringLiteral("-e"), QStringLiteral("trace=") + QLatin1String(kWriteCalls)};
    args += straceOptions;
    if (n > 0)
        args << QStringLiteral("-e") << QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(n);
    QProcess p;
    p.setWorkingDirectory(workingDirectory);
    p.start(strace(), args + child);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    if (calls) {
        static const QRegularExpression callName(QStringLiteral("^(?:\\d+\\s+)?(\\w+)\\("));
        for (const QString &line : QString::fromLocal8Bit(contentOf(log)).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = callName.match(line);
            if (m.hasMatch())
                ++(*calls)[m.captured(1)];
        }
    }
    return true;
}

// A test's own mounts (a small tmpfs, a read-only view) stay in a mount namespace of
// its own, so no other program (another test listing the volumes) sees them come and
// go. Called first in main; without the right to do so the mount tests skip anyway.
inline void usePrivateMountNamespace()
{
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        (void)::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

inline QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Runs work in a forked child and returns its exit code, or 128 + the signal that ended
// it. The child leaves with _exit, so nothing of the test's state is torn down twice.
inline int runInChild(const std::function<int()> &work)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        ::_exit(work());
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The exit code of a child that could not give up root.
constexpr int kCannotDropPrivileges = 125;

struct Nobody
{
    uid_t uid = 65534;
    gid_t gid = 65534;
};

inline Nobody nobody()
{
    Nobody n;
    if (const passwd *pw = ::getpwnam("nobody")) {
        n.uid = pw->pw_uid;
        n.gid = pw->pw_gid;
    }
    if (const group *gr = ::getgrnam("nogroup"))
        n.gid = gr->gr_gid;
    return n;
}

// Runs work in a child process as nobody:nogroup without supplementary groups, so that
// permission checks are the kernel's own (root passes all of them). Returns the work's
// exit code, kCannotDropPrivileges when the test does not run as root.
inline int runAsNobody(const std::function<int()> &work)
{
    if (::geteuid() != 0)
        return kCannotDropPrivileges;
    const Nobody who = nobody();
    return runInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(who.gid, who.gid, who.gid) != 0
            || ::setresuid(who.uid, who.uid, who.uid) != 0 || ::geteuid() == 0)
            return kCannotDropPrivileges;
        return work();
    });
}

// Runs work in a child whose files may not grow beyond limitBytes (as under ulimit -f).
// SIGXFSZ is left at its default, so a write helper that does not guard against it
// kills the child (the exit code is then 128 + SIGXFSZ).
inline int runWithFileSizeLimit(rlim_t limitBytes, const std::function<int()> &work)
{
    return runInChild([&] {
        const rlimit limit{limitBytes, limitBytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return kCannotDropPrivileges;
        ::signal(SIGXFSZ, SIG_DFL);
        return work();
    });
}

// A mount point of its own; unmounted (lazily, so an open file cannot keep it) when done.
class MountPoint
{
public:
    MountPoint() = default;
    MountPoint(const MountPoint &) = delete;
    MountPoint &operator=(const MountPoint &) = delete;
    virtual ~MountPoint()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool ok() const { return m_mounted && m_why.isEmpty(); }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

protected:
    bool mountSystemCall(const char *source, const char *type, unsigned long flags, const char *options)
    {
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder for a mount point"));
        if (::mount(source, QFile::encodeName(m_dir.path()).constData(), type, flags, options) != 0)
            return fail(QStringLiteral("this machine does not allow the test to mount %1 (%2); "
                                       "the test needs root and mount rights")
                            .arg(QLatin1String(type ? type : "a bind mount"), systemError(errno)));
        m_mounted = true;
        return true;
    }
    bool fail(const QString &why)
    {
        m_why = why;
        return false;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

// A tmpfs of the given size: a disk that fills up for real, with user xattrs.
class TmpfsMount : public MountPoint
{
public:
    explicit TmpfsMount(qint64 sizeBytes)
    {
        const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0755";
        mountSystemCall("tmpfs", "tmpfs", 0, options.constData());
    }
};

// An ext4 file system in an image file, loop-mounted: for what tmpfs lacks. With
// imageFolder, the (sparse) image lives there: on a small tmpfs, filling that up makes
// the device under the file system fail while the file system still takes writes, so
// the error shows only when the data is synced.
class Ext4LoopMount : public MountPoint
{
public:
    explicit Ext4LoopMount(qint64 sizeBytes, const QString &imageFolder = QString())
    {
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.ext4"),
                                                            {"/usr/sbin", "/sbin", "/usr/bin"});
        if (mkfs.isEmpty()) {
            fail(QStringLiteral("mkfs.ext4 is not installed (Debian package e2fsprogs)"));
            return;
        }
        const QString image = QDir(imageFolder.isEmpty() ? m_imageDir.path() : imageFolder)
                                  .filePath(QStringLiteral("fs.img"));
        QFile img(image);
        if (!img.open(QIODevice::WriteOnly) || !img.resize(sizeBytes)) {
            fail(QStringLiteral("cannot create the image file"));
            return;
        }
        img.close();
        if (QProcess::execute(mkfs, {"-q", "-F", "-m", "0", image}) != 0) {
            fail(QStringLiteral("mkfs.ext4 failed"));
            return;
        }
        if (QProcess::execute(QStringLiteral("mount"), {"-o", "loop", image, m_dir.path()}) != 0) {
            fail(QStringLiteral("this machine does not allow the test to loop-mount an ext4 image "
                                "(needs root and a loop device)"));
            return;
        }
        m_mounted = true;
    }
    ~Ext4LoopMount() override
    {
        // The loop device is freed only by a real unmount; try that first.
        if (m_mounted && ::umount(QFile::encodeName(m_dir.path()).constData()) == 0)
            m_mounted = false;
    }

private:
    QTemporaryDir m_imageDir;
};

// A second, read-only view of a folder (mount --bind, then remount ro,bind).
class ReadOnlyBindMount : public MountPoint
{
public:
    explicit ReadOnlyBindMount(const QString &folder)
    {
        if (!mountSystemCall(QFile::encodeName(folder).constData(), nullptr, MS_BIND, nullptr))
            return;
        if (::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                    MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            fail(QStringLiteral("cannot remount the bind mount read-only: ") + systemError(errno));
    }
};

// Fills the file system that holds folder until not one more byte fits. Returns false
// when the file system did not fill up (then the test cannot show a full disk).
inline bool fillFileSystem(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray chunk(64 * 1024, 'f');
    bool full = false;
    for (qsizetype size : {qsizetype(64 * 1024), qsizetype(4096), qsizetype(1)}) {
        for (;;) {
            const ssize_t n = ::write(fd, chunk.constData(), size_t(size));
            if (n < 0 && errno == ENOSPC) {
                full = true;
                break;
            }
            if (n <= 0) {
                ::close(fd);
                return false;
            }
        }
    }
    ::close(fd);
    return full;
}

// Sets or clears the immutable flag (chattr +i / -i). Returns the errno, 0 on success.
inline int setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int flags = 0;
    int err = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        err = errno;
    } else {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            err = errno;
    }
    ::close(fd);
    return err;
}

// The names in a folder that are not the given ones: leftovers of a failed write.
inline QStringList namesBesides(const QString &folder, const QStringList &expected)
{
    QStringList extra;
    const QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot);
    for (const QString &name : all)
        if (!expected.contains(name))
            extra << name;
    return extra;
}

} // namespace FaultFixtures

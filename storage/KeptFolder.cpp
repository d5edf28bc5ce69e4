#include "storage/KeptFolder.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::shared_ptr<const KeptFolder> KeptFolder::forPath(const QByteArray &path)
{
    // Only looked up while some page of it is still held: the thread keeps no folder open.
    thread_local std::weak_ptr<const KeptFolder> last;
    // And only while the path still names it: a folder moved away and another put in its
    // place would otherwise have the pages read after that read and written in the one
    // moved away.
    if (std::shared_ptr<const KeptFolder> held = last.lock(); held && held->path() == path) {
        struct stat now = {};
        if (::stat(path.constData(), &now) == 0 && quint64(now.st_dev) == held->m_device
            && quint64(now.st_ino) == held->m_inode)
            return held;
    }
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) // searchable but not listable: no folder sync then
        fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0)
        return nullptr;
    std::shared_ptr<const KeptFolder> opened(new KeptFolder(fd, path, quint64(st.st_dev), quint64(st.st_ino)));
    last = opened;
    return opened;
}

KeptFolder::~KeptFolder()
{
    ::close(m_fd);
}

QByteArray KeptFolder::resolvedPath() const
{
    std::call_once(m_resolving, [this] {
        char target[PATH_MAX];
        const QByteArray opened = "/proc/self/fd/" + QByteArray::number(m_fd);
        const ssize_t n = ::readlink(opened.constData(), target, sizeof target);
        const QByteArray name = n > 0 && n < ssize_t(sizeof target) ? QByteArray(target, n) : QByteArray();
        if (name.startsWith('/') && !name.endsWith(" (deleted)"))
            m_resolved = name;
    });
    return m_resolved;
}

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
    if (std::shared_ptr<const KeptFolder> held = last.lock(); held && held->path() == path)
        return held;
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
    std::shared_ptr<const KeptFolder> opened(new KeptFolder(fd, path, quint64(st.st_dev)));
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

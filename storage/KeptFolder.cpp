#include "storage/KeptFolder.h"

#include "storage/SafeWritePosix.h"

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
    int err = 0;
    safewrite::Fd fd = safewrite::openFolder(path, err);
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0)
        return nullptr;
    std::shared_ptr<const KeptFolder> opened(
        new KeptFolder(fd.release(), path, quint64(st.st_dev), quint64(st.st_ino)));
    last = opened;
    return opened;
}

KeptFolder::~KeptFolder()
{
    ::close(m_fd);
}

QByteArray KeptFolder::resolvedPath() const
{
    std::call_once(m_resolving, [this] { m_resolved = safewrite::pathOfOpenFile(m_fd); });
    return m_resolved;
}

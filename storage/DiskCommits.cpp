#include "storage/DiskCommits.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// syncfs reports write-back errors since Linux 5.8; before, it said nothing of them.
bool syncfsReportsErrors()
{
    static const bool reports = [] {
        utsname name {};
        int major = 0;
        int minor = 0;
        return ::uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2
               && (major > 5 || (major == 5 && minor >= 8));
    }();
    return reports;
}

// File systems whose sync writes every file's data and every name it holds, here and
// now: no network, no user-space server behind it.
bool commitsEverything(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2, ext3, ext4
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC: // nothing to sync
        return true;
    default:
        return false;
    }
}

} // namespace

qint64 DiskCommits::unsyncedBytes()
{
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[8192];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    qint64 total = 0;
    int found = 0;
    for (const char *key : {"\nDirty:", "\nWriteback:"}) {
        const char *at = std::strstr(text, key);
        long long kib = 0;
        if (at && std::sscanf(at + std::strlen(key), "%lld", &kib) == 1) {
            total += qint64(kib) * 1024;
            ++found;
        }
    }
    return found == 2 ? total : -1;
}

namespace {
std::atomic<qint64> g_othersDirtyLimit{DiskCommits::kOthersDirtyLimit};
}

qint64 DiskCommits::othersDirtyLimit() { return g_othersDirtyLimit.load(); }
void DiskCommits::setOthersDirtyLimit(qint64 bytes) { g_othersDirtyLimit.store(bytes); }

DiskCommits::DiskCommits() : m_othersWait(unsyncedBytes() > othersDirtyLimit()) {}

DiskCommits::~DiskCommits()
{
    for (const FileSystem &fs : m_fileSystems)
        ::close(fs.fd);
}

DiskCommits::Member DiskCommits::enlist(int fd, std::optional<quint64> device)
{
    Member member = enlistShared(fd, device);
    if (!member.valid())
        m_anyRefused.store(true, std::memory_order_relaxed);
    return member;
}

DiskCommits::Member DiskCommits::enlistShared(int fd, std::optional<quint64> known)
{
    struct stat st {};
    if (m_othersWait || !syncfsReportsErrors() || (!known && ::fstat(fd, &st) != 0))
        return {};
    const quint64 device = known ? *known : quint64(st.st_dev);
    std::lock_guard lock(m_mutex);
    if (std::find(m_refused.begin(), m_refused.end(), device) != m_refused.end())
        return {};
    auto found = std::find_if(m_fileSystems.begin(), m_fileSystems.end(),
                              [&](const FileSystem &fs) { return fs.device == device; });
    if (found == m_fileSystems.end()) {
        // Kept open, it hears of the failures from now on (its open description's
        // cursor: the writer's descriptor it was duplicated from is closed long before
        // the last sync). A folder open only as a path cannot be synced.
        const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (own < 0 || (::fcntl(own, F_GETFL) & O_PATH)) {
            if (own >= 0)
                ::close(own);
            return {};
        }
        if (!commitsEverything(own)) {
            ::close(own);
            m_refused.push_back(device);
            return {};
        }
        FileSystem fs;
        fs.device = device;
        fs.fd = own;
        m_fileSystems.push_back(fs);
        found = m_fileSystems.end() - 1;
    }
    return {int(found - m_fileSystems.begin()), ++m_sequence, device};
}

int DiskCommits::commit(const Member &member)
{
    Q_ASSERT(member.valid());
    std::unique_lock lock(m_mutex);
    // A sync under way may have started before the caller's last write: the next one.
    const quint64 needed = m_fileSystems[size_t(member.fileSystem)].started + 1;
    while (m_fileSystems[size_t(member.fileSystem)].done < needed) {
        FileSystem &fs = m_fileSystems[size_t(member.fileSystem)];
        if (fs.busy) {
            m_roundDone.wait(lock);
            continue;
        }
        fs.busy = true;
        const quint64 round = ++fs.started;
        const int fd = fs.fd;
        lock.unlock();
        const int err = ::syncfs(fd) == 0 ? 0 : errno;
        lock.lock();
        FileSystem &after = m_fileSystems[size_t(member.fileSystem)];
        if (err) {
            // Whose write-back failed is not told: every write that may have been under
            // way by now fails.
            after.failedUpTo = m_sequence;
            after.error = err;
        }
        after.done = round;
        after.busy = false;
        m_roundDone.notify_all();
    }
    const FileSystem &fs = m_fileSystems[size_t(member.fileSystem)];
    return member.sequence <= fs.failedUpTo ? fs.error : 0;
}

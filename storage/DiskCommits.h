#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

// The syncs of many durable writes done together (a run's write-backs), shared: every
// write that waits for the disk joins the next sync of its whole file system (syncfs),
// so that a few syncs carry the new content of hundreds of files, the history's records
// and copies beside them, where each file's own sync would cost a commit of the file
// system each (and the writes of the records a second one).
//
// Only where that sync stands for each file's own: a local file system that commits
// everything it holds (ext2/3/4, XFS, Btrfs, F2FS, tmpfs) on a system that tells the
// sync about any write-back that failed since (Linux 5.8 on). Elsewhere enlist() says
// no, and the writer syncs its file itself.
//
// A failed write-back shows only as a failed sync of its file system, not of a file:
// every write enlisted before such a failure was reported fails, the ones committed in
// the same sync and the ones still under way alike (the failure may have been theirs).
class DiskCommits
{
public:
    struct Member
    {
        int fileSystem = -1;
        quint64 sequence = 0;
        quint64 device = 0; // of the file system, for writers that share the commit
        bool valid() const { return fileSystem >= 0; }
    };

    // The choice is made here, for all the writes enlisted in this: where more unsynced
    // data of other programs waits than othersDirtyLimit() (the system's Dirty and
    // Writeback), a sync of the file system would first write all of that out, and each
    // writer syncs its own file instead.
    DiskCommits();
    ~DiskCommits();
    static constexpr qint64 kOthersDirtyLimit = qint64(256) << 20;
    static qint64 othersDirtyLimit();
    // Tests that make the shared sync fail set it out of reach of the machine's other work.
    static void setOthersDirtyLimit(qint64 bytes);
    // The system's data waiting to be written, in bytes; -1 where it cannot be told.
    static qint64 unsyncedBytes();
    DiskCommits(const DiskCommits &) = delete;
    DiskCommits &operator=(const DiskCommits &) = delete;

    // Before a write's first byte, with a descriptor of the folder it writes in (or of a
    // file there): its place in the commits of that file system, or an invalid member
    // where the file system's sync does not stand for the file's. `device`: the
    // descriptor's, where the caller knows it already.
    Member enlist(int fd, std::optional<quint64> device = std::nullopt);
    // After the write: waits for a sync of the member's file system that started after
    // this call. 0, or the errno of the sync that failed.
    int commit(const Member &member);
    // Whether enlist() said no to a write since this was made: that writer syncs its
    // file by itself, and waits the disk's time for each.
    bool anyRefused() const { return m_anyRefused.load(std::memory_order_relaxed); }

private:
    struct FileSystem
    {
        quint64 device = 0;
        int fd = -1; // opened at the first enlist, so it hears of every failure after
        quint64 started = 0;
        quint64 done = 0;
        bool busy = false;
        quint64 failedUpTo = 0; // members up to this sequence number fail
        int error = 0;
    };

    Member enlistShared(int fd, std::optional<quint64> device);

    std::mutex m_mutex;
    std::condition_variable m_roundDone;
    std::vector<FileSystem> m_fileSystems;
    std::vector<quint64> m_refused; // devices whose own sync does not stand for a file's
    quint64 m_sequence = 0;
    std::atomic<bool> m_anyRefused{false};
    bool m_othersWait = false; // too much of other programs' data would hold up a shared sync
};

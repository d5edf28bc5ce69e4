#pragma once

#include <QByteArray>

#include <memory>
#include <mutex>

// The folder a run's page was read from, open for as long as a snapshot of one of its
// pages is held: the page's write-back looks at the page, makes its temporary file and
// renames it through this descriptor, so that a run opens each of its folders once, not
// once for each page. It is let go with the last snapshot of its pages, and a folder
// held open by nothing keeps no volume from being unmounted.
class KeptFolder
{
public:
    // The folder `path` (as the page's path names it), opened now unless the calling
    // thread's last one is still held and the path still names it; nothing where it
    // cannot be opened.
    static std::shared_ptr<const KeptFolder> forPath(const QByteArray &path);

    KeptFolder(const KeptFolder &) = delete;
    KeptFolder &operator=(const KeptFolder &) = delete;
    ~KeptFolder();

    int fd() const { return m_fd; }
    const QByteArray &path() const { return m_path; }
    quint64 device() const { return m_device; }
    // Where it is with every link resolved, looked up once; empty where it cannot be told.
    QByteArray resolvedPath() const;

private:
    KeptFolder(int fd, const QByteArray &path, quint64 device, quint64 inode)
        : m_fd(fd), m_path(path), m_device(device), m_inode(inode)
    {}

    int m_fd;
    QByteArray m_path;
    quint64 m_device;
    quint64 m_inode;
    mutable std::once_flag m_resolving;
    mutable QByteArray m_resolved;
};

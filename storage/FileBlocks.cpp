/*
 * Reads a file through a descriptor that the reader holds, keeping the outcome of the opening and
 * of each read in one result. readFileStart calls readInto until it has the bytes it wants, then
 * takes over the reader's failure, if any. A failed result is not reset, so later calls of
 * readInto return false at once.
 */
#include "storage/FileBlocks.h"

#include "storage/SafeWritePosix.h"

#include <cerrno>
#include <new>

#include <unistd.h>

using namespace safewrite;

FileBlockReader::FileBlockReader(const QString &path) : m_fd(std::make_unique<Fd>())
{
    struct stat st {};
    m_result = openForReading(path, *m_fd, st);
    if (m_result.ok())
        m_size = qint64(st.st_size);
}

FileBlockReader::~FileBlockReader() = default;

int FileBlockReader::fd() const
{
    return m_fd->get();
}

bool FileBlockReader::readInto(QByteArray &to, qint64 maxBytes)
{
    if (!ok() || maxBytes <= 0)
        return false;
    // New bytes go in behind this size, and a failed read cuts back to it, so what the caller had
    // already gathered stays.
    const qsizetype before = to.size();
    try {
        to.resize(before + qsizetype(maxBytes));
    } catch (const std::bad_alloc &) {
        m_result = failure(FileResult::Status::Failed, ErrorNumber::OutOfMemory, ENOMEM,
                           QStringLiteral("no memory for a block"));
        return false;
    }
    for (;;) {
        const ssize_t n = ::read(m_fd->get(), to.data() + before, size_t(maxBytes));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_result = systemFailure(errno, QStringLiteral("reading a block"));
            to.truncate(before);
            return false;
        }
        // A read may give less than asked: with 10 bytes held and 100 asked for, a read of 30
        // leaves 40. At the end of the file n is 0, and false is returned with ok() still true.
        to.truncate(before + n);
        return n > 0;
    }
}

FileStart readFileStart(const QString &path, qint64 maxBytes)
{
    FileStart start;
    FileBlockReader reader(path);
    start.fileSize = reader.size();
    // After a failed opening the size is 0, so nothing is reserved or read.
    const qint64 wanted = qMin(reader.size(), maxBytes);
    try {
        start.bytes.reserve(qsizetype(wanted));
    } catch (const std::bad_alloc &) {
        static_cast<FileResult &>(start) = failure(FileResult::Status::Failed, ErrorNumber::OutOfMemory, ENOMEM, path);
        return start;
    }
    while (reader.ok() && start.bytes.size() < wanted
           && reader.readInto(start.bytes, wanted - start.bytes.size())) {
    }
    if (!reader.ok()) {
        static_cast<FileResult &>(start) = reader.result();
        start.bytes.clear();
        return start;
    }
    if (start.bytes.size() < wanted) { // the file was shorter than its size said
        static_cast<FileResult &>(start) = failure(FileResult::Status::ShortRead, ErrorNumber::PastEndOfFile, 0,
                                                   QLatin1String("ends before its size: ") + path);
        start.bytes.clear();
        return start;
    }
    start.cut = start.fileSize > start.bytes.size();
    return start;
}

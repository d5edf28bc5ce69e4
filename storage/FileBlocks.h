#pragma once

#include "storage/SafeWrite.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace safewrite { class Fd; }

// Reading a file too big to hold whole: block by block, or only its start. The file is
// opened as readWholeFile opens it (regular files only, never waiting on a FIFO).
class FileBlockReader
{
public:
    explicit FileBlockReader(const QString &path);
    ~FileBlockReader();
    FileBlockReader(const FileBlockReader &) = delete;
    FileBlockReader &operator=(const FileBlockReader &) = delete;

    // The opening's result, or the failure of the last read.
    const FileResult &result() const { return m_result; }
    bool ok() const { return m_result.ok(); }
    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    // The open file, for a caller reading it its own way.
    int fd() const;

    // Appends up to maxBytes further bytes to `to`: false at the end of the file and
    // after a failure (then ok() is false).
    bool readInto(QByteArray &to, qint64 maxBytes);

private:
    FileResult m_result;
    std::unique_ptr<safewrite::Fd> m_fd;
    qint64 m_size = 0;
};

// The first maxBytes bytes of a file, or all of it when it is not larger; `cut` says
// whether bytes were left out.
struct FileStart : ReadResult
{
    bool cut = false;
    qint64 fileSize = 0;
};
FileStart readFileStart(const QString &path, qint64 maxBytes);

#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing users' files without ever leaving them damaged. Every command
// that writes a user's file or one of the program's own goes through here.

// What a file looked like when it was read; a write-back checks it again so that a
// file another program saved meanwhile is not overwritten.
struct FileSnapshot
{
    bool valid = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
};

// errorNumber follows the numbering the program's messages use:
// 53 file not found, 57 device I/O error, 61 disk full, 70 permission denied,
// 75 path/file access error (not a regular file, a link loop, changed on disk).
struct FileResult
{
    enum class Status { Ok, NotFound, NotRegular, TooBig, ShortRead, Changed, Failed };
    Status status = Status::Ok;
    int errorNumber = 0;
    QString detail; // for the developer's eyes (strerror), never parsed
    bool ok() const { return status == Status::Ok; }
};

struct ReadResult : FileResult
{
    QByteArray bytes;
    FileSnapshot snapshot;
};

// Reads a regular file whole (a link is followed). Larger than sizeLimit → TooBig;
// fewer bytes than its size → ShortRead. Never blocks on a FIFO.
ReadResult readWholeFile(const QString &path, qint64 sizeLimit);

// Replaces the file's content with bytes: through a synced temporary file renamed over
// it, keeping mode, owner, group and extended attributes; a file with several hard
// links is rewritten in place behind a synced copy. With a valid `expected`, a file
// whose size or modification time changed since is not written (Changed).
FileResult writeFileSafely(const QString &path, const QByteArray &bytes,
                           const FileSnapshot &expected = FileSnapshot());

// For a file whose text a run did not change: checks that it could be written (the
// same failures as writeFileSafely) and touches its modification time.
FileResult touchUnchanged(const QString &path, const FileSnapshot &expected);

// Appends one record to a log file in a single checked write, then closes it and
// checks the close. Creates the file when missing.
FileResult appendRecord(const QString &path, const QByteArray &record);

// Leftover temporary files of ours (from a kill) are never taken for files to process.
bool isSafeWriteTemporary(const QString &fileName);

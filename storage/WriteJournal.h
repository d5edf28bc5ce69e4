#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// The write helper's intent records. Before the write helper touches anything beside a
// user's file, a small record in the program's data folder (never beside the user's
// pages) says what it is about to do, so that after a kill the next start of the program
// can finish or undo it and remove what the write left behind. One record per write in
// flight (or per writer, for a run's writes one after another), locked (flock) by the
// process writing: a record that no process holds belongs to a write that was cut short.
// A file being written is claimed besides, by a lock on one byte of "writes.lock" in the
// same folder (its place chosen by the file's device and inode), which another process
// writing the same file finds taken.
//
// A record is a short text file, one "key: value" per line, paths percent-encoded, the
// first line naming the format and its version, the last line "end" (a record without
// it was cut while being written, before anything it names existed):
//
//     valdrix-write-intent 1
//     kind: in-place                         (or "replace")
//     file: /home/ann/site/page.htm
//     device: 2049
//     inode: 1835012
//     copy: /home/ann/site/.valdrix-tmp-old-k3j5x0a9zq      (in-place: synced old content)
//     temporary: /home/ann/site/.valdrix-tmp-r8w2m4c1b7     (replace: the new content)
//     old-size: 5120
//     old-xxh3: 9f0c2b7e11d4a6c3
//     new-size: 5098
//     new-xxh3: 1a2b3c4d5e6f7081
//     left-size: 4000                         (kept for a later start: the file as found)
//     left-xxh3: 77aa0c2b7e11d4a6
//     end
//
// An in-place record is synced before the file is touched; a replace record is not (a
// rename leaves the file whole anyway; the record only lets a leftover temporary file be
// recognised as ours). Sizes and hashes of contents that are not known are left out.
namespace WriteJournal {

struct Intent
{
    enum class Kind { Replace, InPlace };
    Kind kind = Kind::Replace;
    QByteArray file; // absolute path
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray copy;      // absolute path of the old content's copy, or empty
    QByteArray temporary; // absolute path of the new content's temporary file, or empty
    qint64 oldSize = -1;  // -1: not known
    quint64 oldHash = 0;
    qint64 newSize = -1;
    quint64 newHash = 0;
    // The file as a start that could not set it right found it ("left-size", "left-xxh3"):
    // a record kept for a later start puts the old content back only over that.
    qint64 leftSize = -1;
    quint64 leftHash = 0;
};

QByteArray encode(const Intent &intent);
// False for a record that is cut short or of a format this program does not know.
bool decode(const QByteArray &text, Intent &intent);

quint64 hashOf(const char *data, qint64 size);
// Hashes the first size bytes of an open file. Returns 0 or the errno.
int hashOfFile(int fd, qint64 size, quint64 &hash);

// The folder of the records: the program's data folder + "/journal", created when first
// needed. Tests point it elsewhere; an empty folder goes back to the default.
QString folder();
void setFolder(const QString &folder);

// The record of one write in flight. Removed by the destructor (the write has removed or
// renamed whatever it named) unless keep() was called; a kept record stays for the
// recovery, as does one whose process was killed.
class Record
{
public:
    Record() = default;
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;
    ~Record();

    // Creates the record of a write of `file` (null for a file about to be created),
    // locked by this process. Returns 0 or the errno; EBUSY: another process is writing
    // the same file now.
    int open(const struct stat *file);
    // A record of one writer's writes one after another (a run's write-back worker),
    // made once: each write rewrites it (unsynced) instead of making and removing a
    // record of its own, which many writes at once would wait on in the one folder.
    // For replacing writes only: after a kill it names at most the one temporary file
    // left. Removed by the destructor.
    int openSeries();
    // The next write of a series: `file` (null for a new one) is claimed against other
    // processes as open() does. Returns 0, EBUSY, or ENOLCK where no claim can be made
    // (the write then needs a record of its own). end() gives it up again.
    int begin(const struct stat *file);
    void end();
    // Writes (or rewrites) the record's content; durable: synced with its name.
    int write(const Intent &intent, bool durable);
    bool isOpen() const { return m_fd >= 0; }
    // Leaves the record for the recovery.
    void keep();
    // Removes the record now.
    void discard();
    // Removes the record's file but keeps the claim on the file being written.
    void removeFile();
    // settlePending() for the writes of an open series, through the records' folder it
    // checked when it was made.
    bool settlePendingOf(const struct stat &file) const;

private:
    int openFolder();
    void closeFolder();

    int m_fd = -1;
    int m_folder = -1;    // the records' folder, checked, while the record is open
    QByteArray m_name;    // the record's name in it
    qint64 m_claim = -1;  // the claim on the file being written, or -1
    int m_claimFd = -1;   // the lock file it is held through
    qint64 m_size = 0;    // of the content written last
    bool m_named = false; // its folder entry was synced already
    bool m_series = false; // made by openSeries()
};

struct Recovery
{
    int settled = 0;       // records finished or undone, and removed
    QStringList unsettled; // what could not be set right (the record stays for a later start)
};

// Finishes or undoes every record no process holds: a file rewritten in place gets back
// exactly its old or its new content (judged by size and hash) under all its names, the
// copies and temporary files the records name are removed, then the records. Called once
// at the start of the program; safe to call again at any time.
Recovery recoverPending();

// The same for the record of one file, should there be one that no process holds.
// Returns true when a record was found and handled (the file may have changed).
bool settlePending(const struct stat &file);

} // namespace WriteJournal

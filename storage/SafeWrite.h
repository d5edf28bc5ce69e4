#pragma once

#include "storage/DiskCommits.h"
#include "storage/ErrorNumber.h"
#include "storage/KeptFolder.h"
#include "storage/PiecedBytes.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace WriteJournal {
class Record;
}

// Reading and writing users' files without ever leaving them damaged. Every command
// that writes a user's file or one of the program's own goes through here.
//
// Only regular files are read or written; a symbolic link is followed to its target and
// the link itself stays. The program's own files in the application folder are the
// exception: a link there is refused, never followed (writeOwnFile, appendRecord), so
// that a link planted beside the program cannot make it write elsewhere. A failure, or a kill of the program at any moment, leaves a
// file with either its old or its new content, never a truncated one, and a rewritten
// file keeps its mode bits, owner, group, extended attributes (ACLs among them) and
// hard links. Its access ACL is exactly the old one (none where it had none), whatever
// default ACL its folder has. On a volume that holds no modes or owners (FAT, exFAT,
// NTFS, SMB) the file has whatever the volume gives every file. (A file with several hard
// links is rewritten in place; killed during that write it can be caught half-written,
// with the synced copy of its old content beside it, named ".valdrix-tmp-old-...". The
// write's record in WriteJournal lets the next start, or the next write of that file,
// finish or undo it: see WriteJournal.h.)
//
// Error numbers (FileResult::errorNumber, named in ErrorNumber.h) follow the numbering
// the program's messages use ("Error #: N has occured"):
//    6  overflow: the file is larger than the caller's size limit (TooBig)
//    7  out of memory while reading
//   53  file not found: no such file, or a link whose target is missing
//   57  device I/O error (EIO)
//   61  disk full: no space, quota exceeded, or the file-size limit (ENOSPC, EDQUOT, EFBIG)
//   62  input past end of file: fewer bytes could be read than the file's size (ShortRead)
//   67  too many files open (EMFILE, ENFILE)
//   70  permission denied: the user may not read or write the file or its folder, or the
//       file is immutable or append-only (EACCES, EPERM)
//   75  path/file access error: not a regular file (directory, FIFO, socket, device), a
//       link loop, a read-only file system (EROFS, ETXTBSY), or the file changed on disk
//       since it was read (Changed); also any other failure the system reports that
//       has no closer match here
//   76  path not found: the folder does not exist or a part of the path is not a folder
//       (ENOTDIR, ENAMETOOLONG)

// What a file looked like when it was read; a write-back checks it again so that a
// file another program saved meanwhile is not overwritten. A file counts as changed when
// its size, modification time or status-change time differ (the last one no program can
// set back, so a same-size edit with its modification time restored still shows), or
// when another file now stands at its path (device or inode differ).
struct FileSnapshot
{
    bool valid = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool sameAs(const FileSnapshot &o) const
    {
        return size == o.size && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs && device == o.device && inode == o.inode;
    }
};

struct FileResult
{
    enum class Status { Ok, NotFound, NotRegular, TooBig, ShortRead, Changed, Failed };
    Status status = Status::Ok;
    ErrorNumber errorNumber = ErrorNumber::None;
    int osError = 0;  // the errno behind the failure, 0 where there is none (Changed, TooBig)
    QString detail;   // for the developer's eyes (what failed, strerror), never parsed
    // The new content is in place all the same: only the sync of its folder failed, so
    // a crash of the machine (never a kill of the program) may still bring the old back.
    bool folderUnsynced = false;
    // Written, but the copy of a page's old content beside it could not be removed: it
    // is named here, and removed at the next start.
    QString leftBehind;
    // Written, but its run's history could not keep its old content (the user chose to
    // go on without take-back): why.
    ErrorNumber historyLost = ErrorNumber::None;
    // A rewrite in place failed and so did putting the old content back: the file may
    // hold part of each. Its synced copy and its record stay, and the next start of the
    // program (or the next write of the file) puts the old content back.
    bool mixed = false;
    bool ok() const { return status == Status::Ok; }
};

struct ReadResult : FileResult
{
    QByteArray bytes;
    FileSnapshot snapshot;
    // With KeepFolder::Yes: the folder the file was read in as a regular file of that
    // name (never through a link), for its write-back; null where it was read otherwise.
    std::shared_ptr<const KeptFolder> folder;
};

// Durable: the new content and its name are synced to the disk before the call returns,
// so a crash of the machine right after still finds the new or the old content. This is
// for users' files and anything the user saved.
// Scratch: still written through a temporary file and a rename (never half-written), but
// not synced: for the program's own throw-away pages rewritten at every preview.
enum class WriteMode { Durable, Scratch };

// Reads a regular file whole (a link is followed). Larger than sizeLimit → TooBig, without
// reading; fewer bytes than its size → ShortRead. Never blocks on a FIFO, never opens a
// device. On success the snapshot describes the file as it was read.
// KeepFolder::Yes: a run's read of its pages, which keeps their folder (see KeptFolder).
enum class KeepFolder { No, Yes };
ReadResult readWholeFile(const QString &path, qint64 sizeLimit, KeepFolder keep = KeepFolder::No);

// Replaces the file's content with bytes: through a synced temporary file in the same
// folder renamed over it, keeping mode, owner, group (where the process may set them) and
// extended attributes; a file with several hard links is rewritten in place behind a
// synced copy of its old content, so that all its names see the new content. With a valid
// `expected`, a file that changed since (see FileSnapshot) is not written (Changed); a
// write of the same file that another process has under way is refused the same way. A file the user could not open for writing is not written, even where its
// folder would allow the rename. A missing file is created (mode 0666 less the umask)
// unless `expected` says it existed; a dangling link is not followed into a new file.
// On any failure the file keeps its former content and no temporary file is left.
FileResult writeFileSafely(const QString &path, const QByteArray &bytes,
                           const FileSnapshot &expected = FileSnapshot(),
                           WriteMode mode = WriteMode::Durable);
// The folder syncs of many durable writes done together (a run's write-backs): each
// folder is synced once, when sync() is called, instead of after each of its files. Until
// then a crash of the machine (never a kill of the program) may leave a file with its old
// content; its new content is synced already and waits under its temporary name.
class FolderSyncs
{
public:
    using Tag = quint64; // names the write, for the caller's report
    struct Failed
    {
        Tag tag;
        FileResult result;
    };
    FolderSyncs() = default;
    FolderSyncs(const FolderSyncs &) = delete;
    FolderSyncs &operator=(const FolderSyncs &) = delete;

    void add(const QByteArray &folder, Tag tag);
    // Syncs every folder added since the last call; the writes whose folder could not be
    // synced are returned (their results say folderUnsynced).
    std::vector<Failed> sync();

private:
    std::mutex m_mutex;
    QHash<QByteArray, std::vector<Tag>> m_folders;
};

// The same for content made of pieces (a run's page written from the bytes it read).
FileResult writeFileSafely(const QString &path, const PiecedBytes &bytes,
                           const FileSnapshot &expected = FileSnapshot(),
                           WriteMode mode = WriteMode::Durable);

// One of many durable writes done together (a run's write-backs).
struct BatchWrite
{
    FolderSyncs *folderSyncs = nullptr; // takes the sync of the file's folder
    FolderSyncs::Tag tag = 0;
    // What must be on the disk before the file is changed (the run's history record):
    // done once the new content is written and on its way to the disk, so that both are
    // committed together. Not done when the write fails before. Where the file's
    // content is committed with its file system's (a valid member), whatever is written
    // on that file system before this returns goes to the disk with it, unsynced.
    struct Kept
    {
        // 0, or the errno of what could not be kept: the file is then not written.
        int error = 0;
        // It gave the old file a second name (the history's copy of it): its link count
        // and status-change time then show that, and nothing else may have changed.
        bool secondName = false;
    };
    std::function<Kept(const DiskCommits::Member &)> beforeCommit;
    // Where given, the new content is synced by a sync of its file system that other
    // writes share, when that stands for the file's own (see DiskCommits).
    DiskCommits *commits = nullptr;
    // The writer's own intent record, rewritten for each of its writes (see
    // WriteJournal::Record::openSeries); a write in place still makes one of its own.
    WriteJournal::Record *series = nullptr;
    // The folder the file was read in (ReadResult::folder): the write looks at the file and
    // replaces it there, without opening the folder again.
    std::shared_ptr<const KeptFolder> folder;
};
FileResult writeFileSafely(const QString &path, const PiecedBytes &bytes, const FileSnapshot &expected,
                           const BatchWrite &batch);

// Writes one of the program's own files (the temporary pages, the local copy of the
// version file, the help, the default template) as writeFileSafely does, except that a
// new one is made 0600, a symbolic link at the path is refused (NotRegular, 75), never
// followed, and a file with
// several names is replaced, not rewritten in place: only the program's own name is
// written.
FileResult writeOwnFile(const QString &path, const QByteArray &bytes, WriteMode mode = WriteMode::Durable);
FileResult writeOwnFile(const QString &path, const PiecedBytes &bytes, WriteMode mode = WriteMode::Durable);

// For a file whose text a run did not change: checks that it could be written (the
// same failures as writeFileSafely, including a full disk) and sets its modification
// time to now, which is all a rewrite with the same bytes would have changed.
FileResult touchUnchanged(const QString &path, const FileSnapshot &expected);

// Appends one record to a log file in a single checked write, then closes it and
// checks the close. Creates the file (0600) when missing. A record
// that cannot be written whole is taken out again, so the log never holds half a record.
// The log is the program's own file: a symbolic link at the path is refused (75).
FileResult appendRecord(const QString &path, const QByteArray &record);

// Leftover temporary files of ours (from a kill) are never taken for files to process;
// WriteJournal::recoverPending() removes those the write records name.
// Accepts a bare file name or a path. Both the temporary new content and the copy of a
// hard-linked file's old content carry the prefix ".valdrix-tmp-".
bool isSafeWriteTemporary(const QString &fileName);

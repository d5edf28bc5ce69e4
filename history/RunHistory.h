#pragma once

#include "storage/PiecedBytes.h"
#include "storage/SafeWrite.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The history of runs: what every run that rewrote files changed, kept so that exactly
// that run can be seen and taken back. It lives in the program's data folder beside the
// write helper's intent records (never beside users' pages), and its cut-short entries
// are settled by the start-up recovery after the write records (recoverFromKill).
//
// One folder per run, named by its number ("000017"):
//     run         "key: value" lines: the run's time, Find and Replace texts, options,
//                 state (running / done / cut-short), whether every copy was kept
//     1.pack      the records of the rewritten files, appended one after another: a
//                 header of "key: value" lines up to "end", then the file's old bytes.
//                 Each writer appends to a pack no other writer holds at that moment, so
//                 the write-back's workers never wait for each other, and a record needs
//                 one sync of a file that already exists, not a new file and its folder.
//                 Appended and synced before the new content is renamed into place, so
//                 that a kill leaves no rewritten file without its record; a record whose
//                 write then failed is marked "gone" where it stands.
//     7.old       the old file itself, for a file replaced by a new one on the same file
//                 system as the history (its record says "copy: linked"): a second name
//                 given to it before the new one takes its place, so that its bytes are
//                 neither read nor written again. Gone with its record.
// A "running" entry no process holds (flock on "lock") was cut short: the recovery keeps
// the records of the files that hold their new content and drops the others. (Entries
// written before the packs, one "3.file" per record, are read as well.)
namespace RunHistory {

struct FileRecord
{
    QString path; // absolute; a link's target
    quint64 device = 0;
    quint64 inode = 0;
    qint64 mtimeNs = 0; // before the run
    qint64 oldSize = 0;
    quint64 oldHash = 0;
    qint64 newSize = 0;
    quint64 newHash = 0;
    qint64 hits = 0;
    bool hasCopy = false; // its old bytes are kept
    // The old file, kept as itself, was changed by another program after the run (one
    // that still held it open): its old bytes are gone.
    bool copyChanged = false;
    QString recordPath;   // the file that holds its record
    QString copyPath;     // where the old bytes are the old file itself (a second name of it)
    qint64 recordOffset = 0; // where the record starts in it
};

struct Run
{
    int number = 0;
    QDateTime time;
    QString find;
    QString replace;
    bool matchCase = false;
    int takesBack = 0;     // the run this one took back; 0 for a find/replace run
    bool complete = true;  // every copy was kept
    bool cutShort = false; // killed before it ended
    std::vector<FileRecord> files;
    // Records that could not be read, each "what: why" (a file's name where the record
    // still gives it): their files cannot be taken back.
    QStringList damaged;

    qint64 replacements() const;
    // Every file's old bytes are kept, and every record can be read.
    bool canBeTakenBack() const;
    const FileRecord *file(const QString &path) const;
};

// Tests point the folder elsewhere; an empty folder goes back to the default
// (the data folder + "/history").
QString folder();
void setFolder(const QString &folder);

// Settings "History/MaxRuns" (20) and "History/MaxBytes" (1 GiB) in settings.ini, with
// the program's other options; the oldest runs are dropped first.
struct Limits
{
    int maxRuns = 20;
    qint64 maxBytes = qint64(1) << 30;
};
Limits limits();
void setLimits(const Limits &limits);
// Setting "History/GoOnWithoutTakeBack" in settings.ini (off): where the history cannot
// keep a page's record, the page is written all the same and the run cannot be taken
// back. Off, such a page is not written.
bool goesOnWithoutTakeBack();

// Newest first. A run being recorded right now is listed too.
std::vector<Run> runs();
// By number, or 0 for the newest ("last"); false when there is none.
bool findRun(int number, Run &run);
// A file's old bytes from its record; false when they are not kept or not whole.
bool oldBytes(const FileRecord &file, QByteArray &bytes);
// Why oldBytes() found no old bytes of the file.
enum class NotKept {
    NotKept,              // never kept (the run was too big for the history), or lost since
    ChangedByAnotherProgram, // the old file kept as itself was written to after the run
};
NotKept whyNotKept(const FileRecord &file);
// In the command line's words.
QString notKeptText(NotKept why);
// What `run` wrote into `file`, where the file holds it still or a later run kept it as
// its old content (a take-back, or a run that changed the file again); false when it is
// known by its hash alone. `keptBy` is the later run, 0 when the file holds it.
bool writtenBytes(const Run &run, const FileRecord &file, QByteArray &bytes, int &keptBy);

// Records one run while its write-backs go on (several threads at once). The entry is
// made with the first file rewritten; a run that rewrites none leaves no entry.
class Recorder
{
public:
    Recorder(const QString &find, const QString &replace, bool matchCase, int takesBack = 0);
    ~Recorder(); // ends the entry as done
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    struct Slot
    {
        int index = -1;
        // 0, or the errno of what kept the record from the disk: the file must not be
        // written then, as it could not be taken back.
        int error = 0;
        // Where the user chose to go on without take-back: why the record could not be
        // kept (the file is written all the same, and the run cannot be taken back).
        ErrorNumber lost = ErrorNumber::None;
    };
    // Before `path` (as read: `snapshot`, `oldContent`) gets `newContent`: its record is
    // written and synced. Where the file's new content waits for a sync of its file
    // system (`commit`) and the history is on that file system, the record is left to
    // that sync, which the file's write then waits for. A file too big for the history's
    // limits gets a record without its old bytes: the run goes on, but cannot be taken
    // back. `readIn`, where given, is the folder the run read the file in
    // (ReadResult::folder): the file's place and its second name are found through it.
    Slot beforeRewrite(const QString &path, const FileSnapshot &snapshot, const QByteArray &oldContent,
                       const PiecedBytes &newContent, qint64 hits,
                       const DiskCommits::Member &commit = DiskCommits::Member(),
                       const KeptFolder *readIn = nullptr);
    // Whether the record keeps the old file itself (a second name of it), which changes
    // the file's status-change time and link count until the new file replaces it.
    bool keptTheOldFile(Slot slot) const;
    // After the write: a file that was not written loses its record.
    void afterRewrite(Slot slot, bool written);
    // The entry's number; 0 while there is none.
    int number() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

struct TakeBack
{
    int entry = 0;           // the take-back's own run number; 0 when nothing was written
    QStringList takenBack;
    QStringList changedSince; // left alone: not what the run wrote any more
    QStringList missing;
    QStringList failed;       // "path: why"
    QStringList unsynced;     // taken back (and listed so), but their folder could not be synced
    bool allTakenBack() const { return changedSince.isEmpty() && missing.isEmpty() && failed.isEmpty(); }
};

// Takes back the run's files (all of them when `files` is empty): a file that still
// holds exactly what the run wrote gets its old bytes back through the safe write
// helper; with evenIfChanged, a file changed since does too (after the user was asked).
// Recorded as a run of its own.
TakeBack takeBack(const Run &run, const QStringList &files = {}, bool evenIfChanged = false);

// The start-up part of the recovery: entries cut short by a kill are settled.
void settleCutShort();

} // namespace RunHistory

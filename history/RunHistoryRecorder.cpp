#include "history/RunHistory.h"

#include "history/RunHistoryEntry.h"
#include "history/RunHistoryStore.h"
#include "storage/SafeWritePosix.h"
#include "storage/WriteJournal.h"
#include "storage/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <shared_mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using safewrite::Fd;

namespace RunHistory {

using namespace detail;

namespace {

// From this size on, a record's old bytes are copied from the file itself, inside the
// system: writing them from the run's memory costs a second pass over fresh memory.
constexpr qsizetype kCopyFromTheFileFrom = qsizetype(1) << 20;

// The file as the run read it, open for reading; invalid when it is not that file any more.
Fd openAsRead(const QString &path, const FileSnapshot &snapshot)
{
    Fd fd;
    struct stat st {};
    if (!safewrite::openForReading(path, fd, st).ok())
        return Fd();
    return safewrite::snapshotOf(st).sameAs(snapshot) ? std::move(fd) : Fd();
}

// A record appended at `offset`: its header, then the old bytes. A large file's bytes
// come from the file, unless it is not the one read any more; should it change during
// the copy, the record's hash no longer fits them and they count as not kept, and the
// write of the file itself finds the change and does not go on.
int writeRecord(int packFd, qint64 offset, const QByteArray &head, const QByteArray &old, const QString &path,
                const FileSnapshot &snapshot)
{
    if (old.size() >= kCopyFromTheFileFrom)
        if (const Fd file = openAsRead(path, snapshot); file.valid()) {
            const int err = safewrite::pwriteAll(packFd, head.constData(), head.size(), offset);
            return err ? err : safewrite::copyRange(file.get(), 0, packFd, offset + head.size(), old.size());
        }
    iovec pieces[] = {{const_cast<char *>(head.constData()), size_t(head.size())},
                      {const_cast<char *>(old.constData()), size_t(old.size())}};
    return safewrite::writeAllPieces(packFd, pieces, 2, offset);
}

// The file's own name in its folder, as the system spells it.
QByteArray nameIn(const QString &path)
{
    const QByteArray native = FileNames::nativeName(path);
    return native.mid(native.lastIndexOf('/') + 1);
}

// Where the file is with every link resolved: through the folder it was read in (a
// regular file of that name there), looked up once for all its files.
QString targetOf(const QString &path, const KeptFolder *readIn)
{
    const QByteArray folder = readIn ? readIn->resolvedPath() : QByteArray();
    if (!folder.isEmpty()) {
        QString target = FileNames::nameFromNative(folder + '/' + nameIn(path));
        if (!FileNames::hasForeignBytes(target))
            return target;
    }
    return absoluteTarget(path);
}

// The old content kept as the old file itself: a second name, in the entry's folder, of
// the file the run read, before the new file takes its place. Given through the open
// file, so that it names the file checked against the snapshot and no other.
bool linkAsCopy(const QString &path, const FileSnapshot &snapshot, const QString &copyPath, const KeptFolder *readIn)
{
    if (readIn) {
        // The name in the folder the run read it in, still that file: the write looks again
        // once the second name is given (one more name, nothing else changed).
        const QByteArray name = nameIn(path);
        struct stat st {};
        return ::fstatat(readIn->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
               && safewrite::snapshotOf(st).sameAs(snapshot)
               && ::linkat(readIn->fd(), name.constData(), AT_FDCWD, FileNames::nativeName(copyPath).constData(), 0)
                      == 0;
    }
    const Fd file = openAsRead(path, snapshot);
    if (!file.valid())
        return false;
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(file.get());
    return ::linkat(AT_FDCWD, opened.constData(), AT_FDCWD, FileNames::nativeName(copyPath).constData(),
                    AT_SYMLINK_FOLLOW)
           == 0;
}

} // namespace

struct Recorder::State
{
    // A file the records are appended to, held by one writer at a time.
    struct Pack
    {
        Fd fd;
        qint64 size = 0;
        bool nameSynced = false; // else it goes to the disk with a file's commit
    };
    struct Record
    {
        Pack *pack = nullptr;
        qint64 offset = 0;
        bool recorded = false; // written whole and synced, not dropped since
        bool rewritten = true; // its file was written (or is being written)
        bool linked = false;   // a linked copy (copyPathOf), to take away with the record
        qint64 copySize = 0;   // its size
    };
    // Named by its record's place, so that a run of any size holds no name per file.
    QString copyPathOf(int index) const
    {
        return dir + QLatin1Char('/') + QString::number(index + 1) + QLatin1String(".old");
    }

    std::mutex mutex;
    // Held shared by each record's write, alone by a write tried once more (see appendRecord).
    std::shared_mutex space;
    // Read once, on the thread that starts the run: the settings are not read on the
    // write-back's workers, and one run keeps one set of limits.
    Limits limits = RunHistory::limits();
    const bool goOnWithoutTakeBack = RunHistory::goesOnWithoutTakeBack();
    Run run;
    QString dir;
    Fd lock;
    int failed = 0; // the errno that kept the entry from being made
    qint64 ownBytes = 0;
    qint64 othersBytes = 0;
    QList<int> others; // older entries, oldest first
    std::vector<Record> records;
    std::vector<std::unique_ptr<Pack>> packs;
    std::vector<Pack *> idlePacks;
    int packNames = 0;
    quint64 device = 0; // of the entry's folder

    int begin();
    int makeEntry(const QString &base);
    void dropOldest();
    int writeHead(EntryState state) { return writeSynced(dir + QLatin1String("/run"), encodeRun(run, state)); }
    void lostACopy()
    {
        run.complete = false;
        (void)writeHead(EntryState::Running); // each record says it holds no copy anyway
    }
    int appendRecord(Pack &pack, qint64 offset, const QByteArray &head, const QByteArray &old, const QString &path,
                     const FileSnapshot &snapshot);
    Pack *takePack(bool committedWithTheFile, int &err);
    void givePack(Pack *pack);
};

// Called without the lock: the workers that start together make their packs at once. A
// pack's name is synced once, before the first write that syncs file by file relies on
// it; a file system's shared commit carries it otherwise.
Recorder::State::Pack *Recorder::State::takePack(bool committedWithTheFile, int &err)
{
    Pack *pack = nullptr;
    int name = 0;
    {
        std::lock_guard held(mutex);
        if (!idlePacks.empty()) {
            pack = idlePacks.back();
            idlePacks.pop_back();
        } else {
            name = ++packNames;
        }
    }
    if (!pack) {
        auto made = std::make_unique<Pack>();
        const QString path = dir + QLatin1Char('/') + QString::number(name) + QLatin1String(".pack");
        ownfiles::Opened opened = openOwn(path, O_WRONLY | O_CREAT | O_EXCL);
        if (!opened.ok()) {
            err = opened.error ? opened.error : EACCES;
            return nullptr;
        }
        made->fd = std::move(opened.fd);
        std::lock_guard held(mutex);
        packs.push_back(std::move(made));
        pack = packs.back().get();
    }
    if (!committedWithTheFile && !pack->nameSynced) {
        err = syncFolder(dir);
        pack->nameSynced = err == 0;
        if (!pack->nameSynced) {
            givePack(pack);
            return nullptr;
        }
    }
    return pack;
}

// The records of files written at once are written side by side. One that does not fit
// fills the disk while it is written, until it is cut off again, and a record written
// meanwhile would be refused the room it has: a record refused for room is cut off and
// tried once more alone, once the others' writes are done. Only then does its failure
// say that it does not fit. Each attempt cuts off what it left before it lets go, so the
// next one finds the disk as the records written whole leave it.
int Recorder::State::appendRecord(Pack &pack, qint64 offset, const QByteArray &head, const QByteArray &old,
                                  const QString &path, const FileSnapshot &snapshot)
{
    bool cutOff = true;
    const auto attempt = [&] {
        const int err = writeRecord(pack.fd.get(), offset, head, old, path, snapshot);
        cutOff = !err || ::ftruncate(pack.fd.get(), offset) == 0;
        return err;
    };
    {
        std::shared_lock beside(space);
        const int err = attempt();
        if ((err != ENOSPC && err != EDQUOT) || !cutOff)
            return err;
    }
    std::unique_lock alone(space);
    return attempt();
}

void Recorder::State::givePack(Pack *pack)
{
    std::lock_guard held(mutex);
    idlePacks.push_back(pack);
}

void Recorder::State::dropOldest()
{
    const int oldest = others.takeFirst();
    othersBytes -= entryBytes(oldest);
    droppedEntries().dropLater({QFileInfo(entryFolder(oldest)).fileName()});
}

// The entry of the run, made at its first file: its number, its lock and its head, all on
// the disk before any record relies on them. 0, or the errno of what failed (and nothing
// is left of the entry).
int Recorder::State::begin()
{
    // Nothing is kept in a folder that someone else could read or change.
    if (const ownfiles::Opened history = openHistoryFolder(); !history.ok())
        return history.error ? history.error : EACCES;
    const QString base = folder();
    const Limits &l = limits;
    droppedEntries().dropLater(QDir(base).entryList({QLatin1String(kDroppedPrefix) + QLatin1Char('*')},
                                                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot));
    for (int n : entryNumbers())
        if (!isBusy(entryFolder(n)))
            others << n;
    for (int n : others)
        othersBytes += entryBytes(n);
    while (others.size() >= l.maxRuns)
        dropOldest();
    const int err = makeEntry(base);
    if (err) {
        if (!dir.isEmpty())
            QDir(dir).removeRecursively();
        run.number = 0;
        lock = Fd();
    }
    return err;
}

int Recorder::State::makeEntry(const QString &base)
{
    // Held while the folder has no lock of its own yet: the start-up settling takes
    // a folder without a head for what a kill left, and must not take this one. Where
    // it cannot be had (something else in its place), the run goes on without it: the
    // settling then does not take such folders either.
    const Fd making = lockHistory(base, false);
    int number = entryNumbers().value(entryNumbers().size() - 1, 0) + 1;
    for (;; ++number) {
        dir = entryFolder(number);
        if (::mkdir(FileNames::nativeName(dir).constData(), 0700) == 0)
            break;
        if (errno != EEXIST) {
            const int err = errno;
            dir.clear();
            return err;
        }
    }
    ownfiles::Opened opened = openOwn(dir + QLatin1String("/lock"), O_RDWR | O_CREAT);
    if (!opened.ok())
        return opened.error ? opened.error : EACCES;
    lock = std::move(opened.fd);
    struct stat st {};
    if (::flock(lock.get(), LOCK_EX) != 0 || ::fstat(lock.get(), &st) != 0)
        return errno;
    device = quint64(st.st_dev);
    run.number = number;
    run.time = QDateTime::currentDateTimeUtc();
    int err = writeHead(EntryState::Running);
    if (!err)
        err = syncFolder(dir);
    if (!err)
        err = syncFolder(base);
    return err;
}

Recorder::Recorder(const QString &find, const QString &replace, bool matchCase, int takesBack)
    : d(std::make_unique<State>())
{
    d->run.find = find;
    d->run.replace = replace;
    d->run.matchCase = matchCase;
    d->run.takesBack = takesBack;
}

Recorder::~Recorder()
{
    droppedEntries().removeWaiting();
    if (d->run.number == 0)
        return;
    if (!d->records.empty() && std::none_of(d->records.begin(), d->records.end(), [](const State::Record &r) { return r.rewritten; })) {
        // Not one file was written after all.
        QDir(d->dir).removeRecursively();
        return;
    }
    // What the entry holds, for the next runs' limits: its packs and its linked copies.
    qint64 bytes = 0;
    for (const auto &pack : d->packs)
        bytes += pack->size;
    for (const State::Record &r : d->records)
        bytes += r.copySize;
    writeSynced(d->dir + QLatin1String("/run"), encodeRun(d->run, EntryState::Done, bytes));
    ::unlink(FileNames::nativeName(d->dir + QLatin1String("/lock")).constData());
}

int Recorder::number() const
{
    std::lock_guard lock(d->mutex);
    return d->run.number;
}

Recorder::Slot Recorder::beforeRewrite(const QString &path, const FileSnapshot &snapshot, const QByteArray &oldContent,
                                       const PiecedBytes &newContent, qint64 hits, const DiskCommits::Member &commit,
                                       const KeptFolder *readIn)
{
    FileRecord f;
    f.path = targetOf(path, readIn);
    f.device = snapshot.device;
    f.inode = snapshot.inode;
    f.mtimeNs = snapshot.mtimeNs;
    f.oldSize = oldContent.size();
    f.oldHash = WriteJournal::hashOf(oldContent.constData(), oldContent.size());
    f.newSize = newContent.size();
    f.newHash = newContent.hash();
    f.hits = hits;
    Slot slot;
    {
        std::lock_guard lock(d->mutex);
        if (d->run.number == 0 && !d->failed)
            d->failed = d->begin();
        if (d->failed) {
            if (d->goOnWithoutTakeBack)
                slot.lost = safewrite::errorNumberFor(d->failed);
            else
                slot.error = d->failed;
            return slot;
        }
        const Limits &l = d->limits;
        f.hasCopy = d->run.complete;
        if (f.hasCopy && d->ownBytes + oldContent.size() > l.maxBytes) {
            // Too big for the history even alone: the run goes on, but cannot be taken
            // back, and the older runs stay.
            f.hasCopy = false;
            d->lostACopy();
        }
        while (f.hasCopy && !d->others.isEmpty() && d->ownBytes + d->othersBytes + oldContent.size() > l.maxBytes)
            d->dropOldest();
        if (f.hasCopy)
            d->ownBytes += oldContent.size();
        slot.index = int(d->records.size());
        d->records.emplace_back();
    }
    // Synced before the rename of the new content; the syncs of files written at once on
    // the write-back's workers are committed together, and where the file's own commit
    // is its file system's and that holds the history too, it carries the record.
    const bool committedWithTheFile = commit.valid() && commit.device == d->device;
    int err = 0;
    State::Pack *pack = d->takePack(committedWithTheFile, err);
    // On the history's file system a replaced file is kept as it is, under a second name;
    // the commit that carries the record carries that name too.
    if (f.hasCopy && committedWithTheFile && pack) {
        const QString copyPath = d->copyPathOf(slot.index);
        if (linkAsCopy(path, snapshot, copyPath, readIn))
            f.copyPath = copyPath;
    }
    const QByteArray head = encodeRecord(f, slot.index + 1);
    const QByteArray &body = f.hasCopy && f.copyPath.isEmpty() ? oldContent : QByteArray();
    const qint64 offset = pack ? pack->size : 0;
    if (pack)
        err = d->appendRecord(*pack, offset, head, body, path, snapshot);
    if (!err && !committedWithTheFile && ::fdatasync(pack->fd.get()) != 0)
        err = errno;
    if (pack && !err) {
        pack->size += head.size() + body.size();
        d->givePack(pack);
    } else if (pack) {
        // The records before it stay readable. A pack whose write or sync failed takes
        // no more records: what reaches its disk is not known any more.
        if (::ftruncate(pack->fd.get(), offset) != 0) {
            // Nothing more to do: the pack takes no more records all the same.
        }
    }
    // A copy whose record failed stays until the write is done (taking its name away now
    // would change the file once more under the write); afterRewrite removes it.
    std::lock_guard lock(d->mutex);
    if (err && f.hasCopy)
        d->ownBytes -= oldContent.size();
    d->records[size_t(slot.index)] = {pack, offset, !err, true, !f.copyPath.isEmpty(),
                                      f.copyPath.isEmpty() ? 0 : f.oldSize};
    if (err && d->goOnWithoutTakeBack) {
        d->lostACopy();
        slot.lost = safewrite::errorNumberFor(err);
    } else {
        slot.error = err;
    }
    return slot;
}

bool Recorder::keptTheOldFile(Slot slot) const
{
    if (slot.index < 0 || slot.error)
        return false;
    std::lock_guard lock(d->mutex);
    return d->records[size_t(slot.index)].linked;
}

void Recorder::afterRewrite(Slot slot, bool written)
{
    if (slot.index < 0)
        return;
    std::lock_guard lock(d->mutex);
    State::Record &record = d->records[size_t(slot.index)];
    // A copy goes with its file kept as it was (which keeps its one name), and one that
    // no record names.
    if (record.linked && (!written || !record.recorded)) {
        ::unlink(FileNames::nativeName(d->copyPathOf(slot.index)).constData());
        record.linked = false;
        record.copySize = 0;
    }
    if (written)
        return;
    if (record.recorded && markGone(record.pack->fd.get(), record.offset, false) != 0)
        d->lostACopy(); // the record stays, of a file the run did not write
    record.recorded = false;
    record.rewritten = false;
}

} // namespace RunHistory

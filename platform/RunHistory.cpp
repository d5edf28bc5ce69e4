#include "platform/RunHistory.h"

#include "platform/PrivateFolder.h"
#include "platform/SafeWritePosix.h"
#include "platform/WriteJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <mutex>
#include <thread>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using safewrite::Fd;

namespace RunHistory {

namespace {

const char kRunFormat[] = "valdrix-run 1";
const char kFileFormat[] = "valdrix-run-file 1"; // a record file of its own (earlier entries)
const char kRecordFormat[] = "valdrix-run-record 1"; // a record in a pack
// A record's "state" comes first and keeps its width ("kept" / "gone"), so that a record
// is dropped by rewriting four bytes where it stands.
constexpr qint64 kStateOffset = qint64(sizeof(kRecordFormat)) + qint64(sizeof("state: ")) - 1;
const char kGone[] = "gone";

QString defaultFolder()
{
    // Beside the intent records: one journal in one data folder.
    const QString journal = WriteJournal::folder();
    return journal.isEmpty() ? QString() : QFileInfo(journal).absolutePath() + QLatin1String("/history");
}

PrivateFolder &historyFolder()
{
    static PrivateFolder folder(defaultFolder);
    return folder;
}

using Fields = QList<std::pair<QByteArray, QByteArray>>;

QByteArray encodeFields(const char *format, const Fields &fields)
{
    QByteArray text = QByteArray(format) + '\n';
    for (const auto &[key, value] : fields)
        text += key + ": " + value + '\n';
    return text + "end\n";
}

// The fields of a header up to its "end" line; `end` is where the bytes after it start.
bool decodeFields(const QByteArray &text, const char *format, Fields &fields, qsizetype &end)
{
    const qsizetype first = text.indexOf('\n');
    if (first < 0 || text.left(first) != format)
        return false;
    for (qsizetype at = first + 1;;) {
        const qsizetype eol = text.indexOf('\n', at);
        if (eol < 0)
            return false;
        const QByteArray line = text.mid(at, eol - at);
        at = eol + 1;
        if (line == "end") {
            end = at;
            return true;
        }
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return false;
        fields.append({line.left(colon), line.mid(colon + 2)});
    }
}

QByteArray field(const Fields &fields, const char *key)
{
    for (const auto &[k, v] : fields)
        if (k == key)
            return v;
    return {};
}

QByteArray text(const QString &s)
{
    return s.toUtf8().toPercentEncoding("/");
}

QString untext(const QByteArray &b)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(b));
}

QByteArray hex(quint64 value)
{
    return QByteArray::number(value, 16).rightJustified(16, '0');
}

int syncFolder(const QString &path)
{
    Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0 ? 0 : errno;
}

// Writes a small file of ours whole and synced; it is new (O_EXCL) or replaced by rename.
int writeSynced(const QString &path, const QByteArray &head, const QByteArray &body = {})
{
    const QByteArray tmp = QFile::encodeName(path) + ".new";
    Fd fd(::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid())
        return errno;
    int err = safewrite::writeAll(fd.get(), head.constData(), head.size());
    if (!err)
        err = safewrite::writeAll(fd.get(), body.constData(), body.size());
    if (!err && ::fdatasync(fd.get()) != 0)
        err = errno;
    if (!err && ::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0)
        err = errno;
    if (err)
        ::unlink(tmp.constData());
    return err;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString entryFolder(int number)
{
    return folder() + QLatin1Char('/') + QString::number(number).rightJustified(6, QLatin1Char('0'));
}

enum class EntryState { Running, Done, CutShort };

struct EntryHead
{
    Run run;
    EntryState state = EntryState::Done;
    qint64 bytes = -1; // what the entry holds on the disk, where its end told it
};

QByteArray encodeRun(const Run &run, EntryState state, qint64 bytes = -1)
{
    const char *states[] = {"running", "done", "cut-short"};
    return encodeFields(kRunFormat, {
                                        {"number", QByteArray::number(run.number)},
                                        {"time", run.time.toUTC().toString(Qt::ISODateWithMs).toLatin1()},
                                        {"find", text(run.find)},
                                        {"replace", text(run.replace)},
                                        {"match-case", run.matchCase ? "yes" : "no"},
                                        {"takes-back", QByteArray::number(run.takesBack)},
                                        {"complete", run.complete ? "yes" : "no"},
                                        {"state", states[int(state)]},
                                        {"bytes", QByteArray::number(bytes)},
                                    });
}

bool decodeRun(const QByteArray &bytes, EntryHead &head)
{
    Fields f;
    qsizetype end = 0;
    if (!decodeFields(bytes, kRunFormat, f, end))
        return false;
    Run &r = head.run;
    r.number = field(f, "number").toInt();
    r.time = QDateTime::fromString(QString::fromLatin1(field(f, "time")), Qt::ISODateWithMs);
    r.find = untext(field(f, "find"));
    r.replace = untext(field(f, "replace"));
    r.matchCase = field(f, "match-case") == "yes";
    r.takesBack = field(f, "takes-back").toInt();
    r.complete = field(f, "complete") != "no";
    const QByteArray state = field(f, "state");
    head.state = state == "running" ? EntryState::Running : state == "cut-short" ? EntryState::CutShort : EntryState::Done;
    r.cutShort = head.state == EntryState::CutShort;
    bool known = false;
    head.bytes = field(f, "bytes").toLongLong(&known);
    if (!known)
        head.bytes = -1;
    return r.number > 0;
}

QByteArray encodeRecord(const FileRecord &f, int slot)
{
    return encodeFields(kRecordFormat, {
                                           {"state", "kept"},
                                           {"slot", QByteArray::number(slot)},
                                           {"file", text(f.path)},
                                           {"device", QByteArray::number(f.device)},
                                           {"inode", QByteArray::number(f.inode)},
                                           {"mtime-ns", QByteArray::number(f.mtimeNs)},
                                           {"old-size", QByteArray::number(f.oldSize)},
                                           {"old-xxh3", hex(f.oldHash)},
                                           {"new-size", QByteArray::number(f.newSize)},
                                           {"new-xxh3", hex(f.newHash)},
                                           {"hits", QByteArray::number(f.hits)},
                                           {"copy", !f.hasCopy ? "no" : f.copyPath.isEmpty() ? "yes" : "linked"},
                                           {"copy-file", text(QFileInfo(f.copyPath).fileName())},
                                       });
}

// A linked copy's name, as a record gives it: "<slot>.old" in the entry's folder.
bool isCopyName(const QString &name)
{
    static const QRegularExpression copyName(QStringLiteral("^[0-9]{1,9}\\.old$"));
    return copyName.match(name).hasMatch();
}

struct RecordRead
{
    bool ok = false;   // a whole header
    bool gone = false; // dropped after its write failed
    int slot = 0;
    qint64 next = -1;  // where the next record of the pack starts; -1 after the last
};

// The record that starts at `offset`: only its header, unless `bytes` asks for the old
// bytes too. A record file of the earlier layout holds one record, its bytes to the end.
RecordRead readRecord(QFile &file, qint64 offset, FileRecord &f, QByteArray *bytes = nullptr)
{
    RecordRead r;
    if (!file.seek(offset))
        return r;
    // A header is a few hundred bytes; one with a very long path is read on. Listing the
    // runs reads every record's header, and a run may have rewritten thousands of files.
    QByteArray head = file.read(4096);
    const bool packed = head.startsWith(QByteArray(kRecordFormat) + '\n');
    const char *format = packed ? kRecordFormat : kFileFormat;
    Fields fields;
    qsizetype end = 0;
    bool whole = decodeFields(head, format, fields, end);
    if (!whole && !file.atEnd()) {
        head += file.read(64 * 1024 - head.size());
        fields.clear();
        whole = decodeFields(head, format, fields, end);
    }
    if (!whole)
        return r;
    f.path = untext(field(fields, "file"));
    f.device = field(fields, "device").toULongLong();
    f.inode = field(fields, "inode").toULongLong();
    f.mtimeNs = field(fields, "mtime-ns").toLongLong();
    f.oldSize = field(fields, "old-size").toLongLong();
    f.oldHash = field(fields, "old-xxh3").toULongLong(nullptr, 16);
    f.newSize = field(fields, "new-size").toLongLong();
    f.newHash = field(fields, "new-xxh3").toULongLong(nullptr, 16);
    f.hits = field(fields, "hits").toLongLong();
    f.recordPath = file.fileName();
    f.recordOffset = offset;
    const qint64 copyAt = offset + end;
    const bool copied = field(fields, "copy") == "yes";
    const qint64 stored = file.size() - copyAt;
    f.hasCopy = copied && (packed ? stored >= f.oldSize : stored == f.oldSize);
    if (const QString name = untext(field(fields, "copy-file")); field(fields, "copy") == "linked" && isCopyName(name)) {
        f.copyPath = QFileInfo(file.fileName()).absolutePath() + QLatin1Char('/') + name;
        struct stat st {};
        f.hasCopy = ::lstat(QFile::encodeName(f.copyPath).constData(), &st) == 0 && S_ISREG(st.st_mode)
                    && st.st_size == f.oldSize;
    }
    r.ok = !f.path.isEmpty() && f.oldSize >= 0;
    r.gone = field(fields, "state") == kGone;
    r.slot = field(fields, "slot").toInt();
    const qint64 next = copyAt + (copied ? f.oldSize : 0);
    r.next = packed && r.ok && next < file.size() && (!copied || f.hasCopy) ? next : -1;
    if (bytes && f.hasCopy && !f.copyPath.isEmpty())
        *bytes = readWholeFile(f.copyPath, f.oldSize).bytes;
    else if (bytes && f.hasCopy && file.seek(copyAt))
        *bytes = file.read(f.oldSize);
    return r;
}

// Marks a pack's record as dropped; synced when the caller asks (the recovery).
int markGone(int packFd, qint64 recordOffset, bool sync)
{
    int err = safewrite::pwriteAll(packFd, kGone, qint64(sizeof(kGone)) - 1, recordOffset + kStateOffset);
    if (!err && sync && ::fdatasync(packFd) != 0)
        err = errno;
    return err;
}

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

// The recovery's drop, synced: the record of a file the run did not rewrite after all.
// A linked copy goes too: the file it names is the one still in place.
bool dropRecord(const FileRecord &f)
{
    if (!f.recordPath.endsWith(QLatin1String(".pack")))
        return QFile::remove(f.recordPath);
    const Fd pack(::open(QFile::encodeName(f.recordPath).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    const bool dropped = pack.valid() && markGone(pack.get(), f.recordOffset, true) == 0;
    if (dropped && !f.copyPath.isEmpty())
        ::unlink(QFile::encodeName(f.copyPath).constData());
    return dropped;
}

// The old content kept as the old file itself: a second name, in the entry's folder, of
// the file the run read, before the new file takes its place. Given through the open
// file, so that it names the file checked against the snapshot and no other.
bool linkAsCopy(const QString &path, const FileSnapshot &snapshot, const QString &copyPath)
{
    const Fd file = openAsRead(path, snapshot);
    if (!file.valid())
        return false;
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(file.get());
    return ::linkat(AT_FDCWD, opened.constData(), AT_FDCWD, QFile::encodeName(copyPath).constData(),
                    AT_SYMLINK_FOLLOW)
           == 0;
}

bool loadEntry(const QString &dir, EntryHead &head)
{
    if (!decodeRun(readAll(dir + QLatin1String("/run")), head))
        return false;
    std::vector<std::pair<int, FileRecord>> files;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.pack"), QStringLiteral("*.file")}, QDir::Files)) {
        QFile file(dir + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (qint64 at = 0; at >= 0;) {
            FileRecord f;
            const RecordRead r = readRecord(file, at, f);
            if (!r.ok)
                break;
            if (!r.gone)
                files.emplace_back(name.endsWith(QLatin1String(".file")) ? name.section(QLatin1Char('.'), 0, 0).toInt() : r.slot,
                                   std::move(f));
            at = r.next;
        }
    }
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &[n, f] : files)
        head.run.files.push_back(std::move(f));
    return true;
}

// True while a process records the entry.
bool isBusy(const QString &dir)
{
    Fd fd(::open(QFile::encodeName(dir + QLatin1String("/lock")).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return fd.valid() && ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0;
}

QList<int> entryNumbers()
{
    QList<int> numbers;
    for (const QString &name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const int n = name.toInt(&ok);
        if (ok && n > 0 && name.size() == 6)
            numbers << n;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// What an entry holds on the disk: as its end recorded it, or else (an entry cut short,
// or of an earlier version) counted. A run keeps a copy of every file it rewrote, so
// counting stats thousands of files.
qint64 entryBytes(int number)
{
    EntryHead head;
    if (decodeRun(readAll(entryFolder(number) + QLatin1String("/run")), head) && head.bytes >= 0)
        return head.bytes;
    qint64 total = 0;
    for (const QFileInfo &info : QDir(entryFolder(number)).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

const char kDroppedPrefix[] = ".dropped-";

// Removes an entry's files and then its folder (entries hold no folders), by system calls
// alone: it runs on a thread of its own that the program's end may cut short.
void removeEntryFiles(const QByteArray &dir)
{
    if (DIR *d = ::opendir(dir.constData())) {
        const int fd = ::dirfd(d);
        while (const dirent *entry = ::readdir(d))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(fd, entry->d_name, 0);
        ::closedir(d);
    }
    ::rmdir(dir.constData());
}

// Dropped entries (and any an earlier program left half removed) leave the list at once,
// renamed aside, and are removed on a thread of their own once the run that dropped them
// has written its files: an entry is one file per file its run rewrote, and neither the
// run nor its disk should wait for thousands of removals. The program's end waits for
// the removals under way; a kill leaves them to the next run.
class DroppedEntries
{
public:
    ~DroppedEntries()
    {
        std::lock_guard removing(m_removing);
        if (m_removal.joinable())
            m_removal.join();
    }
    void dropLater(const QStringList &names)
    {
        const QString base = folder();
        std::lock_guard lock(m_mutex);
        for (const QString &name : names) {
            const QString from = base + QLatin1Char('/') + name;
            const QString to = name.startsWith(QLatin1String(kDroppedPrefix))
                                   ? from
                                   : base + QLatin1Char('/') + QLatin1String(kDroppedPrefix) + name;
            if (from == to || ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
                m_waiting.push_back(QFile::encodeName(to));
            else
                QDir(from).removeRecursively();
        }
    }
    void removeWaiting()
    {
        std::lock_guard removing(m_removing);
        // The removal an earlier run started has long ended as a rule.
        if (m_removal.joinable())
            m_removal.join();
        std::vector<QByteArray> dirs;
        {
            std::lock_guard lock(m_mutex);
            dirs.swap(m_waiting);
        }
        if (!dirs.empty())
            m_removal = std::thread([dirs = std::move(dirs)] {
                for (const QByteArray &dir : dirs)
                    removeEntryFiles(dir);
            });
    }

private:
    std::mutex m_mutex; // the waiting ones
    std::vector<QByteArray> m_waiting;
    std::mutex m_removing; // the removal thread
    std::thread m_removal;
};

DroppedEntries &droppedEntries()
{
    static DroppedEntries dropped;
    return dropped;
}

bool holds(const ReadResult &read, qint64 size, quint64 hash)
{
    return read.bytes.size() == size && WriteJournal::hashOf(read.bytes.constData(), read.bytes.size()) == hash;
}

QString absoluteTarget(const QString &path)
{
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

} // namespace

qint64 Run::replacements() const
{
    qint64 total = 0;
    for (const FileRecord &f : files)
        total += f.hits;
    return total;
}

bool Run::canBeTakenBack() const
{
    return complete && std::all_of(files.begin(), files.end(), [](const FileRecord &f) { return f.hasCopy; });
}

const FileRecord *Run::file(const QString &path) const
{
    const QString wanted = absoluteTarget(path);
    for (const FileRecord &f : files)
        if (f.path == wanted || f.path == path)
            return &f;
    return nullptr;
}

QString folder()
{
    return historyFolder().path();
}

void setFolder(const QString &folder)
{
    historyFolder().setOverride(folder);
}

Limits limits()
{
    QSettings settings;
    Limits l;
    l.maxRuns = std::max(1, settings.value(QStringLiteral("History/MaxRuns"), l.maxRuns).toInt());
    l.maxBytes = std::max<qint64>(0, settings.value(QStringLiteral("History/MaxBytes"), l.maxBytes).toLongLong());
    return l;
}

void setLimits(const Limits &l)
{
    QSettings settings;
    settings.setValue(QStringLiteral("History/MaxRuns"), l.maxRuns);
    settings.setValue(QStringLiteral("History/MaxBytes"), l.maxBytes);
}

std::vector<Run> runs()
{
    std::vector<Run> list;
    QList<int> numbers = entryNumbers();
    std::reverse(numbers.begin(), numbers.end());
    for (int n : numbers) {
        EntryHead head;
        if (loadEntry(entryFolder(n), head))
            list.push_back(std::move(head.run));
    }
    return list;
}

bool findRun(int number, Run &run)
{
    const QList<int> numbers = entryNumbers();
    if (numbers.isEmpty())
        return false;
    EntryHead head;
    if (!loadEntry(entryFolder(number == 0 ? numbers.last() : number), head))
        return false;
    run = std::move(head.run);
    return true;
}

bool oldBytes(const FileRecord &file, QByteArray &bytes)
{
    QFile record(file.recordPath);
    FileRecord read;
    if (!file.hasCopy || !record.open(QIODevice::ReadOnly))
        return false;
    const RecordRead r = readRecord(record, file.recordOffset, read, &bytes);
    if (!r.ok || r.gone || !read.hasCopy)
        return false;
    return bytes.size() == file.oldSize && WriteJournal::hashOf(bytes.constData(), bytes.size()) == file.oldHash;
}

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
        QByteArray copyPath;   // a linked copy, to take away with the record
        qint64 copySize = 0;   // its size
    };

    std::mutex mutex;
    // Read once, on the thread that starts the run: the settings are not read on the
    // write-back's workers, and one run keeps one set of limits.
    Limits limits = RunHistory::limits();
    Run run;
    QString dir;
    Fd lock;
    bool failed = false; // no entry could be made
    qint64 ownBytes = 0;
    qint64 othersBytes = 0;
    QList<int> others; // older entries, oldest first
    std::vector<Record> records;
    std::vector<std::unique_ptr<Pack>> packs;
    std::vector<Pack *> idlePacks;
    int packNames = 0;
    quint64 device = 0; // of the entry's folder

    bool begin();
    void dropOldest();
    void writeHead(EntryState state) { writeSynced(dir + QLatin1String("/run"), encodeRun(run, state)); }
    void lostACopy()
    {
        run.complete = false;
        writeHead(EntryState::Running);
    }
    Pack *takePack(bool committedWithTheFile);
    void givePack(Pack *pack);
};

// Called without the lock: the workers that start together make their packs at once. A
// pack's name is synced once, before the first write that syncs file by file relies on
// it; a file system's shared commit carries it otherwise.
Recorder::State::Pack *Recorder::State::takePack(bool committedWithTheFile)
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
        made->fd = Fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!made->fd.valid())
            return nullptr;
        std::lock_guard held(mutex);
        packs.push_back(std::move(made));
        pack = packs.back().get();
    }
    if (!committedWithTheFile && !pack->nameSynced) {
        pack->nameSynced = syncFolder(dir) == 0;
        if (!pack->nameSynced) {
            givePack(pack);
            return nullptr;
        }
    }
    return pack;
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

bool Recorder::State::begin()
{
    const QString base = folder();
    if (base.isEmpty())
        return false;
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
    int number = entryNumbers().value(entryNumbers().size() - 1, 0) + 1;
    for (;; ++number) {
        dir = entryFolder(number);
        if (::mkdir(QFile::encodeName(dir).constData(), 0700) == 0)
            break;
        if (errno != EEXIST)
            return false;
    }
    lock = Fd(::open(QFile::encodeName(dir + QLatin1String("/lock")).constData(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat st {};
    if (!lock.valid() || ::flock(lock.get(), LOCK_EX) != 0 || ::fstat(lock.get(), &st) != 0)
        return false;
    device = quint64(st.st_dev);
    run.number = number;
    run.time = QDateTime::currentDateTimeUtc();
    writeHead(EntryState::Running);
    syncFolder(dir);
    syncFolder(base);
    return true;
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
    ::unlink(QFile::encodeName(d->dir + QLatin1String("/lock")).constData());
}

int Recorder::number() const
{
    std::lock_guard lock(d->mutex);
    return d->run.number;
}

Recorder::Slot Recorder::beforeRewrite(const QString &path, const FileSnapshot &snapshot, const QByteArray &oldContent,
                                       const PiecedBytes &newContent, qint64 hits, const DiskCommits::Member &commit)
{
    FileRecord f;
    f.path = absoluteTarget(path);
    f.device = snapshot.device;
    f.inode = snapshot.inode;
    f.mtimeNs = snapshot.mtimeNs;
    f.oldSize = oldContent.size();
    f.oldHash = WriteJournal::hashOf(oldContent.constData(), oldContent.size());
    f.newSize = newContent.size();
    f.newHash = newContent.hash();
    f.hits = hits;
    Slot slot = -1;
    {
        std::lock_guard lock(d->mutex);
        if (d->run.number == 0 && !d->failed && !d->begin())
            d->failed = true;
        if (d->failed)
            return -1;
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
        slot = Slot(d->records.size());
        d->records.emplace_back();
    }
    // Synced before the rename of the new content; the syncs of files written at once on
    // the write-back's workers are committed together, and where the file's own commit
    // is its file system's and that holds the history too, it carries the record.
    const bool committedWithTheFile = commit.valid() && commit.device == d->device;
    State::Pack *pack = d->takePack(committedWithTheFile);
    // On the history's file system a replaced file is kept as it is, under a second name;
    // the commit that carries the record carries that name too.
    if (f.hasCopy && committedWithTheFile && pack) {
        const QString copyPath = d->dir + QLatin1Char('/') + QString::number(slot + 1) + QLatin1String(".old");
        if (linkAsCopy(path, snapshot, copyPath))
            f.copyPath = copyPath;
    }
    const QByteArray head = encodeRecord(f, slot + 1);
    const QByteArray &body = f.hasCopy && f.copyPath.isEmpty() ? oldContent : QByteArray();
    const qint64 offset = pack ? pack->size : 0;
    int err = pack ? writeRecord(pack->fd.get(), offset, head, body, path, snapshot) : EBADF;
    if (!err && !committedWithTheFile && ::fdatasync(pack->fd.get()) != 0)
        err = errno;
    if (pack && !err)
        pack->size += head.size() + body.size();
    else if (pack)
        (void)::ftruncate(pack->fd.get(), offset); // the records before it stay readable
    if (pack)
        d->givePack(pack);
    // A copy whose record failed stays until the write is done (taking its name away now
    // would change the file once more under the write); afterRewrite removes it.
    std::lock_guard lock(d->mutex);
    if (err)
        d->lostACopy();
    d->records[size_t(slot)] = {pack, offset, !err, true, QFile::encodeName(f.copyPath),
                                f.copyPath.isEmpty() ? 0 : f.oldSize};
    return slot;
}

bool Recorder::keptTheOldFile(Slot slot) const
{
    if (slot < 0)
        return false;
    std::lock_guard lock(d->mutex);
    return !d->records[size_t(slot)].copyPath.isEmpty();
}

void Recorder::afterRewrite(Slot slot, bool written)
{
    if (slot < 0)
        return;
    std::lock_guard lock(d->mutex);
    State::Record &record = d->records[size_t(slot)];
    // A copy goes with its file kept as it was (which keeps its one name), and one that
    // no record names.
    if (!record.copyPath.isEmpty() && (!written || !record.recorded)) {
        ::unlink(record.copyPath.constData());
        record.copyPath.clear();
        record.copySize = 0;
    }
    if (written)
        return;
    if (record.recorded && markGone(record.pack->fd.get(), record.offset, false) != 0)
        d->lostACopy(); // the record stays, of a file the run did not write
    record.recorded = false;
    record.rewritten = false;
}

TakeBack takeBack(const Run &run, const QStringList &files, bool evenIfChanged)
{
    TakeBack result;
    Recorder recorder(run.replace, run.find, run.matchCase, run.number);
    for (const FileRecord &f : run.files) {
        if (!files.isEmpty() && std::none_of(files.begin(), files.end(), [&](const QString &p) {
                return absoluteTarget(p) == f.path || p == f.path;
            }))
            continue;
        const ReadResult now = readWholeFile(f.path, std::numeric_limits<qint64>::max());
        if (now.status == FileResult::Status::NotFound) {
            result.missing << f.path;
            continue;
        }
        if (!now.ok()) {
            result.failed << f.path + QLatin1String(": cannot be read");
            continue;
        }
        if (holds(now, f.oldSize, f.oldHash)) {
            result.takenBack << f.path; // holds its old bytes already
            continue;
        }
        if (!evenIfChanged && !holds(now, f.newSize, f.newHash)) {
            result.changedSince << f.path;
            continue;
        }
        QByteArray old;
        if (!oldBytes(f, old)) {
            result.failed << f.path + QLatin1String(": its old content was not kept");
            continue;
        }
        const Recorder::Slot slot = recorder.beforeRewrite(f.path, now.snapshot, now.bytes, PiecedBytes(old), f.hits);
        const FileResult written = writeFileSafely(f.path, old, now.snapshot);
        recorder.afterRewrite(slot, written.ok());
        if (written.ok())
            result.takenBack << f.path;
        else if (written.status == FileResult::Status::Changed)
            result.changedSince << f.path;
        else
            result.failed << f.path + QLatin1String(": ") + written.detail;
    }
    result.entry = recorder.number();
    return result;
}

void settleCutShort()
{
    for (int n : entryNumbers()) {
        const QString dir = entryFolder(n);
        // Only a running entry's records are read: every start comes here, and a full
        // history holds thousands of them.
        EntryHead head;
        if (!decodeRun(readAll(dir + QLatin1String("/run")), head) || head.state != EntryState::Running
            || isBusy(dir))
            continue;
        head = EntryHead();
        if (!loadEntry(dir, head) || head.state != EntryState::Running)
            continue;
        // A file whose record was synced but whose new content never landed was not
        // rewritten by the run.
        size_t kept = 0;
        for (const FileRecord &f : head.run.files) {
            const ReadResult now = readWholeFile(f.path, std::numeric_limits<qint64>::max());
            // One that cannot be dropped stays; a take-back finds what the file holds.
            if ((now.ok() && holds(now, f.newSize, f.newHash)) || !dropRecord(f))
                ++kept;
        }
        if (kept == 0) {
            QDir(dir).removeRecursively();
            continue;
        }
        // Copies no kept record names (cut before their record was written, or dropped
        // with it) are the old files of pages kept as they were: a second name each.
        QStringList named;
        for (const FileRecord &f : head.run.files)
            named << QFileInfo(f.copyPath).fileName();
        for (const QString &name : QDir(dir).entryList({QStringLiteral("*.old")}, QDir::Files | QDir::System))
            if (!named.contains(name))
                ::unlink(QFile::encodeName(dir + QLatin1Char('/') + name).constData());
        writeSynced(dir + QLatin1String("/run"), encodeRun(head.run, EntryState::CutShort));
        ::unlink(QFile::encodeName(dir + QLatin1String("/lock")).constData());
    }
}

} // namespace RunHistory

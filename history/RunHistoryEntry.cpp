/*
 * Turns a run's entry into text and back, and reads an entry folder from the disk. Run heads and
 * file records share one form: a format line, "key: value" lines and "end". loadEntry decodes the
 * head, then walks each pack by the offsets readRecord computes, and searches for the next
 * record's first lines where one is damaged. Since records are found by position, one is dropped
 * by overwriting its state, never by moving what follows.
 */
#include "history/RunHistoryEntry.h"

#include "history/RunHistoryStore.h"
#include "storage/SafeWritePosix.h"
#include "storage/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using safewrite::Fd;

namespace RunHistory::detail {

namespace {

const char kRunFormat[] = "valdrix-run 1";
const char kFileFormat[] = "valdrix-run-file 1"; // a record file of its own (earlier entries)
const char kRecordFormat[] = "valdrix-run-record 1"; // a record in a pack
// A record's "state" comes first and keeps its width ("kept" / "gone"), so that a record
// is dropped by rewriting four bytes where it stands.
constexpr qint64 kStateOffset = qint64(sizeof(kRecordFormat)) + qint64(sizeof("state: ")) - 1;
const char kGone[] = "gone";

} // namespace

using Fields = QList<std::pair<QByteArray, QByteArray>>;

// Values go in as they are, so none may hold a line break; paths and search texts are passed
// through text() first.
QByteArray encodeFields(const char *format, const Fields &fields)
{
    QByteArray text = QByteArray(format) + '\n';
    for (const auto &[key, value] : fields)
        text += key + ": " + value + '\n';
    return text + "end\n";
}

// Appends to `fields` without clearing it, even when it then fails. `end` is set only on success,
// to the offset just after "end\n", where a record's old bytes start. A text cut short before its
// "end" line is refused. A value may hold ": " itself, as the key ends at the first one.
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

// Encodes all but letters, digits, "-", ".", "_", "~" and the slash, so that a line break cannot
// end the field early: "/a b" becomes "/a%20b".
QByteArray text(const QString &s)
{
    // A name is bytes: one that is not UTF-8 is kept as it is.
    return FileNames::nativeName(s).toPercentEncoding("/");
}

QString untext(const QByteArray &b)
{
    return FileNames::nameFromNative(QByteArray::fromPercentEncoding(b));
}

QByteArray hex(quint64 value)
{
    return QByteArray::number(value, 16).rightJustified(16, '0');
}

// Puts the folder's new, renamed and removed names on the disk, which syncing a file's own bytes
// does not promise. Returns 0 or the errno.
int syncFolder(const QString &path)
{
    Fd fd(::open(FileNames::nativeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0 ? 0 : errno;
}

// Replaces the file in one step, so that a reader finds the old content or the whole new one. The
// data is synced before the rename, or a crash could leave the name on an incomplete file. On
// failure the old file stays. The rename itself is not synced here; that takes a sync of the
// folder.
int writeSynced(const QString &path, const QByteArray &head, const QByteArray &body)
{
    const QByteArray tmp = FileNames::nativeName(path) + ".new";
    ownfiles::Opened opened = openOwn(FileNames::nameFromNative(tmp), O_WRONLY | O_CREAT | O_TRUNC);
    // A refusal that carries no errno must not come back as 0, which means written.
    if (!opened.ok())
        return opened.error ? opened.error : EACCES;
    const Fd fd = std::move(opened.fd);
    int err = safewrite::writeAll(fd.get(), head.constData(), head.size());
    if (!err)
        err = safewrite::writeAll(fd.get(), body.constData(), body.size());
    if (!err && ::fdatasync(fd.get()) != 0)
        err = errno;
    if (!err && ::rename(tmp.constData(), FileNames::nativeName(path).constData()) != 0)
        err = errno;
    if (err)
        ::unlink(tmp.constData());
    return err;
}

QByteArray readAll(const QString &path)
{
    QFile f;
    return openOwn(path, f) ? f.readAll() : QByteArray();
}

QByteArray encodeRun(const Run &run, EntryState state, qint64 bytes)
{
    // Indexed by EntryState: the order here must stay that of the enum.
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

// Lenient with single fields: a missing "complete" counts as yes, an unknown state as done, an
// unreadable "bytes" as -1. A broken form or a run number not above 0 makes the head unusable.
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

// "state" has to stay the first field, as kStateOffset and recordStart() count on its place.
// "copy" tells where the old bytes are: "yes" right after this header, "linked" in the file that
// "copy-file" names. That name is stored without its folder; readRecord looks for it in the
// entry's own.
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

// Such as "7.old". A name with a slash does not match, so a record cannot lead readRecord out of
// the entry's folder.
bool isCopyName(const QString &name)
{
    static const QRegularExpression copyName(QStringLiteral("^[0-9]{1,9}\\.old$"));
    return copyName.match(name).hasMatch();
}


// Reads the record at `offset` and, where `bytes` is given, its old bytes. A record whose old
// bytes are missing or changed is still ok, with hasCopy false. `path` must name the opened file,
// as a linked copy is looked for beside it.
RecordRead readRecord(QFile &file, const QString &path, qint64 offset, FileRecord &f, QByteArray *bytes)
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
    // A header that does not end within 64 KiB counts as unreadable. The first try may have left
    // fields behind, hence the clearing.
    if (!whole && !file.atEnd()) {
        head += file.read(64 * 1024 - head.size());
        fields.clear();
        whole = decodeFields(head, format, fields, end);
    }
    if (!whole)
        return r;
    // Every number must be one: a damaged size would send the reading of the pack astray.
    bool numbers = true;
    const auto number = [&](const char *key, int base = 10) {
        bool ok = false;
        const qlonglong value = field(fields, key).toLongLong(&ok, base);
        numbers = numbers && ok;
        return value;
    };
    f.path = untext(field(fields, "file"));
    f.device = field(fields, "device").toULongLong();
    f.inode = field(fields, "inode").toULongLong();
    f.mtimeNs = field(fields, "mtime-ns").toLongLong();
    f.oldSize = number("old-size");
    f.oldHash = field(fields, "old-xxh3").toULongLong(nullptr, 16);
    f.newSize = number("new-size");
    f.newHash = field(fields, "new-xxh3").toULongLong(nullptr, 16);
    f.hits = number("hits");
    f.recordPath = path;
    f.recordOffset = offset;
    const qint64 copyAt = offset + end;
    const bool copied = field(fields, "copy") == "yes";
    const qint64 stored = file.size() - copyAt;
    // More records may follow in a pack, so enough bytes will do; a record file of its own must
    // end exactly with its copy.
    f.hasCopy = copied && (packed ? stored >= f.oldSize : stored == f.oldSize);
    // A linked copy is only the page's old file itself, in the entry's own folder.
    ownfiles::Opened linked;
    if (const QString name = untext(field(fields, "copy-file")); field(fields, "copy") == "linked" && isCopyName(name)) {
        f.copyPath = QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
        const ownfiles::Identity oldFile{f.device, f.inode};
        linked = openOwn(f.copyPath, O_RDONLY, &oldFile);
        struct stat st {};
        f.hasCopy = linked.ok() && ::fstat(linked.fd.get(), &st) == 0;
        // Written to since (by a program that held the old file open): its size or time
        // tell, as a rule; else its hash, where its bytes are read.
        if (f.hasCopy && (st.st_size != f.oldSize || safewrite::snapshotOf(st).mtimeNs != f.mtimeNs)) {
            f.hasCopy = false;
            f.copyChanged = true;
        }
    }
    r.ok = numbers && !f.path.isEmpty() && f.oldSize >= 0 && f.newSize >= 0;
    r.gone = field(fields, "state") == kGone;
    r.slot = field(fields, "slot").toInt();
    // Old bytes sit in the pack for "yes" alone: with a 400-byte header at offset 1000 and an old
    // size of 50, the next record starts at 1450; for a linked copy, at 1400.
    const qint64 next = copyAt + (copied ? f.oldSize : 0);
    // -1 ends the walk: at the end of the pack, after a record file of its own, or where the pack
    // stops inside the old bytes. Otherwise `next` lies beyond `offset`, since negative sizes are
    // not ok, so a walk cannot go round in circles.
    r.next = packed && r.ok && next < file.size() && (!copied || f.hasCopy) ? next : -1;
    QFile copy;
    // Reads through the descriptor checked above instead of opening the name again, which could
    // lead to another file by now.
    if (bytes && f.hasCopy && !f.copyPath.isEmpty()
        && copy.open(linked.fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        *bytes = copy.read(f.oldSize);
    else if (bytes && f.hasCopy && file.seek(copyAt))
        *bytes = file.read(f.oldSize);
    return r;
}

// The word stands 28 bytes into the record: 20 for the format line, 1 for its line end and 7 for
// "state: ". Both words have four letters, so nothing after it moves. Without `sync` a crash may
// lose the mark.
int markGone(int packFd, qint64 recordOffset, bool sync)
{
    int err = safewrite::pwriteAll(packFd, kGone, qint64(sizeof(kGone)) - 1, recordOffset + kStateOffset);
    if (!err && sync && ::fdatasync(packFd) != 0)
        err = errno;
    return err;
}

namespace {

const QByteArray &recordStart()
{
    static const QByteArray start = QByteArray(kRecordFormat) + "\nstate: ";
    return start;
}

// Where the next record of a pack starts from `from` on, found by its first lines; -1
// where there is none.
qint64 nextRecordAt(QFile &file, qint64 from)
{
    constexpr qint64 kChunk = 1 << 20;
    // Chunks overlap by one byte less than the 28 searched for, so a record start lying across a
    // chunk's edge is found whole in the next one: the second chunk begins 1048576 - 27 = 1048549
    // bytes after `from`.
    const qint64 overlap = recordStart().size() - 1;
    for (qint64 at = from; file.seek(at);) {
        const QByteArray chunk = file.read(kChunk);
        if (const qsizetype found = chunk.indexOf(recordStart()); found >= 0)
            return at + found;
        if (chunk.size() < kChunk)
            return -1;
        at += chunk.size() - overlap;
    }
    return -1;
}

// A damaged record (up to `next`, -1: the end), named by its file where its header still
// says which, else by where it is in the history.
QString damagedRecord(QFile &file, const QString &path, qint64 at, qint64 next)
{
    QByteArray head;
    // Stops short of the next record, so that its file is not named in place of this one's.
    if (file.seek(at))
        head = file.read(next < 0 ? 64 * 1024 : std::min<qint64>(64 * 1024, next - at));
    const qsizetype line = head.indexOf("\nfile: ");
    const qsizetype eol = line < 0 ? -1 : head.indexOf('\n', line + 1);
    const QString page = eol < 0 ? QString() : untext(head.mid(line + 7, eol - line - 7));
    if (!page.isEmpty())
        return page + QLatin1String(": its record in the history is damaged");
    const QFileInfo pack(path);
    return QStringLiteral("%1/%2 at byte %3: a damaged record").arg(pack.dir().dirName(), pack.fileName()).arg(at);
}

} // namespace

// `head` must come in without files, as they are appended. False means that the folder or its
// "run" file cannot be used; a pack that cannot be opened is passed over.
bool loadEntry(const QString &dir, EntryHead &head)
{
    if (!openOwn(dir, O_RDONLY | O_DIRECTORY).ok() || !decodeRun(readAll(dir + QLatin1String("/run")), head))
        return false;
    std::vector<std::pair<int, FileRecord>> files;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.pack"), QStringLiteral("*.file")}, QDir::Files)) {
        const QString path = dir + QLatin1Char('/') + name;
        QFile file;
        if (!openOwn(path, file))
            continue;
        // A pack whose only record failed is empty.
        for (qint64 at = 0; at >= 0 && at < file.size();) {
            FileRecord f;
            const RecordRead r = readRecord(file, path, at, f);
            if (!r.ok) {
                // The records after a damaged one are read all the same. One cut short at
                // the end of a pack by a kill is of a page its run never rewrote.
                const qint64 next = name.endsWith(QLatin1String(".pack")) ? nextRecordAt(file, at + 1) : -1;
                // Damage with another record after it is reported whatever the run's state; with
                // none after it, only for a run that is done.
                if (next >= 0 || head.state == EntryState::Done)
                    head.run.damaged << damagedRecord(file, path, at, next);
                at = next;
                continue;
            }
            if (!r.gone)
                files.emplace_back(name.endsWith(QLatin1String(".file")) ? name.section(QLatin1Char('.'), 0, 0).toInt() : r.slot,
                                   std::move(f));
            at = r.next;
        }
    }
    // A run's records may be spread over several packs, so their place there gives no common
    // order; the slot does. A record file of its own carries that number in its name, 3 for
    // "3.file".
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &[n, f] : files)
        head.run.files.push_back(std::move(f));
    return true;
}

} // namespace RunHistory::detail

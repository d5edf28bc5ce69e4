#include "platform/WriteJournal.h"

#include "platform/PrivateFolder.h"
#include "platform/RunHistory.h"
#include "platform/SafeWrite.h"
#include "platform/SafeWritePosix.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <xxhash.h>

using safewrite::Fd;

namespace WriteJournal {

namespace {

const char kFormat[] = "valdrix-write-intent 1";
const char kSuffix[] = ".intent";

QString defaultFolder()
{
    // Asked once the program has its name, which does not change after.
    static QString cached;
    if (!cached.isEmpty())
        return cached;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QString folder = data.isEmpty() ? QString() : data + QLatin1String("/journal");
    if (!QCoreApplication::applicationName().isEmpty())
        cached = folder;
    return folder;
}

PrivateFolder &recordsFolder()
{
    static PrivateFolder folder(defaultFolder);
    return folder;
}

QByteArray nativeFolder()
{
    return QFile::encodeName(recordsFolder().path());
}

QByteArray hex(quint64 value)
{
    return QByteArray::number(value, 16).rightJustified(16, '0');
}

QByteArray randomLetters(int count)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name;
    for (int i = 0; i < count; ++i)
        name += letters[QRandomGenerator::global()->bounded(36)];
    return name;
}

QByteArray recordName(const struct stat *file)
{
    return file ? QByteArray::number(quint64(file->st_dev)) + '-' + QByteArray::number(quint64(file->st_ino)) + kSuffix
                : "new-" + randomLetters(10) + kSuffix;
}

// The claims of files being written: one byte each of a lock file shared by every
// process, locked through this process's one open description of it (so that its own
// threads never stand in each other's way; the write-backs keep them apart anyway).
int claimsFile()
{
    static std::mutex mutex;
    static QByteArray openedFor;
    static pid_t openedBy = 0;
    static Fd lockFile;
    static std::vector<Fd> earlier; // claims may still be held through them
    const QByteArray dir = nativeFolder();
    std::lock_guard lock(mutex);
    // A forked child shares the parent's description, and with it its locks; a lock
    // file removed meanwhile is no longer the one the others lock.
    struct stat st {};
    if (dir != openedFor || openedBy != ::getpid() || ::fstat(lockFile.get(), &st) != 0 || st.st_nlink == 0) {
        openedBy = ::getpid();
        earlier.push_back(std::move(lockFile));
        lockFile = dir.isEmpty() ? Fd()
                                 : Fd(::open((dir + "/writes.lock").constData(),
                                             O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        openedFor = dir;
    }
    return lockFile.get();
}

bool lockByte(int fd, qint64 at, short type)
{
    struct flock byte {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = off_t(at);
    byte.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &byte) == 0;
}

// The claim's place (and the lock file's descriptor in fd), -1 where none can be made,
// or -2 when another process holds it.
qint64 claimFile(const struct stat &file, int &fd)
{
    fd = claimsFile();
    if (fd < 0)
        return -1;
    const quint64 id[2] = {quint64(file.st_dev), quint64(file.st_ino)};
    const qint64 at = qint64(XXH3_64bits(id, sizeof id) >> 2);
    if (lockByte(fd, at, F_WRLCK))
        return at;
    return errno == EAGAIN || errno == EACCES ? -2 : -1;
}

void releaseClaim(qint64 &at, int fd)
{
    if (at >= 0)
        (void)lockByte(fd, at, F_UNLCK);
    at = -1;
}

// Locks a record just made. 0; the errno, the record gone again; or -1 when the recovery
// took the fresh, still empty record for one cut short between its making and the lock
// (then make another).
int lockNewRecord(int fd, const QByteArray &path)
{
    struct stat st {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0) {
        const int err = errno;
        ::unlink(path.constData());
        ::close(fd);
        return err;
    }
    if (st.st_nlink == 0) {
        ::close(fd);
        return -1;
    }
    return 0;
}

int syncFolderOf(const QByteArray &path)
{
    const QByteArray dir = path.left(path.lastIndexOf('/'));
    Fd fd(::open(dir.isEmpty() ? "/" : dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return errno;
    return ::fsync(fd.get()) == 0 || errno != EIO ? 0 : EIO;
}

// Removes a temporary file or copy a record names, but only one of ours: beside the
// record's file, named as ours, and a regular file.
void removeOurs(const QByteArray &leftover, const QByteArray &file)
{
    if (leftover.isEmpty())
        return;
    const qsizetype slash = leftover.lastIndexOf('/');
    if (slash < 0 || leftover.left(slash) != file.left(file.lastIndexOf('/'))
        || !isSafeWriteTemporary(QFile::decodeName(leftover.mid(slash + 1))))
        return;
    struct stat st {};
    if (::lstat(leftover.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(leftover.constData());
}

bool matches(qint64 size, quint64 hash, qint64 wantedSize, quint64 wantedHash)
{
    return wantedSize >= 0 && size == wantedSize && hash == wantedHash;
}

// Puts a half-written file back to its old content from the synced copy, once the copy
// proves to be that content.
QString restoreFromCopy(int fileFd, const Intent &in)
{
    Fd copy(::open(in.copy.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    quint64 hash = 0;
    if (!copy.valid() || ::fstat(copy.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != in.oldSize
        || hashOfFile(copy.get(), st.st_size, hash) != 0 || hash != in.oldHash)
        return QStringLiteral("neither its old nor its new content, and no whole copy of the old one");
    if (safewrite::copyRange(copy.get(), 0, fileFd, 0, in.oldSize) != 0 || ::ftruncate(fileFd, off_t(in.oldSize)) != 0
        || ::fdatasync(fileFd) != 0)
        return QStringLiteral("putting its old content back failed");
    return {};
}

// Brings the file of an in-place record to its old or its new content. Returns why not.
QString settleInPlace(const Intent &in)
{
    Fd file(::open(in.file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (!file.valid() || ::fstat(file.get(), &st) != 0)
        return QStringLiteral("cannot open it");
    // Device numbers may change between starts (a disk plugged in elsewhere); the inode
    // at the same path is the file.
    if (!S_ISREG(st.st_mode) || quint64(st.st_ino) != in.inode)
        return QStringLiteral("another file stands at its path");
    quint64 hash = 0;
    if (hashOfFile(file.get(), st.st_size, hash) != 0)
        return QStringLiteral("cannot read it");
    if (matches(st.st_size, hash, in.newSize, in.newHash) || matches(st.st_size, hash, in.oldSize, in.oldHash))
        return {};
    return restoreFromCopy(file.get(), in);
}

// Sets the record's write right, then removes the record. Returns why it could not.
QString settleLocked(int recordFd, const QByteArray &recordPath)
{
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::pread(recordFd, buffer, sizeof buffer, off_t(text.size()))) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return QStringLiteral("cannot read the record");
        }
        text.append(buffer, n);
    }
    Intent in;
    // A record cut short was being written when the kill came: nothing it was to name
    // existed yet.
    if (decode(text, in)) {
        if (in.kind == Intent::Kind::InPlace)
            if (const QString why = settleInPlace(in); !why.isEmpty())
                return QFile::decodeName(in.file) + QLatin1String(": ") + why;
        removeOurs(in.copy, in.file);
        removeOurs(in.temporary, in.file);
    }
    ::unlink(recordPath.constData());
    return {};
}

enum class Handled { NotThere, Busy, Settled, Unsettled };

// One record that no process holds: settled and removed, or else renamed aside (so that
// it does not keep its file from being written) and kept for a later start.
Handled handle(const QByteArray &recordPath, QString &why)
{
    Fd fd(::open(recordPath.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        return errno == ENOENT ? Handled::NotThere : Handled::Unsettled;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return Handled::Busy; // its write is still under way
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || st.st_nlink == 0)
        return Handled::NotThere; // finished meanwhile
    why = settleLocked(fd.get(), recordPath);
    if (why.isEmpty())
        return Handled::Settled;
    const QByteArray name = recordPath.mid(recordPath.lastIndexOf('/') + 1);
    if (!name.startsWith("unsettled-")) {
        const QByteArray aside = recordPath.left(recordPath.lastIndexOf('/') + 1) + "unsettled-" + randomLetters(6)
                                 + '-' + name;
        ::rename(recordPath.constData(), aside.constData());
    }
    qWarning("A write cut short could not be set right: %s", qPrintable(why));
    return Handled::Unsettled;
}

} // namespace

QByteArray encode(const Intent &in)
{
    QByteArray text = QByteArray(kFormat) + '\n';
    text += in.kind == Intent::Kind::InPlace ? "kind: in-place\n" : "kind: replace\n";
    text += "file: " + in.file.toPercentEncoding("/") + '\n';
    text += "device: " + QByteArray::number(in.device) + '\n';
    text += "inode: " + QByteArray::number(in.inode) + '\n';
    if (!in.copy.isEmpty())
        text += "copy: " + in.copy.toPercentEncoding("/") + '\n';
    if (!in.temporary.isEmpty())
        text += "temporary: " + in.temporary.toPercentEncoding("/") + '\n';
    if (in.oldSize >= 0)
        text += "old-size: " + QByteArray::number(in.oldSize) + "\nold-xxh3: " + hex(in.oldHash) + '\n';
    if (in.newSize >= 0)
        text += "new-size: " + QByteArray::number(in.newSize) + "\nnew-xxh3: " + hex(in.newHash) + '\n';
    return text + "end\n";
}

bool decode(const QByteArray &text, Intent &in)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3 || lines.first() != kFormat || lines.at(lines.size() - 2) != "end" || !lines.last().isEmpty())
        return false;
    in = Intent();
    bool ok = true;
    bool hasKind = false;
    for (qsizetype i = 1; i < lines.size() - 2 && ok; ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return false;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        if (key == "kind") {
            hasKind = value == "in-place" || value == "replace";
            in.kind = value == "in-place" ? Intent::Kind::InPlace : Intent::Kind::Replace;
        } else if (key == "file") {
            in.file = QByteArray::fromPercentEncoding(value);
        } else if (key == "copy") {
            in.copy = QByteArray::fromPercentEncoding(value);
        } else if (key == "temporary") {
            in.temporary = QByteArray::fromPercentEncoding(value);
        } else if (key == "device") {
            in.device = value.toULongLong(&ok);
        } else if (key == "inode") {
            in.inode = value.toULongLong(&ok);
        } else if (key == "old-size") {
            in.oldSize = value.toLongLong(&ok);
        } else if (key == "new-size") {
            in.newSize = value.toLongLong(&ok);
        } else if (key == "old-xxh3") {
            in.oldHash = value.toULongLong(&ok, 16);
        } else if (key == "new-xxh3") {
            in.newHash = value.toULongLong(&ok, 16);
        } // keys of a later version are passed over
    }
    return ok && hasKind && in.file.startsWith('/');
}

quint64 hashOf(const char *data, qint64 size)
{
    return XXH3_64bits(data, size_t(size));
}

int hashOfFile(int fd, qint64 size, quint64 &hash)
{
    XXH3_state_t *state = XXH3_createState();
    if (!state)
        return ENOMEM;
    XXH3_64bits_reset(state);
    std::vector<char> buffer(size_t(std::clamp<qint64>(size, 1, 1 << 20)));
    int err = 0;
    for (qint64 at = 0; at < size && !err;) {
        const ssize_t n = ::pread(fd, buffer.data(), size_t(std::min<qint64>(size - at, qint64(buffer.size()))), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        XXH3_64bits_update(state, buffer.data(), size_t(n));
        at += n;
    }
    hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return err;
}

QString folder()
{
    return recordsFolder().path();
}

void setFolder(const QString &folder)
{
    recordsFolder().setOverride(folder);
}

Record::~Record()
{
    discard();
}

void Record::discard()
{
    end();
    removeFile();
}

void Record::removeFile()
{
    if (m_fd < 0)
        return;
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
    ::close(m_fd); // releases the lock
    m_fd = -1;
    m_path.clear();
}

int Record::open(const struct stat *file)
{
    const QByteArray dir = nativeFolder();
    if (dir.isEmpty())
        return ENOENT;
    // Without a claim (no locks there) the record's name still keeps two writers apart.
    if (begin(file) == EBUSY)
        return EBUSY;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = dir + '/' + recordName(file);
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST) {
                const int err = errno;
                end();
                return err;
            }
            if (file) {
                // A record of the same file: another process is writing it, or one was
                // killed doing so; that one is set right first.
                QString why;
                if (handle(path, why) == Handled::Busy) {
                    end();
                    return EBUSY;
                }
            }
            continue;
        }
        const int locked = lockNewRecord(fd, path);
        if (locked < 0)
            continue;
        if (locked > 0) {
            end();
            return locked;
        }
        m_fd = fd;
        m_path = path;
        return 0;
    }
    end();
    return EEXIST;
}

int Record::openSeries()
{
    const QByteArray dir = nativeFolder();
    if (dir.isEmpty())
        return ENOENT;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = dir + "/series-" + randomLetters(10) + kSuffix;
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return errno;
        const int locked = lockNewRecord(fd, path);
        if (locked < 0)
            continue;
        if (locked > 0)
            return locked;
        m_fd = fd;
        m_path = path;
        return 0;
    }
    return EEXIST;
}

int Record::begin(const struct stat *file)
{
    end();
    if (!file)
        return 0;
    const qint64 claim = claimFile(*file, m_claimFd);
    m_claim = claim >= 0 ? claim : -1;
    return claim == -2 ? EBUSY : claim == -1 ? ENOLCK : 0;
}

void Record::end()
{
    releaseClaim(m_claim, m_claimFd);
}

int Record::write(const Intent &intent, bool durable)
{
    const QByteArray text = encode(intent);
    if (const int err = safewrite::pwriteAll(m_fd, text.constData(), text.size(), 0))
        return err;
    if (text.size() < m_size && ::ftruncate(m_fd, off_t(text.size())) != 0)
        return errno;
    m_size = text.size();
    if (!durable)
        return 0;
    if (::fdatasync(m_fd) != 0)
        return errno;
    if (!m_named) {
        if (const int err = syncFolderOf(m_path))
            return err;
        m_named = true;
    }
    return 0;
}

void Record::keep()
{
    m_path.clear();
    discard();
}

Recovery recoverPending()
{
    Recovery result;
    const QByteArray dir = nativeFolder();
    std::vector<QByteArray> records;
    if (DIR *d = dir.isEmpty() ? nullptr : ::opendir(dir.constData())) {
        while (const dirent *entry = ::readdir(d)) {
            const QByteArray name(entry->d_name);
            if (name.endsWith(kSuffix))
                records.push_back(dir + '/' + name);
        }
        ::closedir(d);
    }
    for (const QByteArray &path : records) {
        QString why;
        switch (handle(path, why)) {
        case Handled::Settled:
            ++result.settled;
            break;
        case Handled::Unsettled:
            result.unsettled << (why.isEmpty() ? QFile::decodeName(path) : why);
            break;
        default:
            break;
        }
    }
    // The files are whole now: the run history can tell which ones a run cut short did
    // rewrite.
    RunHistory::settleCutShort();
    return result;
}

bool settlePending(const struct stat &file)
{
    const QByteArray dir = nativeFolder();
    if (dir.isEmpty())
        return false;
    QString why;
    const Handled h = handle(dir + '/' + recordName(&file), why);
    return h == Handled::Settled || h == Handled::Unsettled;
}

} // namespace WriteJournal

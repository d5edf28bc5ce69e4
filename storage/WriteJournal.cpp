#include "storage/WriteJournal.h"

#include "storage/PrivateFolder.h"
#include "storage/SafeWrite.h"
#include "storage/SafeWritePosix.h"
#include "storage/FileNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <xxhash.h>

using safewrite::Fd;
using safewrite::randomLetters;

namespace WriteJournal {

namespace {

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

// The records' folder, checked; invalid (the refusal told once) where it is not trusted.
Fd openRecordsFolder(QString *refusal = nullptr)
{
    ownfiles::Opened opened = recordsFolder().open();
    if (!opened.ok() && refusal)
        *refusal = opened.refusal;
    return std::move(opened.fd);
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
    const QByteArray dir = FileNames::nativeName(recordsFolder().path());
    std::lock_guard lock(mutex);
    // A forked child shares the parent's description, and with it its locks; a lock
    // file removed meanwhile is no longer the one the others lock.
    struct stat st {};
    if (dir != openedFor || openedBy != ::getpid() || ::fstat(lockFile.get(), &st) != 0 || st.st_nlink == 0) {
        openedBy = ::getpid();
        earlier.push_back(std::move(lockFile));
        const Fd folder = openRecordsFolder();
        lockFile = folder.valid() ? std::move(ownfiles::openFileAt(folder.get(), "writes.lock", O_RDWR | O_CREAT).fd)
                                  : Fd();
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

// The claim's place through the lock file `fd`, -1 where none can be made, or -2 when
// another process holds it.
qint64 claimFile(const struct stat &file, int fd)
{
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
int lockNewRecord(int fd, int folderFd, const QByteArray &name)
{
    struct stat st {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0) {
        const int err = errno;
        ::unlinkat(folderFd, name.constData(), 0);
        ::close(fd);
        return err;
    }
    if (st.st_nlink == 0) {
        ::close(fd);
        return -1;
    }
    return 0;
}

// A name the write helper gives what it makes beside a file: its prefix, the kind
// ("old-" for a copy of the old content, none for new content) and ten letters.
bool isWriteHelperName(const QByteArray &name, const char *kind)
{
    const QByteArray prefix = QByteArray(".valdrix-tmp-") + kind;
    if (name.size() != prefix.size() + 10 || !name.startsWith(prefix))
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

int syncFolder(int folderFd)
{
    return ::fsync(folderFd) == 0 || errno != EIO ? 0 : EIO;
}

// The folder of a record's file and the name of one of ours beside it (a temporary file
// or the old content's copy, named as the write helper names them); the name is empty
// where the record names anything else.
struct Beside
{
    Fd folder;
    QByteArray name;
};

Beside besideTheFile(const QByteArray &leftover, const QByteArray &file, const char *kind)
{
    Beside b;
    const qsizetype slash = leftover.lastIndexOf('/');
    const QByteArray name = leftover.mid(slash + 1);
    if (slash <= 0 || leftover.left(slash) != file.left(file.lastIndexOf('/')) || !isWriteHelperName(name, kind))
        return b;
    b.folder = Fd(::open(leftover.left(slash).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (b.folder.valid())
        b.name = name;
    return b;
}

// Removes a temporary file or copy a record names, but only one of ours: beside the
// record's file, named as ours, and a regular file of this user's.
void removeOurs(const QByteArray &leftover, const QByteArray &file, const char *kind)
{
    if (leftover.isEmpty())
        return;
    const Beside b = besideTheFile(leftover, file, kind);
    struct stat st {};
    if (!b.name.isEmpty() && ::fstatat(b.folder.get(), b.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
        && ownfiles::fileRefusal(st).isEmpty())
        ::unlinkat(b.folder.get(), b.name.constData(), 0);
}

bool matches(qint64 size, quint64 hash, qint64 wantedSize, quint64 wantedHash)
{
    return wantedSize >= 0 && size == wantedSize && hash == wantedHash;
}

// Puts a half-written file back to its old content from the synced copy, once the copy
// proves to be that content.
QString restoreFromCopy(int fileFd, const Intent &in)
{
    // Only the copy the write helper made: beside the file, named as it names them.
    const Beside b = besideTheFile(in.copy, in.file, "old-");
    if (b.name.isEmpty())
        return QStringLiteral("its record names a copy that is not one of ours: ") + FileNames::nameFromNative(in.copy);
    const ownfiles::Opened copy = ownfiles::openFileAt(b.folder.get(), b.name, O_RDONLY);
    if (!copy.ok() && copy.error != ENOENT)
        return QStringLiteral("its copy is not used: ") + FileNames::nameFromNative(in.copy) + QLatin1String(": ")
               + copy.refusal;
    struct stat st {};
    quint64 hash = 0;
    if (!copy.ok() || ::fstat(copy.fd.get(), &st) != 0 || st.st_size != in.oldSize
        || hashOfFile(copy.fd.get(), st.st_size, hash) != 0 || hash != in.oldHash)
        return QStringLiteral("neither its old nor its new content, and no whole copy of the old one");
    if (safewrite::copyRange(copy.fd.get(), 0, fileFd, 0, in.oldSize) != 0 || ::ftruncate(fileFd, off_t(in.oldSize)) != 0
        || ::fdatasync(fileFd) != 0)
        return QStringLiteral("putting its old content back failed");
    return {};
}

// The regular file the record names (by its device and inode), opened with `access`; it
// is looked at before it is opened, never a device, FIFO or socket at its path.
Fd openRecordedFile(const Intent &in, int access, struct stat &st, QString &why)
{
    Fd looked(::open(in.file.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!looked.valid() || ::fstat(looked.get(), &st) != 0) {
        why = QStringLiteral("cannot open it");
        return {};
    }
    if (!S_ISREG(st.st_mode) || quint64(st.st_ino) != in.inode || quint64(st.st_dev) != in.device) {
        why = QStringLiteral("another file stands at its path");
        return {};
    }
    const QByteArray same = "/proc/self/fd/" + QByteArray::number(looked.get());
    Fd file(::open(same.constData(), access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid())
        why = QStringLiteral("cannot open it");
    return file;
}

// A record kept by an earlier start whose file has changed since: whatever changed it
// (another program, a run that found no record of its own) is newer than the old copy.
QString changedSinceSetAside(const Intent &in)
{
    const Beside b = besideTheFile(in.copy, in.file, "old-");
    struct stat st {};
    if (b.name.isEmpty() || ::fstatat(b.folder.get(), b.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {}; // nothing kept that could be put back: the record is done with
    return QStringLiteral("changed since an earlier start could not set it right; its old content is kept in ")
           + FileNames::nameFromNative(in.copy) + QStringLiteral(", not put over it");
}

// Brings the file of an in-place record to its old or its new content. Returns why not.
// A record set aside by an earlier start puts the old content back only over the file
// as that start left it.
QString settleInPlace(const Intent &in, bool setAside)
{
    struct stat st {};
    QString why;
    Fd file = openRecordedFile(in, O_RDWR, st, why);
    if (!file.valid())
        return why;
    quint64 hash = 0;
    if (hashOfFile(file.get(), st.st_size, hash) != 0)
        return QStringLiteral("cannot read it");
    if (matches(st.st_size, hash, in.newSize, in.newHash) || matches(st.st_size, hash, in.oldSize, in.oldHash))
        return {};
    if (setAside && !matches(st.st_size, hash, in.leftSize, in.leftHash))
        return changedSinceSetAside(in);
    return restoreFromCopy(file.get(), in);
}

// Notes in the record how its file stands now, before the record is kept for a later
// start; a file that cannot be read is noted as not known.
void noteHowItWasLeft(int recordFd, Intent in)
{
    struct stat st {};
    QString why;
    const Fd file = openRecordedFile(in, O_RDONLY, st, why);
    in.leftSize = -1;
    if (file.valid() && hashOfFile(file.get(), st.st_size, in.leftHash) == 0)
        in.leftSize = st.st_size;
    const QByteArray text = encode(in);
    // Where this fails the record keeps what it said, and a later start puts nothing back.
    if (safewrite::pwriteAll(recordFd, text.constData(), text.size(), 0) != 0
        || ::ftruncate(recordFd, off_t(text.size())) != 0 || ::fdatasync(recordFd) != 0)
        qWarning("The write record of %s could not note how its file was left", in.file.constData());
}

// Sets the record's write right, then removes the record. Returns why it could not.
QString settleLocked(int recordFd, int folderFd, const QByteArray &name, bool setAside)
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
            if (const QString why = settleInPlace(in, setAside); !why.isEmpty()) {
                if (!setAside)
                    noteHowItWasLeft(recordFd, in);
                return FileNames::nameFromNative(in.file) + QLatin1String(": ") + why;
            }
        removeOurs(in.copy, in.file, "old-");
        removeOurs(in.temporary, in.file, "");
    }
    ::unlinkat(folderFd, name.constData(), 0);
    return {};
}

enum class Handled { NotThere, Busy, Settled, Unsettled };

// One record that no process holds: settled and removed, or else renamed aside (so that
// it does not keep its file from being written) and kept for a later start.
Handled handle(int folderFd, const QByteArray &name, QString &why)
{
    const ownfiles::Opened record = ownfiles::openFileAt(folderFd, name, O_RDWR);
    if (record.error == ENOENT)
        return Handled::NotThere;
    if (!record.ok()) {
        // Not a record this program wrote: neither read nor followed, left for the user.
        why = QString::fromLatin1("the write record %1 is not used: %2")
                  .arg(FileNames::nameFromNative(name), record.refusal);
        qWarning("%s", qPrintable(why));
        return Handled::Unsettled;
    }
    const int fd = record.fd.get();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return Handled::Busy; // its write is still under way
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0)
        return Handled::NotThere; // finished meanwhile
    const bool setAside = name.startsWith("unsettled-");
    why = settleLocked(fd, folderFd, name, setAside);
    if (why.isEmpty())
        return Handled::Settled;
    if (!setAside) {
        const QByteArray aside = "unsettled-" + randomLetters(6) + '-' + name;
        ::renameat(folderFd, name.constData(), folderFd, aside.constData());
    }
    qWarning("A write cut short could not be set right: %s", qPrintable(why));
    return Handled::Unsettled;
}

} // namespace

QString folder()
{
    (void)recordsFolder().open(); // made, as before its first record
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
    if (!m_name.isEmpty())
        ::unlinkat(m_folder, m_name.constData(), 0);
    ::close(m_fd); // releases the lock
    m_fd = -1;
    m_name.clear();
    m_series = false;
    closeFolder();
}

void Record::closeFolder()
{
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
}

int Record::openFolder()
{
    closeFolder();
    QString refusal;
    Fd folder = openRecordsFolder(&refusal);
    if (!folder.valid()) {
        qWarning("The write records are not kept: %s", qPrintable(refusal));
        return ENOENT;
    }
    m_folder = folder.release();
    return 0;
}

int Record::open(const struct stat *file)
{
    if (const int err = openFolder())
        return err;
    // Without a claim (no locks there) the record's name still keeps two writers apart.
    if (begin(file) == EBUSY)
        return EBUSY;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = recordName(file);
        const int fd = ::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST) {
                const int err = errno;
                end();
                closeFolder();
                return err;
            }
            if (file) {
                // A record of the same file: another process is writing it, or one was
                // killed doing so; that one is set right first.
                QString why;
                if (handle(m_folder, name, why) == Handled::Busy) {
                    end();
                    closeFolder();
                    return EBUSY;
                }
            }
            continue;
        }
        const int locked = lockNewRecord(fd, m_folder, name);
        if (locked < 0)
            continue;
        if (locked > 0) {
            end();
            closeFolder();
            return locked;
        }
        m_fd = fd;
        m_name = name;
        return 0;
    }
    end();
    closeFolder();
    return EEXIST;
}

int Record::openSeries()
{
    if (const int err = openFolder())
        return err;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = "series-" + randomLetters(10) + kSuffix;
        const int fd = ::openat(m_folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        const int locked = lockNewRecord(fd, m_folder, name);
        if (locked < 0)
            continue;
        if (locked > 0) {
            closeFolder();
            return locked;
        }
        m_fd = fd;
        m_name = name;
        // Taken once for the writer's run: the checks of the records' folder and of the
        // lock file are not made again for each of its writes.
        m_series = true;
        m_claimFd = claimsFile();
        safewrite::ignoreFileSizeSignal();
        return 0;
    }
    const int err = errno ? errno : EEXIST;
    closeFolder();
    return err;
}

int Record::begin(const struct stat *file)
{
    end();
    if (!file)
        return 0;
    // A series found the lock file when it was made; a record of its own looks again.
    if (!m_series)
        m_claimFd = claimsFile();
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
        if (const int err = syncFolder(m_folder))
            return err;
        m_named = true;
    }
    return 0;
}

void Record::keep()
{
    m_name.clear();
    discard();
}

Recovery recoverPending()
{
    Recovery result;
    QString refusal;
    const Fd folder = openRecordsFolder(&refusal);
    std::vector<QByteArray> records;
    if (!folder.valid() && !refusal.isEmpty()) {
        // Records another user could have put there are not followed.
        result.unsettled << QStringLiteral("the write records are not read: ") + refusal;
        qWarning("%s", qPrintable(result.unsettled.last()));
    }
    // Listed through a description of its own: a copied descriptor would share its place.
    if (DIR *d = folder.valid() ? ::fdopendir(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) : nullptr) {
        while (const dirent *entry = ::readdir(d)) {
            const QByteArray name(entry->d_name);
            if (name.endsWith(kSuffix))
                records.push_back(name);
        }
        ::closedir(d);
    }
    for (const QByteArray &name : records) {
        QString why;
        switch (handle(folder.get(), name, why)) {
        case Handled::Settled:
            ++result.settled;
            break;
        case Handled::Unsettled:
            result.unsettled << (why.isEmpty() ? FileNames::nameFromNative(name) : why);
            break;
        default:
            break;
        }
    }
    return result;
}

namespace {
bool settleIn(int folderFd, const struct stat &file)
{
    QString why;
    const Handled h = handle(folderFd, recordName(&file), why);
    return h == Handled::Settled || h == Handled::Unsettled;
}
} // namespace

bool settlePending(const struct stat &file)
{
    const Fd folder = openRecordsFolder();
    return folder.valid() && settleIn(folder.get(), file);
}

bool Record::settlePendingOf(const struct stat &file) const
{
    return m_series && m_fd >= 0 ? settleIn(m_folder, file) : settlePending(file);
}

} // namespace WriteJournal

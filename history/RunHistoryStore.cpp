#include "history/RunHistoryStore.h"

#include "platform/AppFolder.h"
#include "storage/PrivateFolder.h"
#include "history/RunHistory.h"
#include "history/RunHistoryEntry.h"
#include "storage/SafeWritePosix.h"
#include "storage/WriteJournal.h"
#include "storage/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using safewrite::Fd;

namespace RunHistory {

namespace {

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

} // namespace

namespace detail {

ownfiles::Opened openHistoryFolder()
{
    ownfiles::Opened opened = historyFolder().open();
    if (!opened.ok())
        qWarning("The run history is not used: %s", qPrintable(opened.refusal));
    return opened;
}

ownfiles::Opened openOwn(const QString &path, int flags, const ownfiles::Identity *alsoOf)
{
    ownfiles::Opened opened = historyFolder().openInside(path, flags, alsoOf);
    if (!opened.ok() && opened.error != ENOENT)
        qWarning("Not read from the run history: %s", qPrintable(opened.refusal));
    return opened;
}

bool openOwn(const QString &path, QFile &file)
{
    ownfiles::Opened opened = openOwn(path, O_RDONLY);
    return opened.ok() && file.open(opened.fd.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

QString entryFolder(int number)
{
    return folder() + QLatin1Char('/') + QString::number(number).rightJustified(6, QLatin1Char('0'));
}

bool isBusy(const QString &dir)
{
    const ownfiles::Opened lock = openOwn(dir + QLatin1String("/lock"), O_RDONLY);
    return lock.ok() && ::flock(lock.fd.get(), LOCK_SH | LOCK_NB) != 0;
}

QList<int> entryNumbers()
{
    QList<int> numbers;
    // Six digits and more once a run's number has grown past them; only the name
    // entryFolder gives the number.
    static const QRegularExpression entryName(QStringLiteral("^[0-9]{6,9}$"));
    for (const QString &name : QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int n = entryName.match(name).hasMatch() ? name.toInt() : 0;
        if (n > 0 && QFileInfo(entryFolder(n)).fileName() == name)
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

Fd lockHistory(const QString &base, bool giveUpIfHeld)
{
    Fd fd = std::move(openOwn(base + QLatin1String("/lock"), O_RDWR | O_CREAT).fd);
    if (fd.valid() && ::flock(fd.get(), giveUpIfHeld ? LOCK_EX | LOCK_NB : LOCK_EX) != 0)
        return Fd();
    return fd;
}

const char kDroppedPrefix[] = ".dropped-";

DroppedEntries::~DroppedEntries()
{
    std::lock_guard removing(m_removing);
    m_removal.waitForDone();
}

void DroppedEntries::dropLater(const QStringList &names)
{
    const QString base = folder();
    std::lock_guard lock(m_mutex);
    for (const QString &name : names) {
        const QString from = base + QLatin1Char('/') + name;
        const QString to = name.startsWith(QLatin1String(kDroppedPrefix))
                               ? from
                               : base + QLatin1Char('/') + QLatin1String(kDroppedPrefix) + name;
        if (from == to || ::rename(FileNames::nativeName(from).constData(), FileNames::nativeName(to).constData()) == 0)
            m_waiting.push_back(FileNames::nativeName(to));
        else
            QDir(from).removeRecursively();
    }
}

void DroppedEntries::removeWaiting()
{
    std::lock_guard removing(m_removing);
    // The removal an earlier run started has long ended as a rule.
    m_removal.waitForDone();
    std::vector<QByteArray> dirs;
    {
        std::lock_guard lock(m_mutex);
        dirs.swap(m_waiting);
    }
    if (!dirs.empty())
        m_removal.start([dirs = std::move(dirs)] {
            for (const QByteArray &dir : dirs)
                removeEntryFiles(dir);
        });
}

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
    // The open file names its target with every link resolved in one call, where asking
    // each folder on the way costs a call each. A name that is no text falls back.
    const safewrite::Fd fd(::open(FileNames::nativeName(path).constData(), O_PATH | O_CLOEXEC));
    if (const QByteArray target = fd.valid() ? safewrite::pathOfOpenFile(fd.get()) : QByteArray(); !target.isEmpty()) {
        QString name = FileNames::nameFromNative(target);
        if (!FileNames::hasForeignBytes(name))
            return name;
    }
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

} // namespace detail

using namespace detail;

qint64 Run::replacements() const
{
    qint64 total = 0;
    for (const FileRecord &f : files)
        total += f.hits;
    return total;
}

bool Run::canBeTakenBack() const
{
    return complete && damaged.isEmpty() && std::all_of(files.begin(), files.end(), [](const FileRecord &f) { return f.hasCopy; });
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
    (void)historyFolder().open(); // made, as before its first entry
    return historyFolder().path();
}

void setFolder(const QString &folder)
{
    historyFolder().setOverride(folder);
}

Limits limits()
{
    // With the other options; a limit set where earlier versions kept it still counts
    // until settings.ini has one.
    const QSettings settings(AppFolder::settingsFile(), QSettings::IniFormat);
    const QSettings earlier;
    const auto value = [&](const QString &key, const QVariant &byDefault) {
        return settings.value(key, earlier.value(key, byDefault));
    };
    Limits l;
    l.maxRuns = std::max(1, value(QStringLiteral("History/MaxRuns"), l.maxRuns).toInt());
    l.maxBytes = std::max<qint64>(0, value(QStringLiteral("History/MaxBytes"), l.maxBytes).toLongLong());
    return l;
}

bool goesOnWithoutTakeBack()
{
    const QSettings settings(AppFolder::configFile(QStringLiteral("settings.ini")), QSettings::IniFormat);
    return settings.value(QStringLiteral("History/GoOnWithoutTakeBack"), false).toBool();
}

void setLimits(const Limits &l)
{
    QSettings settings(AppFolder::settingsFileToWrite(), QSettings::IniFormat);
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
    EntryHead head;
    if (number != 0 && !loadEntry(entryFolder(number), head))
        return false;
    // "last" is the newest entry that can be read, as the list shows it.
    QList<int> numbers = number == 0 ? entryNumbers() : QList<int>();
    while (!numbers.isEmpty() && !loadEntry(entryFolder(numbers.takeLast()), head))
        head = EntryHead();
    if (head.run.number == 0)
        return false;
    run = std::move(head.run);
    return true;
}

bool oldBytes(const FileRecord &file, QByteArray &bytes)
{
    QFile record;
    FileRecord read;
    if (!file.hasCopy || !openOwn(file.recordPath, record))
        return false;
    const RecordRead r = readRecord(record, file.recordPath, file.recordOffset, read, &bytes);
    if (!r.ok || r.gone || !read.hasCopy)
        return false;
    return bytes.size() == file.oldSize && WriteJournal::hashOf(bytes.constData(), bytes.size()) == file.oldHash;
}

NotKept whyNotKept(const FileRecord &file)
{
    // A copy that was there when the run was listed and whose bytes do not fit its hash
    // now was written to since, however its times look.
    return file.copyChanged || (file.hasCopy && !file.copyPath.isEmpty()) ? NotKept::ChangedByAnotherProgram
                                                                          : NotKept::NotKept;
}

QString notKeptText(NotKept why)
{
    return why == NotKept::ChangedByAnotherProgram
               ? QStringLiteral("changed by another program after the run; cannot be taken back")
               : QStringLiteral("its old content was not kept");
}

bool writtenBytes(const Run &run, const FileRecord &file, QByteArray &bytes, int &keptBy)
{
    const ReadResult now = readWholeFile(file.path, std::numeric_limits<qint64>::max());
    if (now.ok() && holds(now, file.newSize, file.newHash)) {
        bytes = now.bytes;
        keptBy = 0;
        return true;
    }
    std::vector<Run> later = runs();
    std::reverse(later.begin(), later.end()); // the first run after it first
    for (const Run &next : later) {
        const FileRecord *kept = next.number > run.number ? next.file(file.path) : nullptr;
        if (kept && kept->oldSize == file.newSize && kept->oldHash == file.newHash && oldBytes(*kept, bytes)) {
            keptBy = next.number;
            return true;
        }
    }
    return false;
}

} // namespace RunHistory

#include "history/RunHistory.h"

#include "history/RunHistoryEntry.h"
#include "history/RunHistoryStore.h"
#include "storage/SafeWritePosix.h"
#include "storage/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using safewrite::Fd;

namespace RunHistory {

using namespace detail;

namespace {

// The recovery's drop, synced: the record of a file the run did not rewrite after all.
// A linked copy goes too: the file it names is the one still in place.
bool dropRecord(const FileRecord &f)
{
    if (!f.recordPath.endsWith(QLatin1String(".pack")))
        return QFile::remove(f.recordPath);
    const ownfiles::Opened pack = openOwn(f.recordPath, O_WRONLY);
    const bool dropped = pack.ok() && markGone(pack.fd.get(), f.recordOffset, true) == 0;
    if (dropped && !f.copyPath.isEmpty())
        ::unlink(FileNames::nativeName(f.copyPath).constData());
    return dropped;
}

// A kill between making an entry's folder and writing its head leaves a folder that holds
// no record yet (its lock, at most its head not yet renamed into place): it is taken away.
// Left to the next start while a run makes its entry.
void removeHeadless()
{
    const QString base = folder();
    if (base.isEmpty())
        return;
    const Fd making = lockHistory(base, true);
    if (!making.valid())
        return;
    const QStringList madeFirst{QStringLiteral("lock"), QStringLiteral("run.new")};
    for (int n : entryNumbers()) {
        const QString dir = entryFolder(n);
        const QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (names.contains(QLatin1String("run")) || isBusy(dir)
            || std::any_of(names.begin(), names.end(), [&](const QString &name) { return !madeFirst.contains(name); }))
            continue;
        for (const QString &name : names)
            ::unlink(FileNames::nativeName(dir + QLatin1Char('/') + name).constData());
        ::rmdir(FileNames::nativeName(dir).constData());
    }
}

// The path itself is the regular file read, not a link to it.
bool isTheFileRead(const QString &path, const FileSnapshot &read)
{
    struct stat st {};
    return ::lstat(FileNames::nativeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
           && quint64(st.st_dev) == read.device && quint64(st.st_ino) == read.inode;
}

} // namespace

TakeBack takeBack(const Run &run, const QStringList &files, bool evenIfChanged)
{
    TakeBack result;
    Recorder recorder(run.replace, run.find, run.matchCase, run.number);
    if (files.isEmpty())
        result.failed << run.damaged;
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
        // The record names the file itself (a link's target when the run read it): a link
        // put there since is not followed into another file. The write then goes only to
        // the file read here (its snapshot).
        if (!isTheFileRead(f.path, now.snapshot)) {
            result.failed << f.path + QLatin1String(": a symbolic link stands there now, not followed");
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
            result.failed << f.path + QLatin1String(": ") + notKeptText(whyNotKept(f));
            continue;
        }
        const Recorder::Slot slot = recorder.beforeRewrite(f.path, now.snapshot, now.bytes, PiecedBytes(old), f.hits);
        if (slot.error) {
            // Not written: the take-back could not be taken back in turn.
            recorder.afterRewrite(slot, false);
            result.failed << f.path + QLatin1String(": the history could not record its take-back (")
                                 + QString::fromLocal8Bit(std::strerror(slot.error)) + QLatin1Char(')');
            continue;
        }
        const FileResult written = writeFileSafely(f.path, old, now.snapshot);
        // Renamed into place with its folder not synced, it is taken back all the same.
        const bool inPlace = written.ok() || written.folderUnsynced;
        recorder.afterRewrite(slot, inPlace);
        if (inPlace) {
            result.takenBack << f.path;
            if (written.folderUnsynced)
                result.unsynced << f.path;
        } else if (written.status == FileResult::Status::Changed)
            result.changedSince << f.path;
        else
            result.failed << f.path + QLatin1String(": ") + written.detail;
    }
    result.entry = recorder.number();
    return result;
}

void settleCutShort()
{
    removeHeadless();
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
                ::unlink(FileNames::nativeName(dir + QLatin1Char('/') + name).constData());
        writeSynced(dir + QLatin1String("/run"), encodeRun(head.run, EntryState::CutShort));
        ::unlink(FileNames::nativeName(dir + QLatin1String("/lock")).constData());
    }
}

} // namespace RunHistory

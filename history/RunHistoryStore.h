#pragma once

// Where the run history's entries are, which of them are in use, and the dropping of the
// oldest. Internal to the history's own files.

#include "platform/WorkerPool.h"
#include "storage/PrivateFolder.h"
#include "storage/SafeWrite.h"
#include "storage/SafeWritePosix.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

namespace RunHistory::detail {

QString entryFolder(int number);
// The history's folder, made where missing, and checked with the data folder above it.
ownfiles::Opened openHistoryFolder();
// What `path` names in the history (O_DIRECTORY: a folder), opened checked from the
// data folder down (see PrivateFolder::openInside). A refusal other than "nothing
// there" is told once, with its reason.
ownfiles::Opened openOwn(const QString &path, int flags, const ownfiles::Identity *alsoOf = nullptr);
// The same, opened for reading in `file`.
bool openOwn(const QString &path, QFile &file);
// True while a process records the entry.
bool isBusy(const QString &dir);
// The entries' numbers, oldest first.
QList<int> entryNumbers();
// What an entry holds on the disk.
qint64 entryBytes(int number);
// The history's own lock, held while an entry is made and by the start-up settling of
// what a kill left of one. Invalid (errno set) when it cannot be had, or, with
// `giveUpIfHeld`, while another process holds it.
safewrite::Fd lockHistory(const QString &base, bool giveUpIfHeld);

extern const char kDroppedPrefix[];

// Dropped entries (and any an earlier program left half removed) leave the list at once,
// renamed aside, and are removed on a thread of their own once the run that dropped them
// has written its files: an entry is one file per file its run rewrote, and neither the
// run nor its disk should wait for thousands of removals. The program's end waits for
// the removals under way; a kill leaves them to the next run.
class DroppedEntries
{
public:
    ~DroppedEntries();
    void dropLater(const QStringList &names);
    void removeWaiting();

private:
    std::mutex m_mutex; // the waiting ones
    std::vector<QByteArray> m_waiting;
    std::mutex m_removing; // the removal thread
    WorkerPool m_removal;
};
DroppedEntries &droppedEntries();

bool holds(const ReadResult &read, qint64 size, quint64 hash);
// The file a path names, a link's target for a link.
QString absoluteTarget(const QString &path);

} // namespace RunHistory::detail

#pragma once

#include "storage/DiskCommits.h"

#include <QByteArray>
#include <QString>

// The run log's records of pages whose write-back is under way. The run appends each
// page's records to the log in list order once it knows whether the page was written,
// which may be long after the page reached the disk (the write-backs go on behind the
// run, and an earlier page may still be in flight). So that a kill then leaves no page
// rewritten and unlogged, each page's records as the log would take them are first put
// into a file of the run's own in the write records' folder, before the page's new
// content is renamed into place, and on the disk no later than it. The file is removed
// when the run ends. One that no process holds (flock) belongs to a run cut short: the
// next start appends to the log, in list order and in the log's own form, the records
// of those of its pages that hold their new content and are not in the log yet.
//
// The file: "valdrix-run-log 1", "log-size: N" (the log's size when the run began),
// then one line per page, each appended in one write:
//     page ORDER NEW-SIZE NEW-XXH3 LOGGED PATH RECORDS
// (LOGGED: how many bytes of RECORDS the run had logged already, during its questions;
// PATH and RECORDS percent-encoded). A line cut short by a kill has no line end and is
// not read.
class PendingLog
{
public:
    // Opens the run's file; without a records folder there is none (isOpen() false) and
    // the log is appended to as before. `logged`: how many bytes of the run's records
    // are in the log already.
    explicit PendingLog(const QString &logPath, qint64 logged = 0);
    ~PendingLog();
    PendingLog(const PendingLog &) = delete;
    PendingLog &operator=(const PendingLog &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // From a write-back worker, before the page's rename: its records as they go to the
    // log once it is written, of which the first `logged` bytes are there already.
    // Where `commit` is a sync of this file's file system that the page waits for, the
    // line goes to the disk with it; elsewhere it is synced here.
    void add(quint64 order, const QString &page, qint64 newSize, quint64 newHash, const QByteArray &records,
             qsizetype logged, const DiskCommits::Member &commit);

private:
    int m_fd = -1;
    QByteArray m_path;
    quint64 m_device = 0;
};

// The start-up part: the files of runs cut short are settled into the log at logPath
// (never through a symbolic link) and removed. Returns how many pages' records were
// appended.
int settlePendingLogs(const QString &logPath);

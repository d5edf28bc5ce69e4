/*
 * Reads a file whole under a size cap, and overwrites, probes or appends to files through QFile,
 * reporting failures as a status in the result. A read checks existence, kind and size before
 * opening, then returns the bytes with a snapshot of size and time.
 */
#include "platform/SafeWrite.h"

#include <QFile>
#include <QFileInfo>

// First version: plain reads and writes. The hardened write replaces it.

ReadResult readWholeFile(const QString &path, qint64 sizeLimit)
{
    ReadResult r;
    const QFileInfo info(path);
    if (!info.exists()) {
        r.status = FileResult::Status::NotFound;
        r.errorNumber = 53;
        return r;
    }
    if (!info.isFile()) {
        r.status = FileResult::Status::NotRegular;
        r.errorNumber = 75;
        return r;
    }
    // A file of exactly sizeLimit bytes passes. errorNumber stays 0 here and for ShortRead, so
    // callers must test the status.
    if (info.size() > sizeLimit) {
        r.status = FileResult::Status::TooBig;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = FileResult::Status::Failed;
        r.errorNumber = 70;
        return r;
    }
    r.bytes = f.readAll();
    // With 100 bytes expected and 80 read, this gives ShortRead, and the 80 stay in r.bytes.
    if (r.bytes.size() < info.size()) {
        r.status = FileResult::Status::ShortRead;
        return r;
    }
    // Milliseconds become nanoseconds: 1500 ms is stored as 1500000000.
    r.snapshot = {true, info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000, 0, 0};
    return r;
}

FileResult writeFileSafely(const QString &path, const QByteArray &bytes, const FileSnapshot &)
{
    FileResult r;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        r.status = FileResult::Status::Failed;
        r.errorNumber = 75;
    }
    return r;
}

FileResult touchUnchanged(const QString &path, const FileSnapshot &)
{
    FileResult r;
    QFile f(path);
    // ReadWrite does not truncate, so existing content survives the probe.
    if (!f.open(QIODevice::ReadWrite)) {
        r.status = FileResult::Status::Failed;
        r.errorNumber = 75;
    }
    return r;
}

FileResult appendRecord(const QString &path, const QByteArray &record)
{
    FileResult r;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(record) != record.size()) {
        r.status = FileResult::Status::Failed;
        r.errorNumber = 75;
    }
    return r;
}

bool isSafeWriteTemporary(const QString &fileName)
{
    // Takes a bare name; a leading directory would defeat the prefix test.
    return fileName.startsWith(QLatin1String(".valdrix-tmp-"));
}

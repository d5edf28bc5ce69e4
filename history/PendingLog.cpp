#include "history/PendingLog.h"

#include "storage/SafeWrite.h"
#include "storage/SafeWritePosix.h"
#include "storage/WriteJournal.h"
#include "storage/FileNames.h"
#include "storage/PrivateFolder.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kSuffix[] = ".runlog";
const QByteArray kFormat("valdrix-run-log 1");

qint64 logSize(const QString &logPath)
{
    struct stat st {};
    const bool exists = ::stat(FileNames::nativeName(logPath).constData(), &st) == 0 && S_ISREG(st.st_mode);
    return exists ? qint64(st.st_size) : 0;
}

struct Page
{
    quint64 order = 0;
    qint64 newSize = 0;
    quint64 newHash = 0;
    qsizetype logged = 0;
    QString path;
    QByteArray records;
};

bool decodePage(const QByteArray &line, Page &page)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 7 || fields.at(0) != "page")
        return false;
    bool ok[4] = {};
    page.order = fields.at(1).toULongLong(&ok[0]);
    page.newSize = fields.at(2).toLongLong(&ok[1]);
    page.newHash = fields.at(3).toULongLong(&ok[2], 16);
    page.logged = fields.at(4).toLongLong(&ok[3]);
    page.path = FileNames::nameFromNative(QByteArray::fromPercentEncoding(fields.at(5)));
    page.records = QByteArray::fromPercentEncoding(fields.at(6));
    return std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && page.logged >= 0
           && page.logged <= page.records.size() && !page.path.isEmpty();
}

bool holdsItsNewContent(const Page &page)
{
    const ReadResult now = readWholeFile(page.path, std::numeric_limits<qint64>::max());
    return now.ok() && now.bytes.size() == page.newSize
           && WriteJournal::hashOf(now.bytes.constData(), now.bytes.size()) == page.newHash;
}

// The records of the cut-short run's written pages that the log lacks, in list order.
// The run logged in that order, so the log holds a page's records after those of the
// pages before it; a page's first bytes may be there without the rest (logged while
// it asked about the page).
QByteArray missingRecords(std::vector<Page> pages, const QByteArray &log, qsizetype from, int &count)
{
    std::stable_sort(pages.begin(), pages.end(), [](const Page &a, const Page &b) { return a.order < b.order; });
    QByteArray missing;
    qsizetype at = from;
    for (const Page &page : pages) {
        if (!holdsItsNewContent(page))
            continue;
        if (const qsizetype found = log.indexOf(page.records, at); found >= 0) {
            at = found + page.records.size();
            continue;
        }
        qsizetype logged = 0;
        if (page.logged > 0 && log.indexOf(page.records.left(page.logged), at) >= 0)
            logged = page.logged;
        missing += page.records.mid(logged);
        ++count;
        at = log.size(); // what follows in the log now comes after this page's records
    }
    return missing;
}

QByteArray readFd(int fd)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

// One cut-short run's file, held (flock) by this process; the records it settles into the log.
int settleOne(int fd, const QString &logPath)
{
    const QByteArray text = readFd(fd);
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // after the last line end: empty, or a line cut short
    if (lines.size() < 2 || lines.at(0) != kFormat || !lines.at(1).startsWith("log-size: "))
        return 0;
    const qsizetype logSizeThen = lines.at(1).mid(10).toLongLong();
    std::vector<Page> pages;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        Page page;
        if (decodePage(lines.at(i), page))
            pages.push_back(std::move(page));
    }
    if (pages.empty())
        return 0;
    QFile logFile(logPath);
    const QByteArray log = logFile.open(QIODevice::ReadOnly) ? logFile.readAll() : QByteArray();
    // A log cleared since holds none of the run's records.
    int count = 0;
    const QByteArray missing =
        missingRecords(std::move(pages), log, logSizeThen <= log.size() ? logSizeThen : 0, count);
    if (missing.isEmpty() || !appendRecord(logPath, missing).ok())
        return 0;
    return count;
}

} // namespace

PendingLog::PendingLog(const QString &logPath, qint64 logged)
{
    const QString folder = WriteJournal::folder();
    if (folder.isEmpty())
        return;
    // Only in a folder of ours that nobody else may write to, as the write records.
    const ownfiles::Opened dir = ownfiles::openFolder(FileNames::nativeName(folder), true);
    if (!dir.ok())
        return;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 10 && m_fd < 0; ++attempt) {
        QByteArray name = "run-";
        for (int i = 0; i < 10; ++i)
            name += letters[QRandomGenerator::global()->bounded(36)];
        m_path = FileNames::nativeName(folder) + '/' + name + kSuffix;
        ownfiles::Opened file = ownfiles::openFileAt(dir.fd.get(), name + kSuffix, O_WRONLY | O_CREAT | O_EXCL | O_APPEND);
        m_fd = file.ok() ? file.fd.release() : -1;
    }
    struct stat st {};
    const QByteArray head = kFormat + "\nlog-size: " + QByteArray::number(qMax<qint64>(0, logSize(logPath) - logged)) + '\n';
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(m_fd, &st) != 0
        || safewrite::writeAll(m_fd, head.constData(), head.size()) != 0) {
        if (m_fd >= 0) {
            ::unlink(m_path.constData());
            ::close(m_fd);
        }
        m_fd = -1;
        return;
    }
    m_device = quint64(st.st_dev);
}

PendingLog::~PendingLog()
{
    if (m_fd < 0)
        return;
    // Every page's records are in the log now, or were not to go there.
    ::unlink(m_path.constData());
    ::close(m_fd);
}

void PendingLog::add(quint64 order, const QString &page, qint64 newSize, quint64 newHash, const QByteArray &records,
                     qsizetype logged, const DiskCommits::Member &commit)
{
    if (m_fd < 0 || records.size() <= logged)
        return;
    const QByteArray line = "page " + QByteArray::number(order) + ' ' + QByteArray::number(newSize) + ' '
                            + QByteArray::number(newHash, 16) + ' ' + QByteArray::number(logged) + ' '
                            + FileNames::nativeName(page).toPercentEncoding() + ' ' + records.toPercentEncoding() + '\n';
    // One write each: the workers' lines never run into each other (O_APPEND).
    if (safewrite::writeAll(m_fd, line.constData(), line.size()) != 0)
        return;
    if (!(commit.valid() && commit.device == m_device))
        (void)::fdatasync(m_fd);
}

int settlePendingLogs(const QString &logPath)
{
    const QString folder = WriteJournal::folder();
    const ownfiles::Opened dir = folder.isEmpty() ? ownfiles::Opened() : ownfiles::openFolder(FileNames::nativeName(folder), false);
    if (!dir.ok())
        return 0;
    std::vector<QByteArray> names;
    if (DIR *d = ::fdopendir(::dup(dir.fd.get()))) {
        while (const dirent *entry = ::readdir(d))
            if (QByteArray name(entry->d_name); name.endsWith(kSuffix))
                names.push_back(name);
        ::closedir(d);
    }
    int settled = 0;
    for (const QByteArray &name : names) {
        // Only a regular file of ours, and none that a run still holds; nothing blocks on
        // a FIFO. Another is left where it is, with the reason.
        const ownfiles::Opened file = ownfiles::openFileAt(dir.fd.get(), name, O_RDONLY);
        if (!file.ok()) {
            if (file.error != ENOENT)
                qWarning("The run log's records %s are not used: %s", name.constData(), qPrintable(file.refusal));
            continue;
        }
        if (::flock(file.fd.get(), LOCK_EX | LOCK_NB) == 0) {
            settled += settleOne(file.fd.get(), logPath);
            ::unlinkat(dir.fd.get(), name.constData(), 0);
        }
    }
    return settled;
}

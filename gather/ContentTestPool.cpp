#include "gather/ContentTestPool.h"

#include "gather/FolderReading.h"
#include "gather/ReplaceEntry.h"
#include "platform/SafeWrite.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <optional>

namespace {
// As the scan's walk judges a subfolder: a link is never entered.
bool isEnterableFolder(const QString &path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isDir();
}
} // namespace

ContentTestPool::ContentTestPool(const QString &filterText, Qt::CaseSensitivity compareMode, bool skipBinary)
    : m_test(std::make_shared<const ContentTest>(filterText, compareMode, skipBinary)),
      m_window(std::size_t(qMax(256, 64 * QThread::idealThreadCount())))
{
    // A test is mostly the system's work of opening and reading a small file; a few
    // workers keep ahead of the walk, and more only make them and the walk wait on
    // each other in the system.
    m_pool.setMaxThreadCount(qBound(2, QThread::idealThreadCount() / 4, 4));
}

ContentTestPool::~ContentTestPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_room.notify_all();
    if (m_ahead.joinable())
        m_ahead.join();
    m_pool.clear(); // tests not yet begun are not needed any more
    m_pool.waitForDone();
}

// The tests of a few files go to one worker together: a task per file would cost the
// walk ahead and the workers a wake-up each, more than a small file's test. The walk
// ahead's batches are files of one folder, as its listing just showed them: they are
// opened by name in that folder.
void ContentTestPool::startLocked(const QStringList &paths, bool byLookAhead, const QString &folder)
{
    struct Test
    {
        QString path;
        QByteArray name;
        std::promise<bool> answer;
    };
    std::vector<Test> batch;
    for (const QString &path : paths) {
        if (m_started.contains(path))
            continue;
        std::promise<bool> answer;
        m_started.insert(path, {answer.get_future().share(), byLookAhead});
        if (byLookAhead)
            m_aheadOrder.push_back(path);
        const QByteArray name = folder.isEmpty() ? QByteArray() : QFile::encodeName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        batch.push_back({path, name, std::move(answer)});
    }
    if (batch.empty())
        return;
    auto tests = std::make_shared<std::vector<Test>>(std::move(batch));
    m_pool.start([tests, folder, test = m_test] {
        const int folderFd = folder.isEmpty() ? -1 : ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (Test &t : *tests)
            t.answer.set_value(folderFd >= 0 ? test->passesListed(folderFd, t.name, t.path) : test->passes(t.path));
        if (folderFd >= 0)
            ::close(folderFd);
    });
}

void ContentTestPool::start(const QStringList &paths)
{
    const std::lock_guard lock(m_mutex);
    for (qsizetype from = 0; from < paths.size(); from += kBatch)
        startLocked(paths.mid(from, kBatch), false);
}

bool ContentTestPool::isStarted(const QString &path) const
{
    const std::lock_guard lock(m_mutex);
    return m_started.contains(path);
}

bool ContentTestPool::passes(const QString &path)
{
    std::shared_future<bool> answer;
    bool wakeWalkAhead = false;
    {
        const std::lock_guard lock(m_mutex);
        auto it = m_started.find(path);
        if (it == m_started.end()) {
            startLocked({path}, false);
            it = m_started.find(path);
        }
        if (it->byLookAhead) {
            // Files the walk ahead took and the scan passed over (it left them out,
            // or its folder read differently) are dropped, so that the walk ahead
            // keeps its lead.
            while (!m_aheadOrder.empty() && m_aheadOrder.front() != path) {
                m_started.remove(m_aheadOrder.front());
                m_aheadOrder.pop_front();
            }
            if (!m_aheadOrder.empty())
                m_aheadOrder.pop_front();
        }
        answer = m_started.take(path).answer;
        wakeWalkAhead = m_aheadOrder.size() <= m_window / 2;
    }
    if (wakeWalkAhead)
        m_room.notify_all();
    return answer.get();
}

void ContentTestPool::lookAhead(const QString &start, const QString &mask, const WalkOptions &options)
{
    if (m_ahead.joinable())
        return;
    // Binary files are judged by the tests themselves, on the workers.
    WalkOptions withoutContent = options;
    const bool anyFilter = options.leavesOutAnything();
    withoutContent.skipBinary = false;
    m_ahead = std::thread([this, start, mask, withoutContent, anyFilter] {
        std::optional<WalkFilter> filter;
        if (anyFilter)
            filter.emplace(withoutContent, start);
        walkAhead(start, NameMask(mask), filter ? &*filter : nullptr);
    });
}

// A full window is refilled once half of it is taken, not at every answer: the walk
// ahead and the workers are then woken once for many tests instead of once for each.
bool ContentTestPool::waitForRoom()
{
    std::unique_lock lock(m_mutex);
    if (m_aheadOrder.size() >= m_window)
        m_room.wait(lock, [this] { return m_ending || m_aheadOrder.size() <= m_window / 2; });
    return !m_ending;
}

bool ContentTestPool::walkAhead(const QString &folder, const NameMask &mask, WalkFilter *filter)
{
    if (filter)
        filter->enter(folder);
    const FolderEntries entries = readFolderNow(folder, mask);
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    bool going = true;
    for (qsizetype k = entries.subfolders.names.size(); going && k >= 1; --k) {
        const QString sub = prefix + entries.subfolders.names.at(k - 1);
        if (isEnterableFolder(sub) && (!filter || filter->entersFolder(sub)))
            going = walkAhead(sub, mask, filter);
    }
    QStringList batch;
    for (qsizetype i = 0; going && i < entries.files.names.size(); ++i) {
        const QString &name = entries.files.names.at(i);
        const QString path = replaceEntryFor(folder, name);
        if (!isSafeWriteTemporary(name) && (!filter || filter->takesFile(path)))
            batch << path;
        if (batch.size() == kBatch || (i + 1 == entries.files.names.size() && !batch.isEmpty())) {
            going = waitForRoom();
            if (going) {
                const std::lock_guard lock(m_mutex);
                startLocked(batch, true, folder);
            }
            batch.clear();
        }
    }
    if (filter)
        filter->leave();
    return going;
}

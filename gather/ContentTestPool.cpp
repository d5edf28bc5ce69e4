#include "gather/ContentTestPool.h"

#include "gather/FolderReadAhead.h"
#include "gather/FolderReading.h"
#include "gather/ReplaceEntry.h"
#include "storage/SafeWrite.h"
#include "storage/FileNames.h"

#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

ContentTestPool::ContentTestPool(const QString &filterText, Qt::CaseSensitivity compareMode, bool skipBinary)
    : ContentTestPool(ContentTest(filterText, compareMode, skipBinary))
{
}

ContentTestPool::ContentTestPool(const ContentTest &test)
    : m_test(std::make_shared<const ContentTest>(test)), m_window(qMax(256, 64 * QThread::idealThreadCount())),
      // A test is mostly the system's work of opening and reading a small file; a few
      // workers keep ahead of the walk, and more only make them and the walk wait on
      // each other in the system.
      m_pool(qBound(2, QThread::idealThreadCount() / 4, 4))
{}

ContentTestPool::~ContentTestPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_room.notify_all();
    if (m_lookingAhead) {
        m_ahead.waitForDone();
        endReadingAhead();
    }
    m_pool.clear(); // tests not yet begun are not needed any more
    m_pool.waitForDone();
}

// The tests of a few files go to one worker together: a task per file would cost the
// walk ahead and the workers a wake-up each, more than a small file's test. The files
// are opened by name in their folder, as its listing just showed them.
void ContentTestPool::startBatch(const std::shared_ptr<AheadBatch> &batch)
{
    m_pool.start([batch, test = m_test] {
        const int folderFd = ::open(FileNames::nativeName(batch->folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < batch->count; ++i) {
            const bool found = folderFd >= 0 ? test->passesListed(folderFd, batch->names[i], batch->paths[i])
                                             : test->passes(batch->paths[i]);
            batch->answers[i].store(found ? 1 : 0, std::memory_order_release);
            batch->answers[i].notify_all();
        }
        if (folderFd >= 0)
            ::close(folderFd);
    });
}

void ContentTestPool::start(const QStringList &paths)
{
    const std::lock_guard lock(m_mutex);
    for (qsizetype from = 0; from < paths.size(); from += kBatch) {
        std::vector<std::pair<QString, std::promise<bool>>> batch;
        for (const QString &path : paths.mid(from, kBatch)) {
            if (m_started.contains(path))
                continue;
            std::promise<bool> answer;
            m_started.insert(path, answer.get_future().share());
            batch.emplace_back(path, std::move(answer));
        }
        auto tests = std::make_shared<decltype(batch)>(std::move(batch));
        m_pool.start([tests, test = m_test] {
            for (auto &[path, answer] : *tests)
                answer.set_value(test->passes(path));
        });
    }
}

bool ContentTestPool::isStarted(const QString &path) const
{
    const std::lock_guard lock(m_mutex);
    if (m_started.contains(path))
        return true;
    const auto holds = [&path](const std::shared_ptr<AheadBatch> &batch) {
        return std::find(batch->paths.begin(), batch->paths.begin() + batch->count, path)
            != batch->paths.begin() + batch->count;
    };
    return std::any_of(m_aheadShared.begin(), m_aheadShared.end(), holds)
        || std::any_of(m_aheadTaken.begin(), m_aheadTaken.end(), holds);
}

// The batches the walk ahead started since the last look, taken all at once: the
// answers are then found without a lock.
bool ContentTestPool::takeAheadBatches()
{
    const std::lock_guard lock(m_mutex);
    if (m_aheadShared.empty())
        return false;
    for (auto &batch : m_aheadShared)
        m_aheadTaken.push_back(std::move(batch));
    m_aheadShared.clear();
    return true;
}

// Files the walk ahead took are given up, asked for or passed over; the walk ahead
// is woken once half its window is free, not at every answer.
void ContentTestPool::dropAhead(qsizetype files)
{
    const qsizetype before = m_aheadFiles.fetch_sub(files);
    if (before > m_window / 2 && before - files <= m_window / 2) {
        { const std::lock_guard lock(m_mutex); }
        m_room.notify_all();
    }
}

int ContentTestPool::aheadAnswer(const QString &path)
{
    for (bool tookMore = true; tookMore; tookMore = takeAheadBatches()) {
        // Usually the first file waiting is the one asked for. Files the walk ahead
        // took and the scan passed over (it left them out, or its folder read
        // differently) are dropped, so that the walk ahead keeps its lead.
        qsizetype skipped = 0;
        for (size_t b = 0; b < m_aheadTaken.size(); ++b) {
            AheadBatch &batch = *m_aheadTaken[b];
            for (int i = b == 0 ? m_takenAt : 0; i < batch.count; ++i, ++skipped) {
                if (batch.paths[i] != path)
                    continue;
                std::atomic<int> &answer = batch.answers[i];
                answer.wait(-1, std::memory_order_acquire);
                const int found = answer.load(std::memory_order_acquire);
                m_aheadTaken.erase(m_aheadTaken.begin(), m_aheadTaken.begin() + qsizetype(b));
                m_takenAt = i + 1;
                if (m_takenAt == batch.count) {
                    m_aheadTaken.pop_front();
                    m_takenAt = 0;
                }
                dropAhead(skipped + 1);
                return found;
            }
        }
    }
    return -1;
}

bool ContentTestPool::passes(const QString &path)
{
    const int ahead = m_lookingAhead ? aheadAnswer(path) : -1;
    if (ahead >= 0)
        return ahead == 1;
    std::shared_future<bool> answer;
    {
        const std::lock_guard lock(m_mutex);
        auto it = m_started.find(path);
        if (it != m_started.end()) {
            answer = *it;
            m_started.erase(it);
        }
    }
    // Not started by anyone: tested here and now.
    return answer.valid() ? answer.get() : m_test->passes(path);
}

void ContentTestPool::lookAhead(const QString &start, const QString &mask, const WalkOptions &options)
{
    if (m_lookingAhead)
        return;
    // Binary files are judged by the tests themselves, on the workers.
    WalkOptions withoutContent = options;
    const bool anyFilter = options.leavesOutAnything();
    withoutContent.skipBinary = false;
    m_ahead.start([this, start, mask, withoutContent, anyFilter] {
        std::optional<WalkFilter> filter;
        if (anyFilter)
            filter.emplace(withoutContent, start);
        walkAhead(start, NameMask(mask), filter ? &*filter : nullptr);
    });
    m_lookingAhead = true;
}

// A full window is refilled once half of it is taken, not at every answer: the walk
// ahead and the workers are then woken once for many tests instead of once for each.
bool ContentTestPool::waitForRoom()
{
    std::unique_lock lock(m_mutex);
    if (m_aheadFiles.load() >= m_window)
        m_room.wait(lock, [this] { return m_ending || m_aheadFiles.load() <= m_window / 2; });
    return !m_ending;
}

bool ContentTestPool::walkAhead(const QString &start, const NameMask &mask, WalkFilter *filter)
{
    const auto files = [this, filter](const QString &folder, const FolderEntries &entries) {
        std::shared_ptr<AheadBatch> batch;
        const QStringList &names = entries.files.names;
        bool going = true;
        for (qsizetype i = 0; going && i < names.size(); ++i) {
            const QString path = replaceEntryFor(folder, names.at(i));
            if (!isSafeWriteTemporary(names.at(i)) && (!filter || filter->takesFile(path))) {
                if (!batch) {
                    batch = std::make_shared<AheadBatch>();
                    batch->folder = folder;
                }
                batch->paths[batch->count] = path;
                batch->names[batch->count] = FileNames::nativeName(names.at(i));
                batch->answers[batch->count].store(-1, std::memory_order_relaxed);
                ++batch->count;
            }
            if (batch && (batch->count == kBatch || i + 1 == names.size())) {
                going = waitForRoom();
                if (going) {
                    m_aheadFiles += batch->count;
                    startBatch(batch);
                    const std::lock_guard lock(m_mutex);
                    m_aheadShared.push_back(std::move(batch));
                }
                batch.reset();
            }
        }
        return going;
    };
    return walkFoldersAhead(start, mask, filter, [] { return true; }, files);
}

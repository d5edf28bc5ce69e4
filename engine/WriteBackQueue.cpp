/*
 * Writes a run's files on worker threads while the run goes on with the next ones. submit() queues
 * a job under a new ticket, a worker in work() takes it out and lets write() carry it out, and the
 * result waits in m_outcomes until takeOutcome() asks for that ticket. One mutex guards the queue,
 * the counts and the results, but is not held while a file is written. Folder syncs are gathered
 * and done by waitAll() or the destructor, once the writes are over.
 */
#include "engine/WriteBackQueue.h"

#include "storage/WriteJournal.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace {
// Compares the file and not its path, so two hard links to one file count as the same.
bool sameFile(const FileSnapshot &a, const FileSnapshot &b)
{
    return a.device == b.device && a.inode == b.inode;
}

// Enough to keep the disk busy; little enough that a run holds only a few files.
constexpr qsizetype kMaxPendingBytes = qsizetype(64) * 1024 * 1024;
constexpr size_t kMaxPendingJobs = 2 * WriteBackQueue::kMaxThreads;
} // namespace

// m_sharedLimit is worked out from m_maxThreads, so the header must go on declaring m_maxThreads
// first.
WriteBackQueue::WriteBackQueue(int maxThreads)
    : m_maxThreads(qBound(1, maxThreads, kMaxThreads)), m_sharedLimit(qMin(m_maxThreads, sharedSyncThreads()))
{}

int WriteBackQueue::sharedSyncThreads()
{
    // The processors this process may run on (taskset, cgroup cpusets), not all there are.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int processors = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
        ? CPU_COUNT(&cpus)
        : int(std::thread::hardware_concurrency());
    // One processor gives 8 threads, 15 give 120, and from 16 on the limit of 128 holds. An
    // unknown count of 0 gives 8.
    return qBound(8, 8 * processors, kMaxThreads);
}

int WriteBackQueue::workerCount()
{
    return m_workers.threadCount();
}

WriteBackQueue::~WriteBackQueue()
{
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_inFlight.empty(); });
        // Set under the mutex, so that no worker can test the flag, miss the wake-up and then
        // sleep for good.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_workers.waitForDone();
    m_folderSyncs.sync(); // durable whether or not anyone waited
}

FileResult WriteBackQueue::write(const Job &job, Ticket ticket, WriteJournal::Record &series)
{
    if (!job.changed)
        return touchUnchanged(job.path, job.snapshot);
    RunHistory::Recorder::Slot slot;
    BatchWrite batch{&m_folderSyncs, ticket, {}, &m_commits, &series, job.folder};
    // The hook refers to `job`, `slot` and this queue, so it may only be called before this
    // function returns.
    if (job.history || job.pendingLog)
        batch.beforeCommit = [&](const DiskCommits::Member &commit) {
            if (job.pendingLog)
                job.pendingLog->add(quint64(job.entry), job.path, job.bytes.size(), job.bytes.hash(), job.logRecords,
                                    job.logged, commit);
            if (!job.history)
                return BatchWrite::Kept{};
            slot = job.history->beforeRewrite(job.path, job.snapshot, job.oldBytes, job.bytes, job.hits, commit,
                                              job.folder.get());
            return BatchWrite::Kept{slot.error, job.history->keptTheOldFile(slot)};
        };
    FileResult result = writeFileSafely(job.path, job.bytes, job.snapshot, batch);
    // Called after a failed write too. The slot is still empty if the hook was never reached.
    if (job.history)
        job.history->afterRewrite(slot, result.ok());
    if (result.ok())
        result.historyLost = slot.lost;
    return result;
}

WriteBackQueue::Ticket WriteBackQueue::submit(Job job)
{
    std::unique_lock lock(m_mutex);
    // One large file may exceed the budget on its own; it waits for an empty queue.
    m_done.wait(lock, [this] {
        // The new job's size is not counted yet: with 60 MiB pending, a 30 MiB file still goes in,
        // and the next one waits until the 90 MiB have fallen below 64.
        return m_inFlight.empty() || (m_pendingBytes < kMaxPendingBytes && m_inFlight.size() < kMaxPendingJobs);
    });
    m_pendingBytes += job.bytes.size();
    const Ticket ticket = ++m_lastTicket;
    // The size and the snapshot are read before the job is moved into the queue.
    m_inFlight.push_back({ticket, job.snapshot});
    m_jobs.emplace_back(ticket, std::move(job));
    const int limit = m_commits.anyRefused() ? m_maxThreads : m_sharedLimit;
    // A worker that was woken but has not run yet still counts as idle while its job is still
    // queued. So the idle workers are compared with the queue's length: two idle and three jobs
    // call for one more.
    if (m_idle < int(m_jobs.size()) && m_workers.threadCount() < limit)
        m_workers.start([this] { work(); });
    m_wake.notify_one();
    return ticket;
}

std::optional<WriteBackQueue::Outcome> WriteBackQueue::takeOutcome(Ticket ticket)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_outcomes.find(ticket);
    if (found == m_outcomes.end())
        return std::nullopt;
    Outcome outcome = std::move(found->second);
    m_outcomes.erase(found);
    return outcome;
}

bool WriteBackQueue::pending(const FileSnapshot &snapshot)
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_inFlight.begin(), m_inFlight.end(),
                       [&](const InFlight &f) { return sameFile(f.snapshot, snapshot); });
}

void WriteBackQueue::waitAll()
{
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_inFlight.empty(); });
    }
    // Called with the mutex released, because syncFolders() locks it again.
    syncFolders();
}

// The files of a folder that could not be synced are written, but may not stay so: each
// is told so, in list order.
void WriteBackQueue::syncFolders()
{
    const std::vector<FolderSyncs::Failed> failed = m_folderSyncs.sync();
    std::lock_guard lock(m_mutex);
    const auto first = std::ssize(m_failures);
    for (const FolderSyncs::Failed &f : failed) {
        // The tag is the ticket given to write(). work() enters it here before it takes the file
        // off the in-flight list, so at() finds it.
        const auto &[path, entry] = m_unsynced.at(f.tag);
        m_failures.push_back({path, entry, f.result});
    }
    // Only the failures added now are sorted; older ones not yet taken stay in front.
    std::stable_sort(m_failures.begin() + first, m_failures.end(),
                     [](const Failure &a, const Failure &b) { return a.entry < b.entry; });
    m_unsynced.clear();
}

std::vector<WriteBackQueue::Failure> WriteBackQueue::takeFailures()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_failures, {});
}

void WriteBackQueue::work()
{
    // Made at the first write; without one each write makes a record of its own.
    WriteJournal::Record series;
    for (;;) {
        Ticket ticket = 0;
        Job job;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            // Tested instead of m_stopping, so queued jobs are still done after the stop.
            if (m_jobs.empty())
                return;
            ticket = m_jobs.front().first;
            job = std::move(m_jobs.front().second);
            m_jobs.pop_front();
        }
        if (!series.isOpen() && job.changed)
            (void)series.openSeries();
        const FileResult result = write(job, ticket, series);
        {
            std::lock_guard lock(m_mutex);
            if (result.ok() && job.changed)
                m_unsynced.emplace(ticket, std::make_pair(job.path, job.entry));
            // A mixed page is not as it was read.
            const bool asItWas = !result.ok() && !result.mixed;
            m_outcomes.emplace(ticket, Outcome{result, asItWas, asItWas ? job.oldBytes : QByteArray()});
            m_pendingBytes -= job.bytes.size();
            // Removed under the same lock that stores the outcome: whoever sees the list empty
            // finds every outcome in place.
            m_inFlight.erase(std::find_if(m_inFlight.begin(), m_inFlight.end(),
                                          [&](const InFlight &f) { return f.ticket == ticket; }));
        }
        // submit(), waitAll() and the destructor wait here for different conditions, so all are
        // woken.
        m_done.notify_all();
    }
}

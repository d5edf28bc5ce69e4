#include "platform/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Each thread waits on a condition of its own, and a task is handed to one of them by
// name, as QThreadPool does. One condition that many threads wait on, woken one at a
// time, is what glibc's lost wake-ups need (its bug 25847): a scan was once seen
// waiting for good on a pool built so, its tests' threads asleep.
struct WorkerPool::Worker
{
    std::condition_variable wake; // a task handed over, or the end
    Task task;                    // handed over while the thread waited
    std::thread thread;
};

struct WorkerPool::Shared
{
    explicit Shared(int limit) : maxThreads(limit) {}

    const int maxThreads;
    std::mutex mutex;
    std::deque<Task> tasks; // for the first thread free
    std::vector<std::unique_ptr<Worker>> workers;
    std::deque<Worker *> waiting; // threads without a task, the longest waiting first
    bool ending = false;
};

WorkerPool::WorkerPool(int maxThreads) : m_shared(std::make_unique<Shared>(std::max(1, maxThreads))) {}

WorkerPool::~WorkerPool()
{
    waitForDone();
}

void WorkerPool::start(Task task)
{
    Shared &s = *m_shared;
    std::unique_lock lock(s.mutex);
    if (!s.waiting.empty()) {
        Worker *worker = s.waiting.front();
        s.waiting.pop_front();
        worker->task = std::move(task);
        lock.unlock();
        worker->wake.notify_one();
        return;
    }
    if (int(s.workers.size()) < s.maxThreads) {
        auto worker = std::make_unique<Worker>();
        worker->task = std::move(task);
        try {
            worker->thread = std::thread([this, w = worker.get()] { work(*w); });
            s.workers.push_back(std::move(worker));
            return;
        } catch (const std::system_error &) {
            // With a thread there, the task waits for it.
            if (s.workers.empty())
                throw;
            task = std::move(worker->task);
        }
    }
    s.tasks.push_back(std::move(task));
}

void WorkerPool::clear()
{
    std::deque<Task> dropped;
    {
        const std::lock_guard lock(m_shared->mutex);
        dropped.swap(m_shared->tasks);
    }
    // What the tasks held is let go of here, outside the lock.
}

void WorkerPool::waitForDone()
{
    Shared &s = *m_shared;
    {
        const std::lock_guard lock(s.mutex);
        s.ending = true;
        for (const std::unique_ptr<Worker> &worker : s.workers)
            worker->wake.notify_one();
    }
    for (const std::unique_ptr<Worker> &worker : s.workers)
        worker->thread.join();
    const std::lock_guard lock(s.mutex);
    s.workers.clear();
    s.waiting.clear();
    s.ending = false;
}

int WorkerPool::threadCount() const
{
    const std::lock_guard lock(m_shared->mutex);
    return int(m_shared->workers.size());
}

void WorkerPool::work(Worker &worker)
{
    Shared &s = *m_shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        if (!worker.task && !s.tasks.empty()) {
            worker.task = std::move(s.tasks.front());
            s.tasks.pop_front();
        }
        if (!worker.task) {
            // Ending: the tasks still waiting were run first.
            if (s.ending)
                return;
            s.waiting.push_back(&worker);
            worker.wake.wait(lock, [&] { return worker.task || s.ending; });
            if (!worker.task) {
                s.waiting.erase(std::find(s.waiting.begin(), s.waiting.end(), &worker));
                continue;
            }
        }
        Task task = std::move(worker.task);
        worker.task = nullptr;
        lock.unlock();
        task();
        task = nullptr; // what it held, let go of outside the lock
        lock.lock();
    }
}

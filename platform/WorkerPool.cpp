#include "platform/WorkerPool.h"

#include <algorithm>
#include <system_error>

WorkerPool::WorkerPool(int maxThreads) : m_maxThreads(std::max(1, maxThreads)) {}

WorkerPool::~WorkerPool()
{
    waitForDone();
}

void WorkerPool::start(Task task)
{
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        if (m_idle < int(m_tasks.size()) && int(m_threads.size()) < m_maxThreads) {
            try {
                m_threads.emplace_back([this] { work(); });
            } catch (const std::system_error &) {
                // With a thread there, the task waits for it.
                if (m_threads.empty()) {
                    m_tasks.pop_back();
                    throw;
                }
            }
        }
    }
    m_wake.notify_one();
}

void WorkerPool::clear()
{
    std::deque<Task> dropped;
    {
        const std::lock_guard lock(m_mutex);
        dropped.swap(m_tasks);
    }
    // What the tasks held is let go of here, outside the lock.
}

void WorkerPool::waitForDone()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
    const std::lock_guard lock(m_mutex);
    m_threads.clear();
    m_ending = false;
}

int WorkerPool::threadCount() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_threads.size());
}

void WorkerPool::work()
{
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_wake.wait(lock, [this] { return m_ending || !m_tasks.empty(); });
            --m_idle;
            // Ending: the tasks still waiting are run first.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The program's worker threads: tasks handed over run on threads of the pool's own, in
// the order they came. A thread is made when a task finds none free, never more than
// the limit, and stays until the pool is waited for. A task may be a loop of its own
// that runs until its owner tells it to end (a write-back worker): it then keeps one
// thread for itself. Waiting for the pool, or destroying it, waits until every task
// handed over has ended (those clear() dropped aside) and its threads are gone.
class WorkerPool
{
public:
    using Task = std::function<void()>;

    explicit WorkerPool(int maxThreads = 1);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Hands a task over. Throws std::system_error when no thread can be made and none is
    // there to run it: the task is then not taken, and the caller may run it itself.
    void start(Task task);
    // Drops the tasks not yet begun.
    void clear();
    // Waits until every task handed over has ended, and ends the threads; the pool may
    // be handed tasks again afterwards. Not while another thread hands tasks over.
    void waitForDone();
    // How many threads there are now.
    int threadCount() const;

private:
    void work();

    const int m_maxThreads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // a task, or the end
    std::deque<Task> m_tasks;
    std::vector<std::thread> m_threads;
    int m_idle = 0; // threads waiting for a task
    bool m_ending = false;
};

#pragma once

#include <functional>
#include <memory>

// The program's worker threads: tasks handed over run on threads of the pool's own, in
// the order they came. A task goes to a thread that waits for one, else to a new thread
// while there are fewer than the limit, else it waits for the first thread free. A
// thread stays until the pool is waited for. A task may be a loop of its own that runs
// until its owner tells it to end (a write-back worker): it then keeps one thread for
// itself. Waiting for the pool, or destroying it, waits until every task handed over has
// ended (those clear() dropped aside) and its threads are gone.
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
    struct Worker;
    struct Shared;
    void work(Worker &worker);

    // Apart from the owner's fields: the threads and whoever hands tasks over touch it
    // all the time.
    const std::unique_ptr<Shared> m_shared;
};

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs jobs on a few threads of its own, for work whose results the frame
// thread collects in an order of its choosing. A thread that waits for a job
// runs waiting jobs itself instead of sleeping, so a pool without threads
// (where the build or the platform has none) runs every job on the thread
// that waits for it, with the same results. Jobs must not throw.
class WorkerPool {
public:
    using JobId = std::size_t;
    // Who may run a job: any thread, or only the one that waits for it (a
    // job it will wait for first anyway: no hand-over to a thread that the
    // system may not schedule soon).
    enum class Runner { AnyThread, Waiter };

    // How many threads background work may start here: one fewer than the
    // processor has cores, since the waiting thread works too; none when the
    // build has threads switched off.
    static unsigned availableThreads();

    // Starts up to `threads` threads; fewer when the system refuses some.
    explicit WorkerPool(unsigned threads);
    // Jobs no thread has started yet are dropped; running ones finish.
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    JobId submit(std::function<void()> job, Runner runner = Runner::AnyThread);
    // Returns once the job has run; everything the job wrote is then visible.
    void wait(JobId id);

    unsigned threadCount() const { return static_cast<unsigned>(threads_.size()); }

private:
    enum class State { Queued, Running, Done };
    struct Queued {
        JobId id;
        std::function<void()> job;
        Runner runner;
    };

    void work();
    std::deque<Queued>::iterator nextForWorkers();
    // Runs a queued job with the lock released; `lock` is held again after.
    void run(std::unique_lock<std::mutex>& lock, std::deque<Queued>::iterator which);

    std::mutex mutex_;
    std::condition_variable jobQueued_;
    std::condition_variable jobDone_;
    std::deque<Queued> queue_;
    std::vector<State> states_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

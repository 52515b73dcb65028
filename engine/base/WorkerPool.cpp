/*
 * Queues jobs under one mutex and runs them on the pool's threads or on whichever thread waits. A
 * job's id is its index in states_, so entries stay after the job is done. Workers sleep on
 * jobQueued_, waiters on jobDone_.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {
constexpr bool kThreadsBuilt = PELLORY_THREADS;

// The cores this process may run on (taskset narrows them), not the machine's.
unsigned usableCores() {
#if defined(__linux__)
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<unsigned>(CPU_COUNT(&cores));
#endif
    return std::thread::hardware_concurrency();
}
}  // namespace

unsigned WorkerPool::availableThreads() {
    if (!kThreadsBuilt) return 0;
    unsigned cores = usableCores();
    // Four cores give three threads. The test also keeps a count of 0 from wrapping round in the
    // unsigned subtraction.
    return cores > 1 ? cores - 1 : 0;
}

WorkerPool::WorkerPool(unsigned threads) {
    threads_.reserve(threads);
    try {
        while (threads_.size() < threads) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // The threads that did start will do; with none, waiters run the jobs.
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Cleared under the lock, so no worker can pick up another job before it sees stopping_.
        queue_.clear();
    }
    jobQueued_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

WorkerPool::JobId WorkerPool::submit(std::function<void()> job, Runner runner) {
    JobId id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = states_.size();
        states_.push_back(State::Queued);
        queue_.push_back({id, std::move(job), runner});
    }
    // Workers skip Waiter jobs, so waking one would be useless.
    if (runner == Runner::AnyThread) jobQueued_.notify_one();
    return id;
}

void WorkerPool::wait(JobId id) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (states_.at(id) != State::Done) {
        // An empty queue means the awaited job is already running on another thread.
        if (queue_.empty()) {
            jobDone_.wait(lock);
            continue;
        }
        // The awaited job first, if no thread has taken it; else help with the oldest.
        auto which = std::find_if(queue_.begin(), queue_.end(), [id](const Queued& q) { return q.id == id; });
        run(lock, which == queue_.end() ? queue_.begin() : which);
    }
}

void WorkerPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        jobQueued_.wait(lock, [this] { return stopping_ || nextForWorkers() != queue_.end(); });
        if (stopping_) return;
        run(lock, nextForWorkers());
    }
}

std::deque<WorkerPool::Queued>::iterator WorkerPool::nextForWorkers() {
    return std::find_if(queue_.begin(), queue_.end(), [](const Queued& q) { return q.runner == Runner::AnyThread; });
}

void WorkerPool::run(std::unique_lock<std::mutex>& lock, std::deque<Queued>::iterator which) {
    // Moved out and erased before unlocking, since other threads may then change the queue and
    // invalidate the iterator.
    Queued taken = std::move(*which);
    queue_.erase(which);
    states_[taken.id] = State::Running;
    lock.unlock();
    taken.job();
    lock.lock();
    // Indexed afresh, as a submit during the job may have reallocated states_.
    states_[taken.id] = State::Done;
    // Wakes all, because waiters may await different jobs.
    jobDone_.notify_all();
}

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/base/WorkerPool.h"

// Whatever the number of threads, every job runs once and its result is
// there when wait() returns, in whichever order the results are collected.
TEST(WorkerPool, EveryJobRunsOnceWhateverTheThreadsAndTheOrderOfWaiting) {
    for (unsigned threads : {0u, 1u, 4u}) {
        WorkerPool pool(threads);
        std::vector<int> results(50, 0);
        std::vector<WorkerPool::JobId> jobs;
        for (int i = 0; i < 50; ++i) jobs.push_back(pool.submit([&results, i] { results[i] += i * i; }));
        for (int i = 49; i >= 0; --i) {
            pool.wait(jobs[i]);
            EXPECT_EQ(results[i], i * i) << threads << " threads, job " << i;
        }
    }
}

// Without threads every job, and with threads a job kept for its waiter,
// runs on the thread that waits for it, and only then.
TEST(WorkerPool, WithoutThreadsOrWhenKeptForItTheWaitingThreadRunsTheJob) {
    const struct {
        unsigned threads;
        WorkerPool::Runner runner;
    } cases[] = {{0, WorkerPool::Runner::AnyThread}, {2, WorkerPool::Runner::Waiter}};
    for (const auto& c : cases) {
        WorkerPool pool(c.threads);
        EXPECT_EQ(pool.threadCount(), c.threads);
        std::thread::id ranOn;
        bool ran = false;
        WorkerPool::JobId job = pool.submit(
            [&] {
                ranOn = std::this_thread::get_id();
                ran = true;
            },
            c.runner);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pool.wait(job);
        EXPECT_TRUE(ran);
        EXPECT_EQ(ranOn, std::this_thread::get_id()) << c.threads << " threads";
    }
}

TEST(WorkerPool, JobsNobodyWaitedForAreDroppedOrFinishedWhenThePoolEnds) {
    std::vector<int> ran(20, 0);
    {
        WorkerPool pool(2);
        for (int i = 0; i < 20; ++i) pool.submit([&ran, i] { ++ran[i]; });
    }
    for (int count : ran) EXPECT_LE(count, 1);
}

// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace gyr {
namespace {

// Restores the program-wide thread count when a test ends.
class ChosenThreads {
public:
    // Sets the program-wide count for the test's scope; the destructor resets it to 0, which the
    // first test shows makes WorkerThreads() fall back to the processor count.
    explicit ChosenThreads(int threads) { SetWorkerThreads(threads); }
    ~ChosenThreads() { SetWorkerThreads(0); }
};

TEST(WorkerThreads, FollowTheChoiceAndFallBackToTheProcessors)
{
    // hardware_concurrency() may report 0, so the expected fallback is clamped to at least 1.
    const int processors = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    EXPECT_EQ(WorkerThreads(), processors);
    {
        const ChosenThreads chosen(3);
        EXPECT_EQ(WorkerThreads(), 3);
        // A negative choice falls back to the processors just as 0 does; the destructor still
        // resets it when the scope ends.
        SetWorkerThreads(-4);
        EXPECT_EQ(WorkerThreads(), processors);
    }
    EXPECT_EQ(WorkerThreads(), processors);
}

// Every job once, whatever the number of jobs and threads, and never more
// threads at once than allowed.
TEST(RunJobs, RunsEveryJobOnceOnAtMostTheThreadsAllowed)
{
    const struct {
        std::int64_t jobs;
        int threads;
    } cases[] = {{0, 2}, {1, 1}, {1, 4}, {2, 2}, {7, 3}, {1000, 1}, {1000, 2}, {1000, 16}, {5, 0}};
    for (const auto& c : cases) {
        // One counter per job, so a job run twice or skipped shows as a value other than 1.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.jobs));
        std::atomic<int> busy{0}, mostBusy{0};
        std::mutex idsLock;
        std::set<std::thread::id> ids;
        RunJobs(
            c.jobs,
            [&](std::int64_t k) {
                const int now = ++busy;
                // Raises mostBusy to the current busy count; on failure compare_exchange_weak
                // reloads seen, and the loop stops once mostBusy is at least now.
                int seen = mostBusy.load();
                while (now > seen && !mostBusy.compare_exchange_weak(seen, now)) {
                }
                {
                    const std::scoped_lock hold(idsLock);
                    ids.insert(std::this_thread::get_id());
                }
                // Every third job sleeps 200 µs so that jobs overlap and concurrency can be
                // observed.
                std::this_thread::sleep_for(std::chrono::microseconds(k % 3 == 0 ? 200 : 0));
                ++runs[static_cast<std::size_t>(k)];
                --busy;
            },
            c.threads);
        const std::string where = std::to_string(c.jobs) + " jobs on " + std::to_string(c.threads) + " threads";
        for (std::size_t k = 0; k < runs.size(); ++k)
            ASSERT_EQ(runs[k].load(), 1) << "job " << k << ", " << where;
        EXPECT_LE(mostBusy.load(), std::max(c.threads, 1)) << where;
        // Distinct threads are bounded by min(jobs, max(threads, 1)): 7 jobs on 3 threads use at
        // most 3 threads, and 0 jobs use none.
        EXPECT_LE(static_cast<std::int64_t>(ids.size()), std::max<std::int64_t>(std::min<std::int64_t>(c.jobs, std::max(c.threads, 1)), 0)) << where;
        // With one thread or none, every job runs on the calling thread.
        if (c.threads <= 1 && c.jobs > 0) {
            EXPECT_EQ(ids, std::set<std::thread::id>{std::this_thread::get_id()}) << where;
        }
    }
}

TEST(RunJobs, TakesTheProgramWideThreadCountUnlessToldOtherwise)
{
    const ChosenThreads chosen(1);
    std::set<std::thread::id> ids;
    // Without a thread argument the chosen count of 1 applies, so only the caller runs jobs.
    RunJobs(50, [&](std::int64_t) { ids.insert(std::this_thread::get_id()); });
    EXPECT_EQ(ids, std::set<std::thread::id>{std::this_thread::get_id()});
}

// On one thread the jobs come in order, so a failure at job 3 leaves jobs
// 4 on unbegun; on several, the first failure is the one raised and the
// rest stop soon.
TEST(RunJobs, RaisesTheFirstFailureAndBeginsNoJobAfterIt)
{
    std::vector<std::int64_t> ran;
    EXPECT_THROW(RunJobs(
                     10,
                     [&](std::int64_t k) {
                         ran.push_back(k);
                         if (k == 3)
                             throw std::runtime_error("job 3");
                     },
                     1),
                 std::runtime_error);
    // Jobs 4 to 9 never began, because job 3 threw first.
    EXPECT_EQ(ran, (std::vector<std::int64_t>{0, 1, 2, 3}));

    std::atomic<int> begun{0};
    try {
        // 100000 jobs of about 50 µs each on 4 threads; job 0 fails at once, so fewer than all
        // jobs should begin.
        RunJobs(
            100000,
            [&](std::int64_t k) {
                ++begun;
                if (k == 0)
                    throw std::invalid_argument("job 0");
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            },
            4);
        ADD_FAILURE() << "no failure raised";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "job 0");
    }
    EXPECT_LT(begun.load(), 100000);
}

TEST(WorkerGroup, RunsItsBodyOnEachThreadAndRaisesItsFailureOnJoin)
{
    std::atomic<int> ran{0};
    {
        WorkerGroup group(3, [&] { ++ran; });
        // started() counts the threads launched, each running the body once.
        EXPECT_EQ(group.started(), 3);
        group.join();
    }
    EXPECT_EQ(ran.load(), 3);

    WorkerGroup failing(2, [] { throw std::runtime_error("worker"); });
    // join() rethrows the exception a worker's body raised.
    EXPECT_THROW(failing.join(), std::runtime_error);

    // A group of zero threads runs nothing, so ran stays at 3.
    WorkerGroup none(0, [&] { ++ran; });
    EXPECT_EQ(none.started(), 0);
    none.join();
    EXPECT_EQ(ran.load(), 3);
}

TEST(InBackground, HandsBackTheResultOrTheFailure)
{
    std::future<int> answer = InBackground([] { return 6 * 7; });
    // get() returns the task's value or rethrows its exception.
    std::future<int> failing = InBackground([]() -> int { throw std::runtime_error("task"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failing.get(), std::runtime_error);
}

} // namespace
} // namespace gyr

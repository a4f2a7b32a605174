// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every parallel loop of the program runs through here: how many threads
// work may use (one per processor unless the user chose a number), jobs
// shared among that many threads, threads that serve beside the calling
// one, and single tasks run in the background. Each falls back to fewer
// threads, down to the calling thread alone, when the system will not start
// more, so work never fails for want of a thread.
//
// Plain std::jthread: the jobs are few and coarse (bands of a picture,
// chunks of a figure's steps, parts of a file), so a pool with work
// stealing (oneTBB) or OpenMP would add a dependency and a scheduler of its
// own without making them faster, and the thread sanitizer follows these
// threads without the false reports an uninstrumented runtime brings.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace gyr {

// The threads parallel work may use at once: the number last set, or one
// per processor (at least 1).
int WorkerThreads() noexcept;
// threads <= 0: one per processor again.
void SetWorkerThreads(int threads) noexcept;

// The first failure of several threads, kept to be raised on one.
class FirstFailure {
public:
    // Keeps the exception being handled unless one was kept before.
    void keep() noexcept;
    bool any() const noexcept { return failed_.load(std::memory_order_acquire); }
    // Raises the kept exception, if any.
    void raise() const;

private:
    std::atomic<bool> failed_{false};
    mutable std::mutex lock_;
    std::exception_ptr failure_;
};

// Up to `count` threads beside the calling one, each running body() once;
// fewer when the system refuses more (started() says how many). A failure
// in body is kept and raised by join(). The destructor joins as well,
// leaving a failure unraised, so that a group ends with the scope it lives
// in however that scope is left.
class WorkerGroup {
public:
    WorkerGroup(int count, std::function<void()> body);
    ~WorkerGroup();
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    int started() const noexcept { return static_cast<int>(threads_.size()); }
    // Waits for every thread, then raises the first failure.
    void join();

private:
    std::function<void()> body_;
    FirstFailure failure_;
    std::vector<std::jthread> threads_;
};

// Runs job(k) once for every k in [0, count), taking them in order, on the
// calling thread and as many others as `threads` allows (never more than
// there are jobs). The first failure stops the jobs not yet begun and is
// raised here once every thread has stopped.
template <class Job>
void RunJobs(std::int64_t count, const Job& job, int threads = WorkerThreads())
{
    if (count <= 0)
        return;
    std::atomic<std::int64_t> next{0};
    FirstFailure failure;
    auto work = [&] {
        for (std::int64_t k = next++; k < count && !failure.any(); k = next++) {
            try {
                job(k);
            } catch (...) {
                failure.keep();
            }
        }
    };
    {
        const auto helpers = static_cast<int>(std::min<std::int64_t>(std::max(threads, 1) - 1, count - 1));
        WorkerGroup group(helpers, work);
        work();
        group.join();
    }
    failure.raise();
}

// Runs task on a thread of its own, or - when the system has no thread to
// give - on the thread that asks the future for its result; the result or
// the failure comes through the future, whose destructor waits for the
// task.
template <class Task>
auto InBackground(Task task) -> std::future<std::invoke_result_t<Task&>>
{
    try {
        return std::async(std::launch::async, task);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(task));
    }
}

} // namespace gyr

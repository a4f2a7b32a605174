// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/Workers.h"

#include <algorithm>

namespace gyr {
namespace {

// 0: one per processor. Set once from the command line before any work
// starts, read by every loop; atomic so that a loop never sees half a value.
std::atomic<int> gChosenThreads{0};

} // namespace

int WorkerThreads() noexcept
{
    const int chosen = gChosenThreads.load(std::memory_order_relaxed);
    if (chosen > 0)
        return chosen;
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

void SetWorkerThreads(int threads) noexcept
{
    gChosenThreads.store(std::max(threads, 0), std::memory_order_relaxed);
}

void FirstFailure::keep() noexcept
{
    const std::scoped_lock hold(lock_);
    if (!failure_)
        failure_ = std::current_exception();
    failed_.store(true, std::memory_order_release);
}

void FirstFailure::raise() const
{
    if (!any())
        return;
    const std::scoped_lock hold(lock_);
    std::rethrow_exception(failure_);
}

WorkerGroup::WorkerGroup(int count, std::function<void()> body) : body_(std::move(body))
{
    threads_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int t = 0; t < count; ++t) {
        try {
            threads_.emplace_back([this] {
                try {
                    body_();
                } catch (...) {
                    failure_.keep();
                }
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those started do the work
        }
    }
}

WorkerGroup::~WorkerGroup()
{
    for (std::jthread& t : threads_)
        if (t.joinable())
            t.join();
}

void WorkerGroup::join()
{
    for (std::jthread& t : threads_)
        if (t.joinable())
            t.join();
    failure_.raise();
}

} // namespace gyr

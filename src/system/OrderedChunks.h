// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbered chunks of work computed on worker threads and handed to the
// calling thread strictly in order, with a bounded number in flight: the
// memory stays the same however many chunks there are.

#include "system/Workers.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

namespace gyr {

// Calls compute(index, chunk) for index 0 … count-1 on up to `workers`
// threads and consume(chunk) on the calling thread in index order. An
// exception from compute is raised on the calling thread when its chunk's
// turn comes; one from consume stops the workers and propagates. With no
// workers (or none that can be started) everything runs on the calling
// thread.
template <class Chunk, class Compute, class Consume>
void ForEachChunkInOrder(std::int64_t count, int workers, const Compute& compute, const Consume& consume)
{
    auto runHere = [&] {
        Chunk chunk;
        for (std::int64_t i = 0; i < count; ++i) {
            compute(i, chunk);
            consume(chunk);
        }
    };
    if (workers <= 0 || count <= 1) {
        runHere();
        return;
    }

    struct Slot {
        Chunk chunk;
        std::int64_t index = -1;  // the chunk it holds once computed
        std::exception_ptr error;
    };
    const auto slotCount = static_cast<std::int64_t>(2 * workers + 2);
    std::vector<Slot> slots(static_cast<std::size_t>(slotCount));
    std::mutex mutex;
    std::condition_variable ready;  // a chunk was computed
    std::condition_variable freed;  // a slot was consumed, or stop
    std::int64_t claimed = 0;
    std::int64_t consumed = 0;
    bool stop = false;

    auto slotOf = [&](std::int64_t i) -> Slot& { return slots[static_cast<std::size_t>(i % slotCount)]; };
    auto work = [&] {
        for (;;) {
            std::int64_t i = 0;
            {
                std::unique_lock lock(mutex);
                if (stop || claimed >= count)
                    return;
                i = claimed++;
                freed.wait(lock, [&] { return stop || i < consumed + slotCount; });
                if (stop)
                    return;
            }
            Slot& slot = slotOf(i);
            try {
                compute(i, slot.chunk);
            } catch (...) {
                slot.error = std::current_exception();
            }
            {
                std::lock_guard lock(mutex);
                slot.index = i;
            }
            ready.notify_one();
        }
    };

    // Stops the workers however the consumer loop ends; the group, made
    // before it, then joins them.
    struct Stopper {
        std::mutex& mutex;
        bool& stop;
        std::condition_variable& freed;
        ~Stopper()
        {
            {
                std::lock_guard lock(mutex);
                stop = true;
            }
            freed.notify_all();
        }
    };
    WorkerGroup group(workers, work);
    const Stopper stopper{mutex, stop, freed};
    if (group.started() == 0) {
        runHere();
        return;
    }

    for (std::int64_t i = 0; i < count; ++i) {
        Slot& slot = slotOf(i);
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return slot.index == i; });
        }
        if (slot.error)
            std::rethrow_exception(slot.error);
        consume(slot.chunk);
        {
            std::lock_guard lock(mutex);
            slot.index = -1;
            consumed = i + 1;
        }
        freed.notify_all();
    }
}

} // namespace gyr

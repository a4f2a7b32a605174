// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs work in a child process whose files may not grow past a limit, the
// way a full disk stops a write part-way.

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gyr::test {

// What the child does with the signal the system sends for a write past the
// limit: ignore it (the write then fails with an error), or leave it at the
// system's default, which ends the process unless the work itself sets the
// process up to ignore it.
enum class FileSizeSignal { Ignored, Default };

// How the child ended: its exit code, or the signal that ended it.
struct ChildEnd {
    bool exited = false;
    int code = -1;
    int signal = 0;
};

inline ChildEnd RunInChildWithFileSizeLimit(rlim_t limitBytes, FileSizeSignal signal,
                                            const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        std::signal(SIGXFSZ, signal == FileSizeSignal::Ignored ? SIG_IGN : SIG_DFL);
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 1;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return {};
    if (WIFEXITED(status))
        return {true, WEXITSTATUS(status), 0};
    return {false, -1, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

// The exit code of the child that ran `work` (its result) with the signal
// ignored, or -1 when the child could not run or did not exit normally.
inline int RunWithFileSizeLimit(rlim_t limitBytes, const std::function<int()>& work)
{
    const ChildEnd end = RunInChildWithFileSizeLimit(limitBytes, FileSizeSignal::Ignored, work);
    return end.exited ? end.code : -1;
}

} // namespace gyr::test
